/*
 * Subscribes two lambdas while enabled, one storing a checkpoint and one answering with it, both
 * working on the handle in current_.
 */
#include "game/toolkit/behaviours/CheckPointSystem.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(CheckPointSystem);

engine::Transform* CheckPointSystem::CurrentCheckPoint() const {
  engine::SceneObject* o = current_.Get();
  return o ? &o->transform() : nullptr;
}

void CheckPointSystem::setCheckPOint(engine::Transform* checkpoint) {
  current_ = checkpoint ? &checkpoint->GetSceneObject() : nullptr;
}

engine::Transform* CheckPointSystem::getCheckPoint() { return CurrentCheckPoint(); }

void CheckPointSystem::OnEnable() {
  // The lambdas capture a handle instead of a raw this, so a call made after the component is
  // destroyed finds it empty and does nothing.
  engine::Handle<CheckPointSystem> self(this);
  setId_ = SetCheckPoint.Add([self](engine::Transform* t) {
    if (self) self->setCheckPOint(t);
  });
  getId_ = GetCheckPoint.Add([self]() -> engine::Transform* { return self ? self->getCheckPoint() : nullptr; });
}

void CheckPointSystem::OnDisable() {
  // The ids saved by OnEnable pick out this system's own two lambdas and leave other systems
  // subscribed.
  SetCheckPoint.Remove(setId_);
  GetCheckPoint.Remove(getId_);
  setId_ = getId_ = 0;
}
