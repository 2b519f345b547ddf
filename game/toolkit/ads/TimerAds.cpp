#include "game/toolkit/ads/TimerAds.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/ads/AdsManager.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using Morvane::SaveManager::SaveManager;

GLOSSMEND_DEFINE(TimerAds);

void TimerAds::Start() { StartRoutine(TimerCoroutine()); }

void TimerAds::RunMethod() {
  if (AdsManager* m = AdsManager::Instance.Get()) m->ShowInterAds();
}

engine::Routine TimerAds::TimerCoroutine() {
  co_await engine::WaitSeconds(1);
  if (SaveManager::Prefs::GetInt(SharedVariables::CurrentLevelNo, 1, false) == 1) co_return;
  // A delay of zero or less would ask for an interstitial on every frame: no interval at all.
  if (!(Delay > 0)) {
    engine::Log::Warning("TimerAds: Delay must be above 0 seconds; no timed ads from this object.");
    co_return;
  }
  while (true) {
    co_await engine::WaitSeconds(Delay);
    RunMethod();
    co_await engine::NextFrame();
  }
}
