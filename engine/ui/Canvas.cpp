#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

GLOSSMEND_DEFINE(Canvas);

GLOSSMEND_ENUM(CanvasScaler::ScaleMode, "CanvasScaler.ScaleMode",
               {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
GLOSSMEND_ENUM(CanvasScaler::ScreenMatchMode, "CanvasScaler.ScreenMatchMode",
               {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                {"Expand", CanvasScaler::ScreenMatchMode::Expand},
                {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});

GLOSSMEND_DEFINE(CanvasScaler);

GLOSSMEND_DEFINE(CanvasGroup);

std::vector<const TypeInfo*> Canvas::RequiredComponents() const { return {&TypeOf<RectTransform>()}; }

void Canvas::OnEnable() {
  if (auto* m = Engine::FindModule<UiModule>()) m->Add(this);
}

void Canvas::OnDisable() {
  if (auto* m = Engine::FindModule<UiModule>()) m->Remove(this);
}

Vector2 Canvas::ScreenSize() const {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
  if (auto* s = GetComponent<CanvasScaler>(); s && s->enabled()) return s->ScaleFactorFor(ScreenSize());
  return 1.0f;
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return positive(scaleFactor) ? scaleFactor : 1.0f;
  if (!positive(referenceResolution.x) || !positive(referenceResolution.y) || !positive(screen.x) ||
      !positive(screen.y))
    return 1.0f;
  float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(rw, rh);
    case ScreenMatchMode::Shrink: return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
  float blended = Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), match);
  return std::pow(2.0f, blended);
}

}  // namespace engine
