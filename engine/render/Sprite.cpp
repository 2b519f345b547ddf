/*
 * Checks and builds sprites, then derives texture coordinates and local bounds from the stored
 * texel rect, pivot and scale.
 */
#include "engine/render/Sprite.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) throw std::invalid_argument("Sprite::Create: no texture");
  if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.XMax() > texture->width() ||
      rect.YMax() > texture->height())
    throw std::invalid_argument("Sprite::Create: rect outside the texture '" + texture->name + "'");
  // The negated comparison also refuses NaN, which `<= 0` would let through; bounds() divides by
  // this value.
  if (!(pixelsPerUnit > 0.0f)) throw std::invalid_argument("Sprite::Create: pixelsPerUnit must be positive");
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit;
  s->name = s->texture_->name;
  return s;
}

Rect Sprite::uvRect() const {
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // An empty texture would make the divisions below 0 / 0.
  if (w <= 0 || h <= 0) return {0, 0, 0, 0};
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Bounds Sprite::bounds() const {
  Vector2 p = pivot();
  // A 200 x 100 rect with a centred pivot at 100 texels per unit spans (-1, -0.5) to (1, 0.5).
  Vector3 mn{-p.x / pixelsPerUnit_, -p.y / pixelsPerUnit_, 0};
  Vector3 mx{(rect_.width - p.x) / pixelsPerUnit_, (rect_.height - p.y) / pixelsPerUnit_, 0};
  return Bounds::FromMinMax(mn, mx);
}

}  // namespace engine
