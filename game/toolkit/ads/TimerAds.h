#pragma once
// Asks the ad manager for an interstitial every `Delay` seconds of game time for as long as its
// object lives, unless the saved current level is the first one.
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class TimerAds : public engine::Component {
  GLOSSMEND_DECLARE(TimerAds) { GLOSSMEND_MEMBERS(Delay); }

 public:
  float Delay = 60;  // seconds between two requests

  void Start() override;

 private:
  engine::Routine TimerCoroutine();
  void RunMethod();
};
