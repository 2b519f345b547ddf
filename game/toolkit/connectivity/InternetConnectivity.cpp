/*
 * One endless routine polls reachability, moves the popup only when the connection state changes,
 * and sets the time scale on each pass. The status field remembers which of Show and Hide came
 * last, so neither is repeated from poll to poll.
 */
#include "game/toolkit/connectivity/InternetConnectivity.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/TypeRegistry.h"

GLOSSMEND_ENUM(InternetConnectivity::Status, "InternetConnectivity.Status",
               {{"None", InternetConnectivity::Status::None},
                {"Shown", InternetConnectivity::Status::Shown},
                {"Hidden", InternetConnectivity::Status::Hidden}});

GLOSSMEND_DEFINE(InternetConnectivity);

void InternetConnectivity::Start() {
  engine::SceneObject::DontDestroyOnLoad(&sceneObject());
  StartRoutine(CheckInternet());
}

engine::Routine InternetConnectivity::CheckInternet() {
  while (true) {
    const bool reachable = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    // A status of None matches neither this test nor the one below, so the popup is left alone
    // while the time scale is still set.
    if (reachable && status == Status::Shown) {
      if (AnimationBase* popup = Popup.Get()) popup->Hide();
      status = Status::Hidden;
    }
    if (!reachable && status == Status::Hidden) {
      if (AnimationBase* popup = Popup.Get()) popup->Show();
      status = Status::Shown;
    }
    // Written on each poll, so a time scale set elsewhere lasts at most until the next one.
    engine::Time::SetTimeScale(reachable ? 1.0f : 0.0f);
    // Has to count real time: at time scale 0 a game-time wait would not end, and the game would
    // stay paused.
    co_await engine::WaitRealSeconds(1);
  }
}
