#pragma once
// Keeps the last checkpoint reached. While enabled, every system is subscribed to the static
// SetCheckPoint (each one stores the checkpoint) and GetCheckPoint (which answers with the
// system subscribed last).
//
// The checkpoint is held by its scene object's handle: a checkpoint destroyed since reads as
// none.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/save/CallbackList.h"

// Functions returning a value, called as one: the last one added answers; none gives R{}.
template <class R>
class FunctionList {
 public:
  using Id = uint64_t;
  Id Add(std::function<R()> f) {
    items_.emplace_back(++lastId_, std::move(f));
    return lastId_;
  }
  void Remove(Id id) { std::erase_if(items_, [id](const auto& e) { return e.first == id; }); }
  bool HasListeners() const { return !items_.empty(); }
  R Invoke() const {
    R result{};
    auto snapshot = items_;
    for (auto& [id, f] : snapshot)
      if (f) result = f();
    return result;
  }

 private:
  std::vector<std::pair<Id, std::function<R()>>> items_;
  Id lastId_ = 0;
};

class CheckPointSystem : public engine::Component {
  GLOSSMEND_DECLARE(CheckPointSystem) {}

 public:
  static inline CallbackList<engine::Transform*> SetCheckPoint;
  static inline FunctionList<engine::Transform*> GetCheckPoint;

  // The checkpoint's transform, or none.
  engine::Transform* CurrentCheckPoint() const;

  void setCheckPOint(engine::Transform* checkpoint);
  engine::Transform* getCheckPoint();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::SceneObject> current_;
  CallbackList<engine::Transform*>::Id setId_ = 0;
  FunctionList<engine::Transform*>::Id getId_ = 0;
};
