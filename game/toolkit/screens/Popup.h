#pragma once
// A toast: a text on a background that rises, starts fading a quarter of the way through its
// life and destroys itself at the end. Not the panel manager's generic popup (Morvane::Popup).
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class Popup : public engine::Component {
  GLOSSMEND_DECLARE(Popup) {
    GLOSSMEND_MEMBERS(Message, image, MovingSpeed);
    type.Method<void(const std::string&)>("SetupMessage", &Popup::SetupMessage);
  }

 public:
  engine::Handle<engine::Text> Message;  // found on the toast or its children when unset
  engine::Handle<engine::Image> image;   // found on the toast's own object when unset
  float MovingSpeed = 50.0f;             // units per second of game time

  // Life of 5 seconds.
  void SetupMessage(const std::string& messgae);
  void SetupMessage(const std::string& messgae, float duration);

  engine::Routine SetMessage(std::string message, float duration);
  engine::Routine Run(float duration);
  // Every graphic of the toast fades out over one real second.
  void Fade();

 private:
  std::vector<engine::Handle<engine::Graphic>> graphics;
  bool graphicsGathered_ = false;
};

// Creates toasts under a UI rectangle; while it lives it shows a random number every 0.7 s.
class PopupManager : public engine::Component {
  GLOSSMEND_DECLARE(PopupManager) {
    GLOSSMEND_MEMBERS(Prefab, ParentRect, Testing);
    type.Method<void(const std::string&)>("ShowPopup", &PopupManager::ShowPopup);
  }

 public:
  engine::Handle<Popup> Prefab;                      // the toast template
  engine::Handle<engine::RectTransform> ParentRect;  // new toasts are placed under it

  void Start() override;
  // Life of 5 seconds.
  void ShowPopup(const std::string& message);
  void ShowPopup(const std::string& message, float duration);
  // A toast with a random whole number from 0 to 10000.
  void Testing();
};
