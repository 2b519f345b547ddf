#pragma once
// A tool that is picked up, dragged with the pointer and dropped on a part of the car. While
// dragging it checks whether it is over its target area and, if so, starts the repair (an
// animation on the car, a tween on the tool or a gradual fade) and destroys itself, so that the
// tool stays where it was dropped. Let go elsewhere, it jumps back to where it was picked up.
// Tools are recognised by their scene object's name.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"

class Drag : public engine::Component {
  GLOSSMEND_DECLARE(Drag) { GLOSSMEND_MEMBERS(screenPoint, ActionDownEvent, ActionMoveEvent, ActionUpEvent); }

 public:
  engine::Vector3 screenPoint;  // its z is the depth of the pointer's world point (0)
  engine::Vector3 offset;       // tool position minus the pointer's world point at pick-up
  engine::SceneEvent ActionDownEvent, ActionMoveEvent, ActionUpEvent;
  static inline engine::Vector2 setPosOnUP;  // where the tool picked up last goes back to

  // Target areas are the world bounds of a renderer; inside means strictly inside in x and y.
  static bool Inside(engine::Vector3 position, const engine::SceneObject* area);

  std::vector<const engine::TypeInfo*> RequiredComponents() const override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void OnDisable() override;

 private:
  engine::Vector3 PointerWorldPoint() const;
  void DragStep();
  engine::SceneObject* FirstChild() const;
  // The first child's particle system, started on pick-up by the tools that spray.
  void StopEffect();
  bool effectPlaying_ = false;
  // Set by this component's own press: a drag whose press came before the component existed
  // (added while the button was held) has no grip and is not this component's to move.
  bool pressed_ = false;
};
