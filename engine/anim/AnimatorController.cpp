/*
 * Checks a state machine document after it has been read and looks up states by name. Loaded
 * verifies the states first, then the default state and the transitions, because the later checks
 * resolve names through FindState. An Animator uses the same lookup while playing.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_DEFINE(AnimatorCondition);
GLOSSMEND_DEFINE(AnimatorTransition);
GLOSSMEND_DEFINE(AnimatorState);
GLOSSMEND_DEFINE(AnimatorController);
GLOSSMEND_ASSET_LOADER(AnimatorController);

// Returns the first match as a pointer into states, valid only while that vector is unchanged and
// the controller lives; null when the name is unknown.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void AnimatorController::Loaded(const Json& doc, LoadContext& ctx) {
  if (states.empty()) ctx.Fail("/states", "at least one state is expected");
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string where = "/states/" + std::to_string(i);
    if (states[i].name.empty()) ctx.Fail(where, "a state needs a \"name\"");
    // FindState returns the first state of that name, so a later duplicate gets an address other
    // than its own.
    if (FindState(states[i].name) != &states[i])
      ctx.Fail(where + "/name", "state '" + states[i].name + "' is declared twice");
  }
  if (!doc.contains("defaultState")) defaultState = states.front().name;
  else if (!FindState(defaultState)) ctx.Fail("/defaultState", "the name of a declared state is expected");
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    const std::string where = "/transitions/" + std::to_string(i);
    // "AnyState" is accepted only as a source; as a target it must be the name of a declared
    // state.
    if (t.from != "AnyState" && !FindState(t.from)) ctx.Fail(where + "/from", "unknown state '" + t.from + "'");
    if (!FindState(t.to)) ctx.Fail(where + "/to", "unknown state '" + t.to + "'");
    for (size_t c = 0; c < t.conditions.size(); ++c)
      if (!parameters.count(t.conditions[c].parameter))
        ctx.Fail(where + "/conditions/" + std::to_string(c) + "/parameter",
                 "unknown parameter '" + t.conditions[c].parameter + "'");
    // With neither, the transition would hold in the very first frame of its state.
    if (t.conditions.empty() && !t.hasExitTime) ctx.Fail(where, "a transition needs conditions or an exit time");
  }
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& doc, const std::string& relPath) {
  return Assets::ReadDeclared<AnimatorController>(doc, relPath);
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& fullPath,
                                                                 const std::string& relPath) {
  return Assets::ReadDeclaredFile<AnimatorController>(fullPath, relPath);
}

}  // namespace engine
