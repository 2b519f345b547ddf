/*
 * Runs scene changes behind a canvas with a progress bar, as routines spread over frames. The
 * public load calls check the build index, refuse while loading_ is running, and only then start
 * Load_Scene (timed bar, direct load) or LoadSceneAsync (timed bar, then real progress with
 * activation held back). Both routines share the bar, the fades and the loading_ handle. During
 * static initialisation the code also hands UIManagerBase two functions that send its scene moves
 * through Instance.
 */
#include "game/toolkit/screens/LoadingScript.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/toolkit/ads/AdsManager.h"
#include "game/toolkit/audio/AudioPlayer.h"
#include "game/toolkit/panels/UIManagerBase.h"

using namespace engine;

namespace Morvane::LoadingManager {

GLOSSMEND_ENUM(FillBarType, "FillBarType",
               {{"None", FillBarType::None}, {"FillImage", FillBarType::FillImage}, {"Slider", FillBarType::Slider}});

GLOSSMEND_DEFINE(LoadingScript);

namespace {
// The engine's held asynchronous load stops here until activation is allowed.
constexpr float kHeldProgress = 0.9f;
// Where the timed fill ends.
constexpr float kTimedFillEnd = 0.5f;
constexpr double kDotSeconds = 0.4;
}  // namespace

int LoadingScript::BuildIndexOrError(const std::string& sceneName, const char* who) {
  const int index = SceneManager::GetBuildIndexByScenePath(sceneName);
  if (index < 0) Log::Error("{0}: the scene \"{1}\" is not in the build list; nothing is loaded", who, sceneName);
  return index;
}

bool LoadingScript::InBuildOrError(int sceneIndex, const char* who) {
  if (sceneIndex >= 0 && sceneIndex < SceneManager::sceneCountInBuildSettings()) return true;
  Log::Error("{0}: no scene has build index {1} in the build list; nothing is loaded", who, sceneIndex);
  return false;
}

namespace {
// The panel manager's scene moves: through the loading screen while there is one, else
// directly, refused with an error line when the scene is not in the build list.
void MoveByIndex(int buildIndex, bool manuallyFade) {
  if (LoadingScript* loading = LoadingScript::Instance.Get()) loading->LoadingAsync(buildIndex, manuallyFade);
  else if (LoadingScript::InBuildOrError(buildIndex, "UIManagerBase")) SceneManager::LoadScene(buildIndex);
}

void MoveByName(const std::string& sceneName, bool manuallyFade) {
  if (LoadingScript* loading = LoadingScript::Instance.Get()) loading->LoadingAsync(sceneName, manuallyFade);
  else if (LoadingScript::BuildIndexOrError(sceneName, "UIManagerBase") >= 0) SceneManager::LoadScene(sceneName);
}

// The initialiser runs for its side effect: the comma expression calls HandSceneMoves while
// statics are set up, and the bool merely gives that call a declaration to live in.
const bool sceneMovesHanded = (UIManagerBase::HandSceneMoves({MoveByIndex, MoveByName}), true);
}  // namespace

void LoadingScript::Awake() {
  ClaimInstance(Instance, this, InstanceForm::KeepFirstSurviveLoads);
  if (CanvasGroup* group = Canvas.Get()) group->alpha = 0.0f;
}

void LoadingScript::Start() {
  // Only the copy that holds the claim made in Awake goes on; another copy would otherwise begin a
  // first load and a dot animation of its own.
  if (Instance.Get() != this) return;
  // With the active scene at build index 0 this loads index 1. When the active scene is the last
  // in the list, the range check refuses the move with an error line.
  LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
  StartRoutine(AnimateDots());
}

bool LoadingScript::IsLoading() const { return loading_.Running(); }

bool LoadingScript::RefuseWhileLoading(const std::string& scene) {
  if (!IsLoading()) return false;
  Log::Warning("LoadingScript: a scene is already loading; the load of {0} is refused", scene);
  return true;
}

void LoadingScript::LoadScene(int sceneIndex) {
  if (!InBuildOrError(sceneIndex, "LoadingScript")) return;
  if (RefuseWhileLoading("build index " + std::to_string(sceneIndex))) return;
  loading_ = StartRoutine(Load_Scene(sceneIndex));
}

void LoadingScript::LoadScene(const std::string& sceneName) {
  const int index = BuildIndexOrError(sceneName, "LoadingScript");
  if (index < 0 || RefuseWhileLoading("\"" + sceneName + "\"")) return;
  loading_ = StartRoutine(Load_Scene(index));
}

void LoadingScript::LoadingAsync(int sceneIndex, bool manuallyFade) {
  if (!InBuildOrError(sceneIndex, "LoadingScript")) return;
  if (RefuseWhileLoading("build index " + std::to_string(sceneIndex))) return;
  // Duration is passed as the delay, so it sets the length of the timed part only; real loading
  // time comes on top.
  loading_ = StartRoutine(LoadSceneAsync(sceneIndex, manuallyFade, Duration));
}

void LoadingScript::LoadingAsync(const std::string& sceneName, bool manuallyFade) {
  const int index = BuildIndexOrError(sceneName, "LoadingScript");
  if (index < 0 || RefuseWhileLoading("\"" + sceneName + "\"")) return;
  loading_ = StartRoutine(LoadSceneAsync(index, manuallyFade, Duration));
}

void LoadingScript::FadeOutLoadingScreen(float duration) {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->DestroyBigBanner();
  StartRoutine(FadeOut(duration));
}

void LoadingScript::Filler(float value) {
  // The member FillBarType hides the enum of the same name, yet the case labels still work,
  // because a name before :: is looked up among types and namespaces only. The Slider member hides
  // the engine class too, hence engine::Slider below.
  switch (FillBarType) {
    case FillBarType::Slider:
      if (engine::Slider* s = Slider.Get()) s->SetValue(value);
      break;
    case FillBarType::FillImage:
      if (Image* bar = FillBar.Get()) bar->SetFillAmount(value);
      if (Image* bar = FillBar1.Get()) bar->SetFillAmount(value);
      break;
    case FillBarType::None: break;
  }
}

// Clears both images and the slider whatever FillBarType says, while Filler writes only to the
// chosen kind.
void LoadingScript::ResetBars() {
  if (Image* bar = FillBar.Get()) bar->SetFillAmount(0.0f);
  if (Image* bar = FillBar1.Get()) bar->SetFillAmount(0.0f);
  if (engine::Slider* s = Slider.Get()) s->SetValue(0.0f);
}

// Starts the fade and waits a single frame, not the whole tween. A caller that awaits it therefore
// goes on to fill the bar while the canvas is still fading in.
Routine LoadingScript::FadeIn(float duration) {
  if (CanvasGroup* group = Canvas.Get()) {
    if (!group->sceneObject().activeInHierarchy()) group->sceneObject().SetActive(true);
    group->alpha = 0.0f;
    Handle<CanvasGroup> target(group);
    Tweens::Fade(*group, 1.0f, duration).SetUpdate(true).OnComplete([target] {
      if (CanvasGroup* g = target.Get()) g->alpha = 1.0f;
    });
  }
  co_await NextFrame();
}

Routine LoadingScript::FadeOut(float duration) {
  if (CanvasGroup* group = Canvas.Get()) {
    if (!group->sceneObject().activeInHierarchy()) group->sceneObject().SetActive(true);
    group->alpha = 1.0f;
    Handle<CanvasGroup> target(group);
    // The canvas object is switched off in the completion callback, since doing it earlier would
    // cut the fade short. Background music restarts at that same moment.
    Tweens::Fade(*group, 0.0f, duration).SetUpdate(true).OnComplete([target] {
      if (CanvasGroup* g = target.Get()) {
        g->alpha = 0.0f;
        g->sceneObject().SetActive(false);
      }
      if (AudioPlayer* player = AudioPlayer::instance.Get()) player->PlayBGMusic(true);
    });
  }
  co_await NextFrame();
}

Routine LoadingScript::Load_Scene(int sceneIndex) {
  ResetBars();
  co_await FadeIn(FadeDuration);
  double t = 0;
  // Counts unscaled time, so this timed bar keeps moving even while the game's time scale is zero.
  while (t < Duration) {
    t += Time::unscaledDeltaTime();
    Filler(static_cast<float>(t / Duration));
    co_await NextFrame();
  }
  co_await WaitSeconds(0.1);
  SceneManager::LoadScene(sceneIndex);
  // The routine carries on after the scene change because Awake claimed the instance in the form
  // that survives loads.
  co_await WaitSeconds(0.3);
  co_await FadeOut(0.1f);
}

Routine LoadingScript::LoadSceneAsync(int sceneIndex, bool manuallyFade, float delay) {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowBigBannerAds();
  if (AudioPlayer* player = AudioPlayer::instance.Get()) player->StopMusic(1.0f);
  ResetBars();
  co_await FadeIn(FadeDuration);

  float value = 0.0f;
  const float total = delay;
  // With a delay of 1 second and frames of 0.25 seconds, value goes 0.125, 0.25, 0.375, 0.5. A
  // delay of zero or less skips the loop, so total is never a zero divisor and value stays 0.
  while (delay > 0) {
    delay -= Time::deltaTime();
    // Held at one half: a long last frame would otherwise set the threshold past the 0.9 at
    // which the held load stops, and the load would never be let through.
    value = std::min(kTimedFillEnd, (total - delay) / total * kTimedFillEnd);
    Filler(value);
    co_await NextFrame();
  }

  AsyncOperation load = SceneManager::LoadSceneAsync(sceneIndex);
  // Activation is held so that the new scene cannot take over before the bar has shown the load as
  // full.
  load.SetAllowSceneActivation(false);
  // The bar never moves back: real progress shows once it has caught up with the timed fill.
  while (load.progress() < value) co_await NextFrame();
  // Progress is divided by 0.9, so 0.45 shows as 0.5 and 0.9 as full. A timed fill that ended at
  // 0.5 thus goes on from about 0.56 or higher. At 0.9 activation is allowed, and the loop keeps
  // waiting until the load reports that it is done.
  while (!load.isDone() && load.progress() >= value) {
    Filler(std::min(1.0f, std::max(0.0f, load.progress() / kHeldProgress)));
    if (load.progress() >= kHeldProgress) load.SetAllowSceneActivation(true);
    co_await NextFrame();
  }

  // With manuallyFade true the canvas and the big banner stay up after the load, until
  // FadeOutLoadingScreen is called.
  if (!manuallyFade) {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->DestroyBigBanner();
    co_await FadeOut(FadeDuration);
  }
}

Routine LoadingScript::AnimateDots() {
  // An empty list ends the routine at once instead of leaving a loop that wakes every frame with
  // nothing to light.
  if (DotList.empty()) co_return;
  auto setAll = [this](bool on) {
    for (const auto& dot : DotList)
      if (SceneObject* d = dot.Get()) d->SetActive(on);
  };
  setAll(false);
  // Three dots light at 0, 0.4 and 0.8 seconds and all go dark at 1.2. The one-frame wait after
  // that lets the dark state be seen before the first dot lights again.
  while (true) {
    for (const auto& dot : DotList) {
      if (SceneObject* d = dot.Get()) d->SetActive(true);
      co_await WaitSeconds(kDotSeconds);
    }
    setAll(false);
    co_await NextFrame();
  }
}

}  // namespace Morvane::LoadingManager
