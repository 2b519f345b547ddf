#pragma once
// Receives the hammer animation's events: each strike flashes the hit effect on "Square" with
// its crack sound, and the end finishes tool 5.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class Stophammeranim : public engine::Component {
  GLOSSMEND_DECLARE(Stophammeranim) {
    GLOSSMEND_MEMBERS(Stopanimation, cracksound1play, cracksound1play1, cracksound1play2);
  }

 public:
  void Stopanimation();
  void cracksound1play();
  void cracksound1play1();
  void cracksound1play2();

 private:
  void Strike(int sound);
};
