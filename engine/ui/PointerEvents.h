#pragma once
// Pointer events on UI elements. A component receives one by implementing the interface; the
// event system sends it to the first object, from the element under the pointer up through its
// parents, that carries an active and enabled component implementing it.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;

struct PointerEventData {
  Vector2 position;                  // screen pixels, origin bottom-left
  Vector2 delta;                     // movement since the last frame
  Vector2 pressPosition;             // where the pointer went down
  Handle<SceneObject> pointerEnter;  // UI element under the pointer (the raycast hit)
  Handle<SceneObject> pointerPress;  // object that took the down event
  Handle<SceneObject> pointerDrag;   // object that takes drag events
  bool dragging = false;
  bool eligibleForClick = false;
  int button = 0;  // only the primary pointer exists
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Down and up on the same object, without a drag taken by another object in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// A drag begins once the held pointer has moved EventSystem::pixelDragThreshold pixels.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;  // each frame the dragged pointer moves
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
