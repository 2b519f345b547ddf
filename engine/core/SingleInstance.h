#pragma once
// The one way a manager keeps its static instance. Each manager states its form in one line in
// its creation hook:
//
//   void Awake() override {
//     if (!engine::ClaimInstance(Instance, this, engine::InstanceForm::KeepFirstSurviveLoads)) return;
//     ...
//   }
//
// The slot is a weak handle, so it reads as empty once the instance is destroyed and a copy in a
// later scene may take it.
#include "engine/core/SceneObject.h"

namespace engine {

enum class InstanceForm {
  KeepFirstSurviveLoads,  // a later copy destroys its scene object; the first survives scene loads
  KeepFirstForScene,      // a later copy destroys its scene object; the first lives with its scene
  TakeNewest,             // the newest copy takes the slot, unchecked
};

// Returns false when `self` is a later copy whose scene object is now being destroyed (at the end
// of the frame): the caller stops its creation steps there.
template <class T>
bool ClaimInstance(Handle<T>& slot, T* self, InstanceForm form) {
  if (form != InstanceForm::TakeNewest) {
    T* held = slot.Get();
    if (held && held != self && !held->IsDestroying()) {
      SceneObject::Destroy(&self->sceneObject());
      return false;
    }
  }
  slot = Handle<T>(self);
  if (form == InstanceForm::KeepFirstSurviveLoads) SceneObject::DontDestroyOnLoad(&self->sceneObject());
  return true;
}

}  // namespace engine
