#include "game/toolkit/behaviours/ImageSwapper.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"

GLOSSMEND_DEFINE(ImageSwapper);

namespace {
// An index brought into 0..count-1 (count above 0).
int Wrap(int index, int count) { return ((index % count) + count) % count; }
}  // namespace

void ImageSwapper::Start() {
  if (imageList.empty()) return;
  // An index set out of range in the scene shows the picture it lands on, not a fault.
  currentIndex = Wrap(currentIndex, static_cast<int>(imageList.size()));
  if (imageComponent) imageComponent->sprite = imageList[static_cast<size_t>(currentIndex)];
  StartRoutine(Slideshow());
}

engine::Routine ImageSwapper::Slideshow() {
  while (true) {
    co_await engine::WaitSeconds(displayTime);
    // The list may have been emptied meanwhile: keep the picture and wait again.
    const int count = static_cast<int>(imageList.size());
    if (count == 0) continue;
    currentIndex = Wrap(currentIndex + 1, count);
    co_await CrossFade(imageList[static_cast<size_t>(currentIndex)]);
  }
}

void ImageSwapper::SetAlpha(float a) {
  if (imageComponent) imageComponent->SetAlpha(a);
}

engine::Routine ImageSwapper::CrossFade(std::shared_ptr<engine::Sprite> next) {
  float elapsed = 0.0f;
  while (elapsed < fadeDuration) {
    elapsed += engine::Time::deltaTime();
    SetAlpha(1.0f - engine::Mathf::Clamp01(elapsed / fadeDuration));
    co_await engine::NextFrame();
  }
  if (imageComponent) imageComponent->sprite = std::move(next);
  elapsed = 0.0f;
  while (elapsed < fadeDuration) {
    elapsed += engine::Time::deltaTime();
    SetAlpha(engine::Mathf::Clamp01(elapsed / fadeDuration));
    co_await engine::NextFrame();
  }
}
