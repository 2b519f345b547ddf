#pragma once
// Level one's contact cleaning, on a tool that is a child of the tools parent: while the tool's
// trigger overlaps a dirt sprite ("mud1", "mud2", "water") the dirt fades a little in every
// physics step; once faded out it raises its task flag, and when the task's flags are all set
// the tool is released and sent out.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class CollisionScript : public engine::Component {
  GLOSSMEND_DECLARE(CollisionScript) {}

 public:
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;
};
