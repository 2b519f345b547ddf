#pragma once
// Put on a child object that has a renderer: while it is off every camera, the parent's
// switchable components (scripts, colliders, renderers, sounds) are off; when it comes back
// each returns to the state it had when it went off.
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class OnVisibility : public engine::Component {
  GLOSSMEND_DECLARE(OnVisibility) {}

 public:
  std::vector<engine::Handle<engine::Component>> components;  // the parent's, filled at creation
  // The on/off state of each switchable parent component as last recorded.
  std::vector<std::pair<engine::Handle<engine::Component>, bool>> previousStates;

  void Awake() override;
  void OnBecameInvisible() override;
  void OnBecameVisible() override;

 private:
  void Record(engine::Component* c);
};
