#pragma once
// A component that writes "<object>.<hook>" into a shared list for every hook it receives.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine::test {

using Events = std::vector<std::string>;

class Recorder : public Component {
 public:
  explicit Recorder(Events& events, std::string label = {}) : events_(events), label_(std::move(label)) {}

  // Optional actions run inside the hook of that name, after it is recorded.
  std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
  bool recordFixed = false;
  int fixedUpdates = 0;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (recordFixed) Note("FixedUpdate", nullptr);
  }
  void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* hook, const std::function<void(Recorder&)>& action) {
    events_.push_back((label_.empty() ? GetName() : label_) + "." + hook);
    if (action) action(*this);
  }
  Events& events_;
  std::string label_;
};

}  // namespace engine::test
