/*
 * Awake collects the parent's components and records their first states. Going invisible records
 * the states afresh and switches the components off, and becoming visible puts the recorded states
 * back. Both lists hold handles, so a component destroyed in between is skipped.
 */
#include "game/toolkit/behaviours/OnVisibility.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

GLOSSMEND_DEFINE(OnVisibility);

namespace {
// The parent's position component has no on/off switch of its own.
bool Switchable(const engine::Component* c) { return c && !dynamic_cast<const engine::RectTransform*>(c); }
}  // namespace

// Updates the entry of a known component in place and appends one otherwise, so each component has
// a single entry for OnBecameVisible to find.
void OnVisibility::Record(engine::Component* c) {
  for (auto& [h, state] : previousStates)
    if (h.Get() == c) {
      state = c->enabled();
      return;
    }
  previousStates.emplace_back(c, c->enabled());
}

void OnVisibility::Awake() {
  components.clear();
  previousStates.clear();
  engine::Transform* parent = transform().parent();
  // Both lists stay empty here, which leaves the visibility callbacks nothing to loop over.
  if (!parent) return;  // nothing to put to sleep
  for (auto& c : parent->GetSceneObject().components()) components.emplace_back(c.get());
  for (auto& h : components)
    if (Switchable(h.Get())) Record(h.Get());
}

void OnVisibility::OnBecameInvisible() {
  for (auto& h : components) {
    engine::Component* c = h.Get();
    if (!Switchable(c)) continue;
    // Must come before SetEnabled(false), or the saved state would be off and the component would
    // stay off on return.
    Record(c);
    c->SetEnabled(false);
  }
}

void OnVisibility::OnBecameVisible() {
  for (auto& h : components) {
    engine::Component* c = h.Get();
    if (!Switchable(c)) continue;
    for (auto& [rec, state] : previousStates)
      if (rec.Get() == c) {
        c->SetEnabled(state);
        break;
      }
  }
}
