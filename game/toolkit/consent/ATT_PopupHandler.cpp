/*
 * SendTrackingRequest starts RequestTracking_Auth, which starts LoadingScreen, which waits and
 * then changes the scene.
 */
#include "game/toolkit/consent/ATT_PopupHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(ATT_PopupHandler);

// A later handler takes over the static entry without touching the earlier one.
void ATT_PopupHandler::Awake() { instance = this; }

void ATT_PopupHandler::OnDestroy() {
  // Only this handler's own entry: a newer handler stays reachable when an older one goes.
  if (instance.Get() == this) instance = nullptr;
}

void ATT_PopupHandler::SendTrackingRequest() { StartRoutine(RequestTracking_Auth()); }

engine::Routine ATT_PopupHandler::RequestTracking_Auth() {
  engine::Log::Info("App Tracking Transparency status not checked, because the platform is not iOS.");
  // Started as a routine of its own and not awaited, so this one ends a frame later while the
  // loading wait goes on.
  StartRoutine(LoadingScreen());
  co_await engine::NextFrame();
}

engine::Routine ATT_PopupHandler::LoadingScreen() {
  engine::Log::Info("ATT Req is send and Show");
  // Counts game time, so the scene change is held back while the time scale is 0.
  co_await engine::WaitSeconds(1);
  // The index is read after the wait, from the scene active at that moment: build index 2 loads 3.
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex + 1);
}
