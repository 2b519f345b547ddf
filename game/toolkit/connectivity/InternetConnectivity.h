#pragma once
// Watches internet reachability for the whole run: while the device has no connection the game
// is paused (time scale 0) behind the no-connection popup; every poll while it has one sets the
// time scale back to 1. One poll per real second, the first at start, before the first frame.
// Its object survives scene loads from the moment it starts; nothing keeps it single.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/animation/AnimationBase.h"

class InternetConnectivity : public engine::Component {
  GLOSSMEND_DECLARE(InternetConnectivity) { GLOSSMEND_MEMBERS(Popup, status); }

 public:
  enum class Status { None = 0, Shown = 1, Hidden = 2 };

  // The no-connection popup. The time scale is 0 while it shows, so its animation is expected
  // to run on real time (isTimeIndependent).
  engine::Handle<AnimationBase> Popup;
  Status status = Status::Hidden;

  engine::Routine CheckInternet();
  void Start() override;
};
