#pragma once
// A UI image: a sprite (or a plain rectangle without one) tinted by the graphic's colour.
// With type Filled only a share of it is drawn: `fillAmount` (always 0..1) along the fill method.
#include <memory>

#include "engine/render/Graphics.h"  // FillMethod
#include "engine/scene/Declaration.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
  GLOSSMEND_DECLARE(Image) {
    GLOSSMEND_MEMBERS(sprite, type, fillMethod, fillOrigin, fillClockwise)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
  }

 public:
  enum class Type { Simple, Filled };
  using FillMethod = engine::FillMethod;
  // fillOrigin values by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left (see FillSpec for the others).

  std::shared_ptr<Sprite> sprite;  // shared asset; null draws a plain rectangle
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial methods

  // Share drawn when Filled. Writes are clamped to 0..1 (NaN reads as 0).
  float fillAmount() const;
  void SetFillAmount(float amount);

  // The alpha of the graphic's colour, as fade tweens read and write it.
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
