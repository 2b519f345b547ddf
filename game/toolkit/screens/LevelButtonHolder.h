#pragma once
// One level button of a level list. The list hands it a ButtonInfo; the padlock follows the
// record, while whether a click selects the level follows the saved unlocked level.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

// Passed by code, never stored in scenes.
struct ButtonInfo {
  std::shared_ptr<engine::Sprite> sprite;  // may be empty
  std::optional<int> levelNo;              // zero-based; absent keeps the button's own index
  std::string LevelTitle;
  bool Locked = false;
};

class LevelButtonHolder : public engine::Component {
  GLOSSMEND_DECLARE(LevelButtonHolder) { GLOSSMEND_MEMBERS(button, image, Lock, LevelText, LevelIndex, SelectLevel); }

 public:
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Image> image;
  engine::Handle<engine::SceneObject> Lock;
  engine::Handle<engine::Text> LevelText;
  int LevelIndex = -1;

  void Start() override;
  void SetupData(const ButtonInfo& buttonInfo);
  // Makes `levelIndex` the current level; loads nothing.
  void SelectLevel(int levelIndex);
};
