#pragma once
// Plays the states of an AnimatorController on its object: advances the current state's clip
// once per frame after Update (module order 40), writes the sampled values, raises the clip's
// events, then follows the first transition whose conditions hold.
//
// Timing: a state's time starts at 0 when it is entered; each frame it advances by the frame's
// delta × speed × state speed, the pose is sampled at the new time and events whose time lies
// in (old, new] fire (an event at 0 fires in the state's first frame). Looping clips wrap and
// raise their events on every pass; other clips hold their last pose.
// Play(name) switches at once, so GetCurrentAnimatorStateInfo() right after it reports the
// new state. Disabling the animator stops it where it is; enabling it again starts over in the
// default state (bool parameters keep their values).
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

struct AnimatorStateInfo {
  std::string name;
  float length = 0.0f;          // seconds the state lasts at its speed
  float normalizedTime = 0.0f;  // passes through the clip: 1 = once; keeps growing
  float speed = 1.0f;
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

class Animator final : public Component {
  GLOSSMEND_DECLARE(Animator) { GLOSSMEND_MEMBERS(controller, speed, updateMode); }

 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Switches to `stateName` at `normalizedTime`. An unknown name logs a warning and changes
  // nothing. `layer` is accepted for callers that pass one (there is one layer).
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
  void SetBool(const std::string& name, bool value);  // unknown names log a warning
  bool GetBool(const std::string& name) const;        // false for unknown names
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool HasState(const std::string& stateName) const;

  // Animation module: one frame of `deltaSeconds` (before speed).
  void Advance(double deltaSeconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnsureBound();
  void EnterState(const AnimatorState* state, double time);
  void ApplyPose(double clipTime);
  void FireEvents(double from, double to, bool inclusiveFrom);
  bool FollowTransition();
  double StateSpeed() const;

  std::map<std::string, bool> params_;
  const AnimatorState* state_ = nullptr;
  std::shared_ptr<AnimatorController> boundController_;  // the controller state_ points into
  double time_ = 0.0;                                    // seconds into the clip, not wrapped
  bool firstUpdate_ = true;
  bool wasDisabled_ = false;
  uint64_t playCount_ = 0;  // bumped by every state change, to stop events of a left state
};

}  // namespace engine
