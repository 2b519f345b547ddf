#pragma once
// The layout rectangle of a UI element, carried as a component beside the object's Transform.
// Units are canvas units (screen pixels divided by the canvas scale factor).
//
// The element's pivot sits at `anchoredPosition` from its anchor reference point: the point
// between the anchor corners (anchorMin, anchorMax, fractions of the parent's rect) chosen by
// the pivot. Its size is the anchors' span of the parent rect plus `sizeDelta`. The object's
// local scale (Transform) scales the element and its children about the pivot. The anchored
// position is the Transform's local position (x, y), so position tweens and anchored-position
// tweens move the same thing.
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
  GLOSSMEND_DECLARE(RectTransform) { GLOSSMEND_MEMBERS(anchorMin, anchorMax, pivot, sizeDelta); }

 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  // The rect in this element's own units, relative to its pivot.
  Rect rect() const;
  // The rect on screen, in pixels (origin bottom-left), after every scale above it. Empty
  // (all zero) when the element is under no canvas.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vector2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

  // Every anchor, pivot and size field at once: stretched over the whole parent.
  void Stretch();

  // Where a point of this element's local space (relative to its pivot, canvas units) lands
  // on screen; used for drawing rotated or nested content.
  struct ScreenFrame {
    Vector2 pivotPixel;  // the pivot on screen
    Vector2 pixelScale;  // screen pixels per local unit, per axis (may be negative)
    Vector2 size;        // rect size in local units
    Vector2 pivot;
    bool valid = false;  // false under no canvas
  };
  ScreenFrame Frame() const;
};

}  // namespace engine
