#pragma once
// Level two's contact cleaning: five mud patches ("mud1", "mud", "mud2", "tyremud1",
// "tyremud2") that together finish tool 4, "water" that finishes it at once, and dents (tag
// "Dents") whose overlay fades while the repaired look appears; the fourth repaired dent
// finishes tool 6.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class CollisionScriptLevel2 : public engine::Component {
  GLOSSMEND_DECLARE(CollisionScriptLevel2) {}

 public:
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;

 private:
  void DentStep(engine::SceneObject& dent);
  void LevelTwoFinish(engine::SceneObject& dirt);
};
