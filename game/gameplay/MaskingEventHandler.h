#pragma once
// Beside a painter: listens to the painted share that the painter reports on each release and,
// when the task's completion share is reached, ends the painting task: stops the sounds and the
// painter, releases the finger-following tool, fills the bars and sends the current tool out
// (its "s1" tween brings in the next one).
//
// The direction of the test is read from the painter set up last (Masking::instance): reveal
// mode completes at or above the share, erase mode at or below it.
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"

class Masking;

class MaskingEventHandler : public engine::Component {
  GLOSSMEND_DECLARE(MaskingEventHandler) { GLOSSMEND_MEMBERS(OnCompleteResetImage, CompletePercentage, OnPercentage); }

 public:
  std::function<void()> OnComplete;   // run on completion when set by code
  bool OnCompleteResetImage = false;  // completion acts only when set
  float CompletePercentage = 80.0f;

  void OnEnable() override;
  void OnDisable() override;
  void OnPercentage(float precentageDone);

 private:
  void Complete(bool reveal);
  engine::Handle<Masking> listened_;
  engine::SceneEventT<float>::ListenerId listener_ = 0;
};
