/*
 * Reveals a star after a delay, growing and spinning it over duration in real time. Start hides
 * the image and starts AnimateStar, which does the rest.
 */
#include "game/toolkit/screens/StarsController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"

using namespace engine;

GLOSSMEND_DEFINE(StarsController);

Image* StarsController::image() const { return GetComponent<Image>(); }

void StarsController::Start() {
  if (Image* img = image()) img->SetEnabled(false);
  StartRoutine(AnimateStar());
}

Routine StarsController::AnimateStar() {
  // The design scale is read before the next line overwrites it; swapping the two would leave the
  // star at its initial scale.
  targetScale = transform().localScale();
  transform().SetLocalScale(initialScale);
  co_await WaitRealSeconds(delay);
  if (Image* img = image()) img->SetEnabled(true);
  double elapsed = 0;
  const Quaternion r0 = transform().rotation();
  // Two rotations give 720 degrees, so halfway through the star has turned 360.
  const float total = static_cast<float>(numberOfRotations) * 360.0f;
  while (elapsed < duration) {
    const float t = std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
    transform().SetLocalScale(initialScale + (targetScale - initialScale) * t);
    transform().SetRotation(r0 * Quaternion::AngleAxis(t * total, Vector3::Forward()));
    elapsed += Time::unscaledDeltaTime();
    co_await NextFrame();
  }
  // The last frame in the loop falls short of the end, so the final scale and rotation are set
  // here. A zero duration skips straight to them.
  transform().SetLocalScale(targetScale);
  transform().SetRotation(r0 * Quaternion::Euler(targetRotation) * Quaternion::AngleAxis(total, Vector3::Forward()));
}
