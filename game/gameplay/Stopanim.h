#pragma once
// Receives the end event of the four dent animations that "tool6" starts: the tool can be picked
// up again, and after the fourth dent tool 5 leaves.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class Stopanim : public engine::Component {
  GLOSSMEND_DECLARE(Stopanim) { GLOSSMEND_MEMBERS(Stopanimation); }

 public:
  void Stopanimation();
};
