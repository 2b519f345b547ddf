#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace engine {

GLOSSMEND_DEFINE(RectTransform);

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

RectTransform::ScreenFrame FrameOf(const Transform& t) {
  RectTransform::ScreenFrame f;
  SceneObject& obj = t.GetSceneObject();
  if (Canvas* c = obj.GetComponent<Canvas>(); c && !UiTree::HasCanvasAbove(obj)) {
    Vector2 screen = c->ScreenSize();
    float k = c->scaleFactor();
    f.size = screen / k;
    f.pivot = {0.5f, 0.5f};
    f.pivotPixel = screen * 0.5f;
    f.pixelScale = {k, k};
    f.valid = true;
    return f;
  }
  if (!t.parent()) return f;
  RectTransform::ScreenFrame p = FrameOf(*t.parent());
  if (!p.valid) return f;
  // An object without a RectTransform inside a canvas is laid out as stretched over its parent.
  Vector2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
  if (auto* rt = obj.GetComponent<RectTransform>()) {
    aMin = rt->anchorMin;
    aMax = rt->anchorMax;
    pivot = rt->pivot;
    sizeDelta = rt->sizeDelta;
  }
  Vector2 anchored = t.localPosition().XY();
  Vector2 parentMin = -Mul(p.pivot, p.size);
  Vector2 lo = parentMin + Mul(aMin, p.size), hi = parentMin + Mul(aMax, p.size);
  Vector2 ref = lo + Mul(hi - lo, pivot);
  Vector3 s = t.localScale();
  f.size = Mul(aMax - aMin, p.size) + sizeDelta;
  f.pivot = pivot;
  f.pivotPixel = p.pivotPixel + Mul(ref + anchored, p.pixelScale);
  f.pixelScale = Mul(p.pixelScale, {s.x, s.y});
  f.valid = true;
  return f;
}

}  // namespace

Vector2 RectTransform::anchoredPosition() const { return transform().localPosition().XY(); }

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector3 l = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, l.z});
}

Rect RectTransform::rect() const {
  ScreenFrame f = Frame();
  Vector2 size = f.valid ? f.size : sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

RectTransform::ScreenFrame RectTransform::Frame() const { return FrameOf(transform()); }

Rect RectTransform::ScreenRect() const {
  ScreenFrame f = Frame();
  if (!f.valid) return {};
  Vector2 a = f.pivotPixel + Mul(Mul(-f.pivot, f.size), f.pixelScale);
  Vector2 b = f.pivotPixel + Mul(Mul(Vector2{1, 1} - f.pivot, f.size), f.pixelScale);
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

}  // namespace engine
