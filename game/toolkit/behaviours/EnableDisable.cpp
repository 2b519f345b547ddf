#include "game/toolkit/behaviours/EnableDisable.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_COMPONENT(Morvane::EnableDisable, "Morvane.EnableDisable") {
  type.Field("defaultEvents", &Morvane::EnableDisable::defaultEvents)
      .Field("m_OnEnable", &Morvane::EnableDisable::m_OnEnable)
      .Field("m_OnDisable", &Morvane::EnableDisable::m_OnDisable)
      .Field("m_OnDestroy", &Morvane::EnableDisable::m_OnDestroy)
      .Field("Delay", &Morvane::EnableDisable::Delay);
}

namespace Morvane {

void EnableDisable::OnEnable() { StartRoutine(EnableAfterDelay()); }

engine::Routine EnableDisable::EnableAfterDelay() {
  co_await engine::WaitSeconds(Delay);
  m_OnEnable.Invoke();
}

void EnableDisable::OnDisable() { m_OnDisable.Invoke(); }

void EnableDisable::OnDestroy() { m_OnDestroy.Invoke(); }

}  // namespace Morvane
