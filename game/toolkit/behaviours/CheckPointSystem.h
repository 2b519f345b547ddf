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

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class CheckPointSystem : public engine::Component {
  GLOSSMEND_DECLARE(CheckPointSystem) {}

 public:
  static inline engine::Event<void(engine::Transform*)> SetCheckPoint;
  static inline engine::Event<engine::Transform*()> GetCheckPoint;

  // The checkpoint's transform, or none.
  engine::Transform* CurrentCheckPoint() const;

  void setCheckPOint(engine::Transform* checkpoint);
  engine::Transform* getCheckPoint();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::SceneObject> current_;
  decltype(SetCheckPoint)::Id setId_ = 0;
  decltype(GetCheckPoint)::Id getId_ = 0;
};
