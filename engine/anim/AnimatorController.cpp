#include "engine/anim/AnimatorController.h"

#include <filesystem>
#include <fstream>
#include <typeindex>

#include "engine/scene/JsonFile.h"

namespace engine {

namespace {
[[noreturn]] void Fail(const std::string& relPath, const std::string& where, const std::string& what) {
  throw SceneLoadError(relPath + ": " + where + ": " + what);
}
}  // namespace

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& doc, const std::string& relPath) {
  if (!doc.is_object()) Fail(relPath, "/", "an object is expected");
  auto ctl = std::make_shared<AnimatorController>();
  ctl->path = relPath;
  ctl->name = std::filesystem::path(relPath).stem().string();
  if (doc.contains("parameters")) {
    const Json& params = doc["parameters"];
    if (!params.is_object()) Fail(relPath, "/parameters", "an object of names to true or false is expected");
    for (auto it = params.begin(); it != params.end(); ++it) {
      if (!it.value().is_boolean()) Fail(relPath, "/parameters/" + it.key(), "true or false is expected");
      ctl->parameters[it.key()] = it.value().get<bool>();
    }
  }
  if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
    Fail(relPath, "/states", "at least one state is expected");
  const Json& states = doc["states"];
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string where = "/states/" + std::to_string(i);
    const Json& sj = states[i];
    if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string())
      Fail(relPath, where, "a state needs a \"name\"");
    AnimatorState s;
    s.name = sj["name"].get<std::string>();
    if (ctl->FindState(s.name)) Fail(relPath, where + "/name", "state '" + s.name + "' is declared twice");
    if (sj.contains("speed")) {
      if (!sj["speed"].is_number()) Fail(relPath, where + "/speed", "a number is expected");
      s.speed = sj["speed"].get<float>();
    }
    if (sj.contains("clip") && !sj["clip"].is_null()) {
      if (!sj["clip"].is_string()) Fail(relPath, where + "/clip", "a clip path is expected");
      try {
        s.clip = Assets::Load<AnimationClip>(sj["clip"].get<std::string>());
      } catch (const SceneLoadError& e) {
        Fail(relPath, where + "/clip", e.what());
      }
    }
    ctl->states.push_back(std::move(s));
  }
  ctl->defaultState = ctl->states.front().name;
  if (doc.contains("defaultState")) {
    if (!doc["defaultState"].is_string() || !ctl->FindState(doc["defaultState"].get<std::string>()))
      Fail(relPath, "/defaultState", "the name of a declared state is expected");
    ctl->defaultState = doc["defaultState"].get<std::string>();
  }
  if (doc.contains("transitions")) {
    const Json& ts = doc["transitions"];
    if (!ts.is_array()) Fail(relPath, "/transitions", "an array is expected");
    for (size_t i = 0; i < ts.size(); ++i) {
      const std::string where = "/transitions/" + std::to_string(i);
      const Json& tj = ts[i];
      if (!tj.is_object()) Fail(relPath, where, "an object is expected");
      AnimatorTransition t;
      auto stateName = [&](const char* key, bool allowAny) {
        if (!tj.contains(key) || !tj[key].is_string()) Fail(relPath, where + "/" + key, "a state name is expected");
        std::string n = tj[key].get<std::string>();
        if (!(allowAny && n == "AnyState") && !ctl->FindState(n))
          Fail(relPath, where + "/" + key, "unknown state '" + n + "'");
        return n;
      };
      t.from = stateName("from", true);
      t.to = stateName("to", false);
      if (tj.contains("conditions")) {
        const Json& cs = tj["conditions"];
        if (!cs.is_array()) Fail(relPath, where + "/conditions", "an array is expected");
        for (size_t c = 0; c < cs.size(); ++c) {
          const std::string cw = where + "/conditions/" + std::to_string(c);
          const Json& cj = cs[c];
          if (!cj.is_object() || !cj.contains("parameter") || !cj["parameter"].is_string())
            Fail(relPath, cw, "a condition needs a \"parameter\"");
          AnimatorCondition cond;
          cond.parameter = cj["parameter"].get<std::string>();
          if (!ctl->parameters.count(cond.parameter))
            Fail(relPath, cw + "/parameter", "unknown parameter '" + cond.parameter + "'");
          if (cj.contains("value")) {
            if (!cj["value"].is_boolean()) Fail(relPath, cw + "/value", "true or false is expected");
            cond.value = cj["value"].get<bool>();
          }
          t.conditions.push_back(std::move(cond));
        }
      }
      if (tj.contains("hasExitTime")) {
        if (!tj["hasExitTime"].is_boolean()) Fail(relPath, where + "/hasExitTime", "true or false is expected");
        t.hasExitTime = tj["hasExitTime"].get<bool>();
      }
      if (tj.contains("exitTime")) {
        if (!tj["exitTime"].is_number()) Fail(relPath, where + "/exitTime", "a number is expected");
        t.exitTime = tj["exitTime"].get<float>();
      }
      if (t.conditions.empty() && !t.hasExitTime)
        Fail(relPath, where, "a transition needs conditions or an exit time");
      ctl->transitions.push_back(std::move(t));
    }
  }
  return ctl;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& fullPath, const std::string& relPath) {
  std::ifstream in(fullPath);
  if (!in) throw SceneLoadError(relPath + ": animator controller file not found");
  Json doc = ParseJsonText(std::string(std::istreambuf_iterator<char>(in), {}), relPath);
  return FromJson(doc, relPath);
}

void AnimatorController::RegisterLoader() {
  Assets::RegisterLoader(std::type_index(typeid(AnimatorController)),
                         [](const std::string& full, const std::string& rel) -> std::shared_ptr<Asset> {
                           return LoadFile(full, rel);
                         });
}

namespace {
[[maybe_unused]] const bool kLoaderRegistered = (AnimatorController::RegisterLoader(), true);
}

}  // namespace engine
