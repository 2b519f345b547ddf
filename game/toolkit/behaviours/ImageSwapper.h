#pragma once
// A slideshow on one UI image: each picture stands displayTime seconds, then the image fades
// out, takes the next sprite of the list and fades back in (fadeDuration seconds each way),
// all in game time. The loop starts once, before the first frame, and ends with the object.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class ImageSwapper : public engine::Component {
  GLOSSMEND_DECLARE(ImageSwapper) {
    GLOSSMEND_MEMBERS(imageComponent, imageList, fadeDuration, displayTime, currentIndex);
  }

 public:
  engine::Handle<engine::Image> imageComponent;
  std::vector<std::shared_ptr<engine::Sprite>> imageList;
  float fadeDuration = 0.5f;  // seconds per half of a cross-fade
  float displayTime = 2.0f;   // seconds a picture stands before the next fade
  int currentIndex = 0;       // the picture shown

  void Start() override;

 private:
  engine::Routine Slideshow();
  engine::Routine CrossFade(std::shared_ptr<engine::Sprite> next);
  void SetAlpha(float a);
};
