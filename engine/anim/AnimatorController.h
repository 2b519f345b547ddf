#pragma once
// The state machine an Animator runs: named states playing clips, a default state, bool
// parameters and transitions on them.
//
// Asset file (JSON), e.g. content/animations/NPC.controller:
//   {"parameters": {"NextClicked": false},
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "animations/Idle.anim"},
//               {"name": "Talking_1", "clip": "animations/Talk1.anim", "speed": 1}],
//    "transitions": [{"from": "Talking_1", "to": "Idle", "conditions": [{"parameter": "NextClicked", "value": true}]},
//                    {"from": "AnyState", "to": "Idle", "conditions": [...]},
//                    {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}
// A transition fires when all its conditions hold and, with hasExitTime, once the state's
// normalized time reached exitTime; it switches at once (no blending). The default state is the
// first one when "defaultState" is absent.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorCondition {
  std::string parameter;
  bool value = true;
  GLOSSMEND_DECLARE_RECORD(AnimatorCondition) { GLOSSMEND_MEMBERS(parameter, value); }
};

struct AnimatorTransition {
  std::string from;  // a state name, or "AnyState"
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time
  GLOSSMEND_DECLARE_RECORD(AnimatorTransition) { GLOSSMEND_MEMBERS(from, to, conditions, hasExitTime, exitTime); }
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // may be empty: the state then animates nothing
  float speed = 1.0f;
  GLOSSMEND_DECLARE_RECORD(AnimatorState) { GLOSSMEND_MEMBERS(name, clip, speed); }
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorState> states;
  std::string defaultState;
  std::map<std::string, bool> parameters;  // bool parameters with their defaults
  std::vector<AnimatorTransition> transitions;

  const AnimatorState* FindState(const std::string& name) const;

  // Throws SceneLoadError naming `relPath` (and the clip, for a clip that cannot be loaded).
  static std::shared_ptr<AnimatorController> FromJson(const Json& doc, const std::string& relPath);
  static std::shared_ptr<AnimatorController> LoadFile(const std::string& fullPath, const std::string& relPath);
  static void RegisterLoader();
  // Checks the states, the default state and the transitions read from `doc`.
  void Loaded(const Json& doc, LoadContext& ctx);

  GLOSSMEND_DECLARE_RECORD(AnimatorController) { GLOSSMEND_MEMBERS(states, defaultState, parameters, transitions); }
};

}  // namespace engine
