#pragma once
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {

// Scales a canvas from a reference resolution. ScaleWithScreenSize with MatchWidthOrHeight
// blends the width ratio (match 0) and the height ratio (match 1) logarithmically:
// factor = 2^lerp(log2(W / refW), log2(H / refH), match).
class CanvasScaler : public Component {
  GLOSSMEND_DECLARE(CanvasScaler) {
    GLOSSMEND_MEMBERS(uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor);
  }

 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;  // ConstantPixelSize

  // Pixels per canvas unit for a screen of `screen` pixels. A zero or negative reference
  // size gives 1.
  float ScaleFactorFor(Vector2 screen) const;
};

}  // namespace engine
