#pragma once
// Lines a new case object up with the glue sheet's painter.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class ChangeSprites;
class Masking;

class CaseManager : public engine::Component {
  GLOSSMEND_DECLARE(CaseManager) { GLOSSMEND_MEMBERS(GlueSheet, SetPositionAndScale); }

 public:
  engine::Handle<Masking> GlueSheet;

  // Gives `newCase` the world position and local scale of the glue sheet's object.
  void SetPositionAndScale(engine::SceneObject* newCase);
  // The sprite loader on the glue sheet's object (nullptr without one).
  ChangeSprites* glueChange() const;
};
