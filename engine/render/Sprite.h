#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale (texels per world unit).
// Loaded from a PNG or SVG file as an asset (Assets::Load<Sprite>("sprites/car.png")): the whole
// image, pivot at the centre, 100 texels per unit; the texture is shared with
// Assets::Load<Texture2D> of the same file.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Assets.h"

namespace engine {

class Sprite : public Asset {
 public:
  // `rect` in texels (origin bottom-left) must lie inside the texture (else
  // std::invalid_argument); `pivot` is normalised within the rect ((0.5, 0.5) = centre);
  // pixelsPerUnit must be positive.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Rect textureRect() const { return rect_; }
  // Pivot in texels from the rect's bottom-left corner.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  Vector2 normalizedPivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // The rect in texture coordinates (0..1, v up).
  Rect uvRect() const;
  // Local bounds in world units around the pivot (z size 0).
  Bounds bounds() const;

  void ForEachHeldAsset(const std::function<void(const Asset&)>& visit) const override {
    if (texture_) visit(*texture_);
  }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
