/*
 * Simulates ad loading and showing without a network: each call reads its scripted outcome, and
 * the result arrives later through the sandbox's queue. Per-run state carries the sequence:
 * Initialize sets a flag that Load, Show and the banner calls test, a successful Load marks its
 * placement ready, and Show uses that mark up. Listener reports go through Call, which checks that
 * the listener still exists, while banner callbacks are plain functions posted directly. What
 * appears on screen is delegated to TestAdScreen, and only the banner's screen id is kept, for its
 * later removal.
 */
#include "sdk/ads/UnityAds.h"

#include <map>

#include "engine/core/RunState.h"
#include "engine/scene/TypeRegistry.h"
#include "sdk/Sandbox.h"
#include "sdk/ads/AdScript.h"
#include "sdk/ads/TestAdScreen.h"

GLOSSMEND_ENUM(sdk::unityads::BannerPosition, "BannerPosition",
               {{"TOP_LEFT", sdk::unityads::BannerPosition::TOP_LEFT},
                {"TOP_CENTER", sdk::unityads::BannerPosition::TOP_CENTER},
                {"TOP_RIGHT", sdk::unityads::BannerPosition::TOP_RIGHT},
                {"BOTTOM_LEFT", sdk::unityads::BannerPosition::BOTTOM_LEFT},
                {"BOTTOM_CENTER", sdk::unityads::BannerPosition::BOTTOM_CENTER},
                {"BOTTOM_RIGHT", sdk::unityads::BannerPosition::BOTTOM_RIGHT},
                {"CENTER", sdk::unityads::BannerPosition::CENTER}});

namespace sdk::unityads {
namespace {

// The script key handed to AdScript; the text shown on the ad itself is set separately in each
// request.
constexpr const char* kNetwork = "unity";

struct State {
  bool initialized = false;
  bool test = false;
  // True from a successful load until the next Show of that placement takes it.
  std::map<std::string, bool> loaded;
  // Counts every Load request, banner or not, including those that go on to fail.
  std::map<std::string, int> loads;
  BannerPosition bannerPosition = BannerPosition::BOTTOM_CENTER;
  bool bannerLoaded = false;
  // TestAdScreen id of the banner on screen; 0 means none.
  int bannerScreen = 0;
  // Kept from the last Banner::Show because Hide needs its hideCallback.
  BannerOptions bannerOptions;
};
// The running engine's SDK: each run starts uninitialised; nothing outside a run.
State* S() { return engine::FindRunState<State>(); }

// Posts `call` for `listener`, dropped when the listener or the engine's SDK is gone by then.
template <class L, class F>
void Call(double latency, L* listener, F call) {
  if (!listener) return;
  // The raw pointer may dangle by the time the post runs, so the token is taken now and tested
  // before the pointer is used.
  std::weak_ptr<void> life = listener->LifeToken();
  Sandbox::Post(latency, [listener, life, call] {
    // The S() test also lets a `call` use S() without a check of its own, as Load does.
    if (life.expired() || !S()) return;
    call(*listener);
  });
}

// The format comes from a case-sensitive search of the name, with "Rewarded" tested first:
// "RewardedBanner" gives "rewarded", while "rewarded_video" matches nothing and gives
// "interstitial".
std::string FormatOf(const std::string& placement) {
  if (placement.find("Rewarded") != std::string::npos) return "rewarded";
  if (placement.find("Banner") != std::string::npos) return "banner";
  return "interstitial";
}

ads::ScreenSpot SpotOf(BannerPosition p) {
  switch (p) {
    case BannerPosition::TOP_LEFT: return {0, 1};
    case BannerPosition::TOP_CENTER: return {0.5f, 1};
    case BannerPosition::TOP_RIGHT: return {1, 1};
    case BannerPosition::BOTTOM_LEFT: return {0, 0};
    case BannerPosition::BOTTOM_CENTER: return {0.5f, 0};
    case BannerPosition::BOTTOM_RIGHT: return {1, 0};
    case BannerPosition::CENTER: return {0.5f, 0.5f};
  }
  // Reached only by a value outside the enum; the default spot is the top centre (0.5, 1).
  return {};
}

}  // namespace

std::string ToString(InitializationError e) {
  switch (e) {
    case InitializationError::UNKNOWN: return "UNKNOWN";
    case InitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case InitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case InitializationError::AD_BLOCKER_DETECTED: return "AD_BLOCKER_DETECTED";
  }
  return "UNKNOWN";
}
std::string ToString(LoadError e) {
  switch (e) {
    case LoadError::UNKNOWN: return "UNKNOWN";
    case LoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
    case LoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case LoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case LoadError::NO_FILL: return "NO_FILL";
    case LoadError::TIMEOUT: return "TIMEOUT";
  }
  // A scripted errorCode is cast to LoadError unchecked, so a number with no enumerator, such as
  // 42, ends up here.
  return "UNKNOWN";
}
std::string ToString(ShowError e) {
  switch (e) {
    case ShowError::UNKNOWN: return "UNKNOWN";
    case ShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
    case ShowError::NOT_READY: return "NOT_READY";
    case ShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
    case ShowError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case ShowError::NO_CONNECTION: return "NO_CONNECTION";
    case ShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
    case ShowError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case ShowError::TIMEOUT: return "TIMEOUT";
  }
  return "UNKNOWN";
}

void Advertisement::Initialize(const std::string& gameId, bool testMode, InitializationListener* listener) {
  State* s = S();
  if (!s) return;
  s->test = testMode;
  const double latency = ads::AdScript::InitLatency(kNetwork);
  std::string failure = ads::AdScript::InitFailure(kNetwork);
  // An empty id replaces any scripted failure text, and the code below follows the same priority.
  if (gameId.empty()) failure = "The game id is empty";
  if (!failure.empty()) {
    const auto code = gameId.empty() ? InitializationError::INVALID_ARGUMENT : InitializationError::INTERNAL_ERROR;
    Call(latency, listener, [code, failure](InitializationListener& l) { l.OnInitializationFailed(code, failure); });
    return;
  }
  // Posted apart from the listener's call, because Call drops its work for a null or destroyed
  // listener and the initialisation must still finish. Until this runs, loads and shows fail as
  // not initialised.
  Sandbox::Post(latency, [] {
    if (State* st = S()) st->initialized = true;
  });
  Call(latency, listener, [](InitializationListener& l) { l.OnInitializationComplete(); });
}

bool Advertisement::isInitialized() { return S() && S()->initialized; }
bool Advertisement::testMode() { return S() && S()->test; }

void Advertisement::Load(const std::string& placementId, LoadListener* listener) {
  State* s = S();
  if (!s) return;
  ++s->loads[placementId];
  const ads::AdScript script(kNetwork, FormatOf(placementId), placementId);
  if (!s->initialized) {
    Call(script.Latency(), listener, [placementId](LoadListener& l) {
      l.OnUnityAdsFailedToLoad(placementId, LoadError::INITIALIZE_FAILED, "The SDK is not initialized");
    });
    return;
  }
  if (!script.Fill()) {
    // The script may name another error by its number; without one the failure is NO_FILL.
    const auto code = static_cast<LoadError>(script.Get("errorCode", static_cast<int>(LoadError::NO_FILL)));
    const std::string message = script.ErrorMessage();
    Call(script.Latency(), listener,
         [placementId, code, message](LoadListener& l) { l.OnUnityAdsFailedToLoad(placementId, code, message); });
    return;
  }
  Call(script.Latency(), listener, [placementId](LoadListener& l) {
    // Marked ready before the listener hears of it, so a listener may call Show straight from
    // OnUnityAdsAdLoaded.
    S()->loaded[placementId] = true;
    l.OnUnityAdsAdLoaded(placementId);
  });
}

void Advertisement::Show(const std::string& placementId, ShowListener* listener) {
  State* s = S();
  if (!s) return;
  const ads::AdScript script(kNetwork, FormatOf(placementId), placementId);
  const double latency = script.Latency();
  // Captures by reference, which holds because it is used only before Show returns; the inner
  // lambda that is posted copies what it needs.
  auto fail = [&](ShowError e, const std::string& message) {
    Call(latency, listener,
         [placementId, e, message](ShowListener& l) { l.OnUnityAdsShowFailure(placementId, e, message); });
  };
  if (!s->initialized) return fail(ShowError::NOT_INITIALIZED, "The SDK is not initialized");
  // operator[] adds a false entry for a placement that was never loaded, so unknown and used-up
  // placements fail alike.
  if (!s->loaded[placementId]) return fail(ShowError::NOT_READY, "The placement is not ready: " + placementId);
  s->loaded[placementId] = false;  // one show per load
  // The load is already spent here: after a scripted show failure the placement must be loaded
  // again.
  if (const std::string failure = script.ShowFailure(); !failure.empty())
    return fail(static_cast<ShowError>(script.Get("errorCode", static_cast<int>(ShowError::VIDEO_PLAYER_ERROR))),
                failure);
  const bool skip = script.Skip();
  ads::TestAdRequest r;
  r.network = "Unity Ads";
  r.kind = FormatOf(placementId) == "rewarded" ? ads::TestAdKind::Rewarded : ads::TestAdKind::Interstitial;
  r.unit = placementId;
  r.seconds = script.ShowSeconds();
  r.skip = skip;
  r.click = script.Click();
  // Both callbacks run after Show has returned, hence the capture by value. Call adds the scripted
  // latency itself, so r.latency stays 0; setting it too would delay each report twice, 0.4 s
  // instead of 0.2 s.
  r.onClicked = [=] {
    Call(latency, listener, [placementId](ShowListener& l) { l.OnUnityAdsShowClick(placementId); });
  };
  r.onClosed = [=] {
    // The completion state follows the script's skip flag as read when the ad was shown.
    const ShowCompletionState state = skip ? ShowCompletionState::SKIPPED : ShowCompletionState::COMPLETED;
    Call(latency, listener, [placementId, state](ShowListener& l) { l.OnUnityAdsShowComplete(placementId, state); });
  };
  ads::TestAdScreen::Show(std::move(r));
  Call(latency, listener, [placementId](ShowListener& l) { l.OnUnityAdsShowStart(placementId); });
}

void Advertisement::Banner::SetPosition(BannerPosition position) {
  // Only stored: a banner already on screen stays where it is, and the next Banner::Show reads the
  // new position.
  if (State* s = S()) s->bannerPosition = position;
}

void Advertisement::Banner::Load(const std::string& placementId, BannerLoadOptions options) {
  State* s = S();
  if (!s) return;
  ++s->loads[placementId];
  const ads::AdScript script(kNetwork, "banner", placementId);
  // Decided at the time of the call: an initialisation that completes during the latency does not
  // turn this load into a success.
  const bool ok = s->initialized && script.Fill();
  const std::string message = s->initialized ? script.ErrorMessage() : "The SDK is not initialized";
  Sandbox::Post(script.Latency(), [ok, message, options] {
    State* st = S();
    // These callbacks have no listener token; the only check is that the run's state still exists.
    if (!st) return;
    if (ok) st->bannerLoaded = true;
    if (ok && options.loadCallback) options.loadCallback();
    if (!ok && options.errorCallback) options.errorCallback(message);
  });
}

void Advertisement::Banner::Show(const std::string& placementId, BannerOptions options) {
  State* s = S();
  if (!s || !s->initialized) return;
  const ads::AdScript script(kNetwork, "banner", placementId);
  // The old banner must go first, since its id is overwritten below and Hide could no longer reach
  // it. Its hideCallback is not called for this replacement.
  if (s->bannerScreen) ads::TestAdScreen::Remove(s->bannerScreen);
  s->bannerOptions = options;
  ads::TestAdRequest r;
  r.network = "Unity Ads";
  r.kind = ads::TestAdKind::Banner;
  r.unit = placementId;
  r.spot = SpotOf(s->bannerPosition);
  r.click = script.Click();
  // The click callback is handed over as it is, without Call, so the screen has to apply the
  // latency.
  r.latency = script.Latency();
  r.onClicked = options.clickCallback;
  s->bannerScreen = ads::TestAdScreen::Show(std::move(r));
  if (options.showCallback) Sandbox::Post(script.Latency(), options.showCallback);
}

void Advertisement::Banner::Hide(bool destroy) {
  State* s = S();
  // With no banner up, nothing is posted, so a repeated Hide does not repeat hideCallback.
  if (!s || !s->bannerScreen) return;
  ads::TestAdScreen::Remove(s->bannerScreen);
  s->bannerScreen = 0;
  // A plain Hide leaves isLoaded() unchanged; only destroying the banner clears it.
  if (destroy) s->bannerLoaded = false;
  if (s->bannerOptions.hideCallback)
    Sandbox::Post(ads::AdScript(kNetwork, "banner", "").Latency(), s->bannerOptions.hideCallback);
}

bool Advertisement::Banner::isLoaded() { return S() && S()->bannerLoaded; }
bool Advertisement::Banner::Visible() { return S() && S()->bannerScreen != 0; }

int Advertisement::LoadCount(const std::string& placementId) {
  State* s = S();
  // Looks the key up before indexing, so asking about an unknown placement adds no entry.
  return s && s->loads.count(placementId) ? s->loads[placementId] : 0;
}

}  // namespace sdk::unityads
