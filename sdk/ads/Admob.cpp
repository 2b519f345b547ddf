/*
 * Plays the part of an ad network: loads, shows and ad events get their outcomes from the sandbox
 * script and reach the caller through delayed posts. Banner views and full-screen ads each keep
 * their data in a shared State with a raw pointer back to the owner. Most posted callbacks hold
 * that State weakly and check it on arrival, so events for a destroyed ad are dropped. A banner
 * can be loaded, shown and hidden repeatedly, whereas a full-screen ad comes out of Load and can
 * be shown once. TestAdScreen does the displaying, and a non-zero screenId means something is up.
 */
#include "sdk/ads/Admob.h"

#include <map>

#include "engine/core/RunState.h"
#include "engine/scene/TypeRegistry.h"
#include "sdk/Sandbox.h"
#include "sdk/ads/AdScript.h"
#include "sdk/ads/TestAdScreen.h"

GLOSSMEND_ENUM(sdk::admob::AdPosition, "AdPosition",
               {{"Top", sdk::admob::AdPosition::Top},
                {"Bottom", sdk::admob::AdPosition::Bottom},
                {"TopLeft", sdk::admob::AdPosition::TopLeft},
                {"TopRight", sdk::admob::AdPosition::TopRight},
                {"BottomLeft", sdk::admob::AdPosition::BottomLeft},
                {"BottomRight", sdk::admob::AdPosition::BottomRight},
                {"Center", sdk::admob::AdPosition::Center}});

namespace sdk::admob {
namespace {

constexpr const char* kNetwork = "admob";

struct Counts {
  int initialize = 0;
  std::map<AdFormat, int> loads;
  std::map<AdSize, int> bannerLoads;
  bool pausesInBackground = false;
  int nextResponse = 0;
};
// The running engine's counts (each run starts at 0); outside a run they count nothing that is read.
Counts& TheCounts() { return engine::RunState<Counts>(); }

// The name becomes a part of the script path, as in /admob/interstitial/fill, so changing one here
// disconnects the settings written under it.
const char* FormatKey(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appopen";
  }
  return "";
}

// Screen fractions with x running from left to right and y from bottom to top: BottomRight is {1,
// 0}.
ads::ScreenSpot SpotOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  return {};
}

// The load outcome of one unit: nullopt for a fill.
std::optional<AdError> LoadOutcome(const ads::AdScript& script, const std::string& unit) {
  // Comes before the fill test, so an empty unit id fails even when the script says that loads
  // fill.
  if (unit.empty()) return AdError{kInvalidRequest, "Invalid request: the ad unit id is empty"};
  if (script.Fill()) return std::nullopt;
  return AdError{script.Get("errorCode", kNoFill), script.ErrorMessage()};
}

}  // namespace

std::string AdError::ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

std::string ResponseInfo::ToString() const { return "{ Unit: " + unitId + ", Response: " + responseId + " }"; }

// ---- initialisation ---------------------------------------------------------------------------

void MobileAds::Initialize(InitCallback onComplete) {
  ++TheCounts().initialize;
  std::vector<AdapterStatus> map;
  const nlohmann::json adapters = Sandbox::Get<nlohmann::json>("/admob/init/adapters", nlohmann::json());
  // Without a scripted list the value is null and one ready adapter is reported. A scripted empty
  // array stays empty, and entries that are not objects are skipped.
  if (adapters.is_array()) {
    for (const auto& a : adapters) {
      if (!a.is_object()) continue;
      AdapterStatus s;
      s.name = a.value("name", std::string("AdMob"));
      s.state = a.value("ready", true) ? AdapterState::Ready : AdapterState::NotReady;
      map.push_back(std::move(s));
    }
  } else {
    map.push_back({"AdMob", AdapterState::Ready});
  }
  // The status list is copied into the callback, so it reflects the script at the time of the
  // call, not at delivery.
  Sandbox::Post(ads::AdScript::InitLatency(kNetwork), [onComplete = std::move(onComplete), map] {
    if (onComplete) onComplete(map);
  });
}

void MobileAds::SetAppPausesInBackground(bool pause) { TheCounts().pausesInBackground = pause; }
bool MobileAds::AppPausesInBackground() { return TheCounts().pausesInBackground; }
int MobileAds::InitializeCount() { return TheCounts().initialize; }

// operator[] adds a zero entry for a format that was never loaded, so such a query returns 0.
int LoadCount(AdFormat format) { return TheCounts().loads[format]; }
int BannerLoadCount(AdSize size) { return TheCounts().bannerLoads[size]; }

// ---- banner views -----------------------------------------------------------------------------

struct BannerView::State {
  BannerView* owner = nullptr;  // cleared when the view goes: posted callbacks then drop
  std::string unit;
  AdSize size = AdSize::Banner;
  AdPosition position = AdPosition::Top;
  bool loaded = false;
  bool shown = true;  // a new view shows once it has loaded, until hidden
  bool destroyed = false;
  int screenId = 0;
  int generation = 0;  // a later load makes an earlier one's result stale

  ads::AdScript Script() const { return {kNetwork, size == AdSize::Banner ? "banner" : "mrec", unit}; }
  void UpdateScreen(const std::shared_ptr<State>& self) {
    // Brings the screen in line with the flags, so callers change a flag and then call this.
    // Nothing happens when the two already agree: a second successful load of a visible banner
    // neither shows it again nor posts another Paid.
    const bool want = loaded && shown && !destroyed;
    if (want && !screenId) {
      ads::TestAdRequest r;
      r.network = "AdMob";
      r.kind = size == AdSize::Banner ? ads::TestAdKind::Banner : ads::TestAdKind::MediumRectangle;
      r.unit = unit;
      r.spot = SpotOf(position);
      const ads::AdScript script = Script();
      r.click = script.Click();
      r.latency = script.Latency();
      // The screen keeps these handlers, so they hold the State weakly and do not prolong its
      // life.
      std::weak_ptr<State> w = self;
      r.onClicked = [w] {
        if (auto s = w.lock(); s && s->owner && !s->destroyed && s->owner->Clicked) s->owner->Clicked();
      };
      screenId = ads::TestAdScreen::Show(std::move(r));
      const double revenue = script.Revenue();
      // Posted each time the banner goes on screen, so Hide followed by Show leads to a second
      // Paid.
      Sandbox::Post(script.Latency(), [w, revenue] {
        if (auto s = w.lock(); s && s->owner && !s->destroyed && s->owner->Paid) s->owner->Paid(revenue);
      });
    } else if (!want && screenId) {
      ads::TestAdScreen::Remove(screenId);
      screenId = 0;
    }
  }
};

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position) : state_(std::make_shared<State>()) {
  state_->owner = this;
  state_->unit = std::move(unitId);
  state_->size = size;
  state_->position = position;
}

// Destroy takes the banner off the screen. Clearing the owner then keeps posted callbacks from
// reaching a dead view if something still holds the State.
BannerView::~BannerView() {
  Destroy();
  state_->owner = nullptr;
}

void BannerView::LoadAd() {
  if (state_->destroyed) return;
  ++TheCounts().bannerLoads[state_->size];
  const ads::AdScript script = state_->Script();
  // The outcome is settled now and only delivered later, so a script change during the latency
  // does not affect this load.
  const std::optional<AdError> outcome = LoadOutcome(script, state_->unit);
  // If a second load starts before the first reports, the first carries 1 while the State holds 2,
  // and its result is dropped without any callback.
  const int generation = ++state_->generation;
  std::weak_ptr<State> w = state_;
  Sandbox::Post(script.Latency(), [w, outcome, generation] {
    auto s = w.lock();
    if (!s || !s->owner || s->destroyed || s->generation != generation) return;
    if (outcome) {
      // A failed reload also takes down a banner that an earlier load had put up.
      s->loaded = false;
      s->UpdateScreen(s);
      if (s->owner->LoadFailed) s->owner->LoadFailed(*outcome);
    } else {
      s->loaded = true;
      // The screen is updated before the handler runs, so Visible() is already right inside
      // Loaded. The handler comes last because it may destroy the view; the locked pointer keeps
      // the State alive until then.
      s->UpdateScreen(s);
      if (s->owner->Loaded) s->owner->Loaded();
    }
  });
}

void BannerView::Show() {
  if (state_->destroyed) return;
  state_->shown = true;
  state_->UpdateScreen(state_);
}

// Also works before the load has finished: the banner then loads without appearing until Show is
// called.
void BannerView::Hide() {
  if (state_->destroyed) return;
  state_->shown = false;
  state_->UpdateScreen(state_);
}

void BannerView::Destroy() {
  if (state_->destroyed) return;
  // The flag must be set first, since UpdateScreen removes the banner only once it is no longer
  // wanted. It is never cleared, so later loads and shows do nothing.
  state_->destroyed = true;
  state_->UpdateScreen(state_);
}

bool BannerView::Visible() const { return state_->screenId != 0; }
const std::string& BannerView::unitId() const { return state_->unit; }

// ---- full-screen ads --------------------------------------------------------------------------

struct FullScreenAd::State {
  FullScreenAd* owner = nullptr;
  AdFormat format = AdFormat::Interstitial;
  std::string unit;
  std::string responseId;
  bool used = false;
  bool destroyed = false;
  bool expired = false;
  int screenId = 0;
  ads::AdScript Script() const { return {kNetwork, FormatKey(format), unit}; }
};

namespace {
// Runs `call` on the ad's owner if the ad still lives and was not destroyed.
template <class F>
void Deliver(double latency, std::weak_ptr<FullScreenAd::State> w, F call) {
  // The conditions are tested when the latency is over, not when the event is posted, so a Destroy
  // in between silences it.
  Sandbox::Post(latency, [w, call] {
    if (auto s = w.lock(); s && s->owner && !s->destroyed) call(*s->owner);
  });
}
}  // namespace

// Creates the State at once but the ad object only on delivery. The posted callback therefore
// holds the State strongly, as nothing else owns it yet, and the caller must keep the ad it
// receives or it is destroyed again.
void FullScreenAd::Load(AdFormat format, const std::string& unitId, LoadCallback callback) {
  ++TheCounts().loads[format];
  auto s = std::make_shared<State>();
  s->format = format;
  s->unit = unitId;
  s->responseId = "glossmend-test-response-" + std::to_string(++TheCounts().nextResponse);
  const ads::AdScript script = s->Script();
  // An expired ad still loads successfully; it is CanShowAd that turns false.
  s->expired = script.Get("expired", false);
  const std::optional<AdError> outcome = LoadOutcome(script, unitId);
  Sandbox::Post(script.Latency(), [s, outcome, callback = std::move(callback)] {
    if (!callback) return;
    if (outcome) callback(nullptr, outcome);
    else callback(std::make_shared<FullScreenAd>(s), std::nullopt);
  });
}

FullScreenAd::FullScreenAd(std::shared_ptr<State> s) : state_(std::move(s)) { state_->owner = this; }

FullScreenAd::~FullScreenAd() {
  Destroy();
  state_->owner = nullptr;
}

AdFormat FullScreenAd::format() const { return state_->format; }

bool FullScreenAd::CanShowAd() const { return !state_->used && !state_->destroyed && !state_->expired; }

void FullScreenAd::Show() { Show(nullptr); }

void FullScreenAd::Show(std::function<void(Reward)> onReward) {
  const ads::AdScript script = state_->Script();
  const double latency = script.Latency();
  std::weak_ptr<State> w = state_;
  if (!CanShowAd()) {
    // Used and expired ads share this error code and differ in the message. For a destroyed ad
    // nothing arrives, because Deliver drops the event.
    const AdError e{kAlreadyUsed, state_->used ? "The ad has already been shown" : "The ad is not ready to be shown"};
    Deliver(latency, w, [e](FullScreenAd& ad) {
      if (ad.FailedToShow) ad.FailedToShow(e);
    });
    return;
  }
  // Set before the scripted failure is looked at, so a failed show uses up the ad too and a second
  // try reports that it was already shown.
  state_->used = true;
  if (const std::string failure = script.ShowFailure(); !failure.empty()) {
    const AdError e{script.Get("errorCode", 0), failure};
    Deliver(latency, w, [e](FullScreenAd& ad) {
      if (ad.FailedToShow) ad.FailedToShow(e);
    });
    return;
  }
  ads::TestAdRequest r;
  r.network = "AdMob";
  r.kind = state_->format == AdFormat::Rewarded  ? ads::TestAdKind::Rewarded
           : state_->format == AdFormat::AppOpen ? ads::TestAdKind::AppOpen
                                                 : ads::TestAdKind::Interstitial;
  r.unit = state_->unit;
  r.seconds = script.ShowSeconds();
  r.skip = script.Skip();
  r.click = script.Click();
  r.latency = 0;  // the screen's reports arrive on the next frame; latency is added here
  r.onClicked = [w, latency] {
    Deliver(latency, w, [](FullScreenAd& ad) {
      if (ad.Clicked) ad.Clicked();
    });
  };
  // Without a reward callback the handler stays unset. The reward goes to the function given to
  // Show and not to a member of the ad, so it is posted directly and makes its own check for
  // destruction.
  if (onReward)
    r.onRewardEarned = [w, latency, onReward] {
      Sandbox::Post(latency, [w, onReward] {
        if (auto s = w.lock(); s && !s->destroyed) onReward(Reward{});
      });
    };
  r.onClosed = [w, latency] {
    // The id is cleared at once, so OnScreen turns false before Closed arrives and a later Destroy
    // has nothing to remove. With a latency of 0.5, an ad closed 5 seconds in reports Closed at
    // about 5.5.
    if (auto s = w.lock()) s->screenId = 0;
    Deliver(latency, w, [](FullScreenAd& ad) {
      if (ad.Closed) ad.Closed();
    });
  };
  state_->screenId = ads::TestAdScreen::Show(std::move(r));
  Deliver(latency, w, [](FullScreenAd& ad) {
    if (ad.Opened) ad.Opened();
  });
  const double revenue = script.Revenue();
  Deliver(latency, w, [revenue](FullScreenAd& ad) {
    if (ad.Paid) ad.Paid(revenue);
  });
}

// Takes the ad down if it is up and marks it destroyed, which also drops events still on their
// way: an ad destroyed while on screen never reports Closed.
void FullScreenAd::Destroy() {
  if (state_->destroyed) return;
  state_->destroyed = true;
  if (state_->screenId) ads::TestAdScreen::Remove(state_->screenId);
  state_->screenId = 0;
}

ResponseInfo FullScreenAd::GetResponseInfo() const { return {state_->unit, state_->responseId}; }

bool FullScreenAd::OnScreen() const { return state_->screenId != 0; }

}  // namespace sdk::admob
