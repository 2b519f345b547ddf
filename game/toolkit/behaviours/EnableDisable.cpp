/*
 * Enabling starts a routine that waits before invoking its event, while disabling and destruction
 * invoke theirs at once.
 */
#include "game/toolkit/behaviours/EnableDisable.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(Morvane::EnableDisable);

namespace Morvane {

void EnableDisable::OnEnable() { StartRoutine(EnableAfterDelay()); }

engine::Routine EnableDisable::EnableAfterDelay() {
  co_await engine::WaitSeconds(Delay);
  m_OnEnable.Invoke();
}

void EnableDisable::OnDisable() { m_OnDisable.Invoke(); }

void EnableDisable::OnDestroy() { m_OnDestroy.Invoke(); }

}  // namespace Morvane
