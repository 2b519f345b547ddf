/*
 * Plays scripted ads addressed by ad-unit id. Creating or loading one asks AdScript for the
 * outcome and posts it through Later; the posted step marks the ad as loaded in the run's State
 * and raises the matching event. Banners and medium rectangles then go on and off screen through
 * UpdateView, which compares the wanted visibility with the panel in place, while full-screen ads
 * wait for a show call that uses up the load. TestAdScreen draws the panels, and its click, reward
 * and close callbacks become events here. A view must be created before it can be shown, hidden or
 * destroyed.
 */
#include "sdk/ads/Max.h"

#include <map>

#include "engine/core/RunState.h"
#include "engine/scene/TypeRegistry.h"
#include "sdk/Sandbox.h"
#include "sdk/ads/AdScript.h"
#include "sdk/ads/TestAdScreen.h"

#define GLOSSMEND_MAX_POSITIONS(E)                                                                              \
  {                                                                                                             \
    {"TopLeft", E::TopLeft}, {"TopCenter", E::TopCenter}, {"TopRight", E::TopRight}, {"Centered", E::Centered}, \
        {"CenterLeft", E::CenterLeft}, {"CenterRight", E::CenterRight}, {"BottomLeft", E::BottomLeft},          \
        {"BottomCenter", E::BottomCenter}, {                                                                    \
      "BottomRight", E::BottomRight                                                                             \
    }                                                                                                           \
  }
GLOSSMEND_ENUM(sdk::max::BannerPosition, "MaxSdkBase.BannerPosition",
               GLOSSMEND_MAX_POSITIONS(sdk::max::BannerPosition));
GLOSSMEND_ENUM(sdk::max::AdViewPosition, "MaxSdkBase.AdViewPosition",
               GLOSSMEND_MAX_POSITIONS(sdk::max::AdViewPosition));
#undef GLOSSMEND_MAX_POSITIONS

namespace sdk::max {
namespace {

constexpr const char* kNetwork = "applovin";

// A banner or medium rectangle. Its panel is wanted only while it is loaded, shown and not
// destroyed; screenId holds the TestAdScreen id, with 0 meaning no panel.
struct View {
  std::string unit;
  bool mrec = false;
  int position = 0;
  bool loaded = false;
  bool shown = false;  // created hidden, shown on request
  bool destroyed = false;
  int screenId = 0;
  int generation = 0;
  engine::Color background{0, 0, 0, 0};
};

struct FullScreen {
  bool loaded = false;
  int screenId = 0;
};

struct State {
  bool consent = false;
  bool initialized = false;
  engine::Event<void()> onInit;
  ViewEvents banner, mrec;
  FullScreenEvents interstitial, rewarded;
  // The prefix lets one unit id serve as a banner and a medium rectangle without sharing an entry.
  std::map<std::string, View> views;  // "b:" or "m:" + unit
  std::map<std::string, FullScreen> inters, rewardeds;
  // Counted when a load is asked for, so failed loads count too. Formats share the count: one
  // CreateBanner and one LoadInterstitial with the same id make 2.
  std::map<std::string, int> loads;
};
// The running engine's SDK: each run starts uninitialised; nothing outside a run.
State* S() { return engine::FindRunState<State>(); }

// Turns an enumerator value into a fraction of the free screen space, with y growing upwards. The
// table follows the numbering that both position enums share, so its order must change with
// theirs: 1 (TopCenter) gives {0.5, 1} and 7 (BottomCenter) gives {0.5, 0}. Values outside 0 to 8
// get a default spot.
ads::ScreenSpot SpotOf(int p) {
  static const ads::ScreenSpot spots[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0.5f, 0.5f}, {0, 0.5f},
                                          {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
  return p >= 0 && p < 9 ? spots[p] : ads::ScreenSpot{};
}

// nullopt: the load fills.
std::optional<ErrorInfo> LoadOutcome(const ads::AdScript& script, const std::string& unit) {
  if (unit.empty()) return ErrorInfo{ErrorCode::InvalidAdUnitId, "The ad unit id is empty"};
  if (script.Fill()) return std::nullopt;
  // Without a scripted errorCode the failure reports 204 (NoFill). A scripted number is passed on
  // as it is, so the code may match no enumerator.
  return ErrorInfo{static_cast<ErrorCode>(script.Get("errorCode", static_cast<int>(ErrorCode::NoFill))),
                   script.ErrorMessage()};
}

// Raises an event of the running engine's SDK after `latency`.
template <class F>
void Later(double latency, F raise) {
  // The state is looked up when the post runs, not captured now, so no reference outlives its run.
  // If no engine is running by then, the event is dropped.
  Sandbox::Post(latency, [raise] {
    if (State* s = S()) raise(*s);
  });
}

// Brings the screen in line with the view's flags. With a panel already up, or none wanted, a
// repeated call changes nothing.
void UpdateView(State& s, const std::string& key) {
  View& v = s.views[key];
  const bool want = v.loaded && v.shown && !v.destroyed;
  if (want && !v.screenId) {
    const ads::AdScript script(kNetwork, v.mrec ? "mrec" : "banner", v.unit);
    ads::TestAdRequest r;
    r.network = "AppLovin";
    r.kind = v.mrec ? ads::TestAdKind::MediumRectangle : ads::TestAdKind::Banner;
    r.unit = v.unit;
    r.spot = SpotOf(v.position);
    r.click = script.Click();
    const double latency = script.Latency();
    const bool mrec = v.mrec;
    const std::string unit = v.unit;
    // The callbacks copy the unit and format instead of referring to the view, which may be reset
    // or destroyed before they run.
    r.onClicked = [latency, mrec, unit] {
      Later(latency, [mrec, unit](State& st) { (mrec ? st.mrec : st.banner).OnAdClicked.Invoke(unit, AdInfo{unit}); });
    };
    v.screenId = ads::TestAdScreen::Show(std::move(r));
    const double revenue = script.Revenue();
    // Posted each time a panel is put up, so hiding a loaded banner and showing it again raises
    // revenue twice for one load.
    Later(latency, [mrec, unit, revenue](State& st) {
      (mrec ? st.mrec : st.banner).OnAdRevenuePaid.Invoke(unit, AdInfo{unit, "Glossmend test network", revenue});
    });
  } else if (!want && v.screenId) {
    ads::TestAdScreen::Remove(v.screenId);
    v.screenId = 0;
  }
}

void CreateView(const std::string& unit, bool mrec, int position) {
  State* s = S();
  if (!s) return;
  const std::string key = (mrec ? "m:" : "b:") + unit;
  View& v = s->views[key];
  // Has to precede the reset, which forgets the id; the old panel would otherwise stay up with
  // nothing here able to remove it.
  if (v.screenId) ads::TestAdScreen::Remove(v.screenId);
  v = View{};
  v.unit = unit;
  v.mrec = mrec;
  v.position = position;
  const int generation = ++v.generation;
  ++s->loads[unit];
  const ads::AdScript script(kNetwork, mrec ? "mrec" : "banner", unit);
  const auto outcome = LoadOutcome(script, unit);
  Later(script.Latency(), [key, generation, outcome](State& st) {
    View& view = st.views[key];
    // A view that is destroyed when its load arrives raises neither the loaded nor the failed
    // event.
    if (view.destroyed || view.generation != generation) return;
    ViewEvents& ev = view.mrec ? st.mrec : st.banner;
    view.loaded = !outcome;
    // Done before the event, so a view already asked for has its panel when the OnAdLoaded
    // listeners run.
    UpdateView(st, key);
    if (outcome) ev.OnAdLoadFailed.Invoke(view.unit, *outcome);
    else ev.OnAdLoaded.Invoke(view.unit, AdInfo{view.unit});
  });
}

// Shared by show, hide and destroy; a key that was never created is ignored. Show may come before
// the load finishes: the flag is kept and the posted load step puts the panel up. After a destroy,
// show has no effect until the view is created again.
void SetShown(const std::string& key, bool shown, bool destroy) {
  State* s = S();
  if (!s || !s->views.count(key)) return;
  View& v = s->views[key];
  v.shown = shown;
  if (destroy) v.destroyed = true;
  UpdateView(*s, key);
}

// Readiness is a flag, not a count: two loads before a show raise two OnAdLoaded events but allow
// one show. A failed load leaves an ad that was already loaded ready.
void LoadFull(const std::string& unit, bool rewarded) {
  State* s = S();
  if (!s) return;
  ++s->loads[unit];
  const ads::AdScript script(kNetwork, rewarded ? "rewarded" : "interstitial", unit);
  const auto outcome = LoadOutcome(script, unit);
  Later(script.Latency(), [unit, rewarded, outcome](State& st) {
    FullScreenEvents& ev = rewarded ? st.rewarded : st.interstitial;
    if (outcome) {
      ev.OnAdLoadFailed.Invoke(unit, *outcome);
    } else {
      (rewarded ? st.rewardeds : st.inters)[unit].loaded = true;
      ev.OnAdLoaded.Invoke(unit, AdInfo{unit});
    }
  });
}

bool FullReady(const std::string& unit, bool rewarded) {
  State* s = S();
  if (!s) return false;
  auto& m = rewarded ? s->rewardeds : s->inters;
  auto it = m.find(unit);
  return it != m.end() && it->second.loaded;
}

void ShowFull(const std::string& unit, bool rewarded) {
  State* s = S();
  if (!s) return;
  const ads::AdScript script(kNetwork, rewarded ? "rewarded" : "interstitial", unit);
  const double latency = script.Latency();
  FullScreen& f = (rewarded ? s->rewardeds : s->inters)[unit];
  auto events = [rewarded](State& st) -> FullScreenEvents& { return rewarded ? st.rewarded : st.interstitial; };
  if (!f.loaded) {
    Later(latency, [unit, events](State& st) {
      events(st).OnAdDisplayFailed.Invoke(unit, ErrorInfo{ErrorCode::FullscreenAdNotReady, "The ad is not ready"},
                                          AdInfo{unit});
    });
    return;
  }
  // Cleared before the scripted failure is checked, so a failed show also uses up the ad and the
  // next one needs a new load.
  f.loaded = false;  // one show per load
  if (const std::string failure = script.ShowFailure(); !failure.empty()) {
    const auto code = static_cast<ErrorCode>(script.Get("errorCode", static_cast<int>(ErrorCode::Unspecified)));
    Later(latency, [unit, events, code, failure](State& st) {
      events(st).OnAdDisplayFailed.Invoke(unit, ErrorInfo{code, failure}, AdInfo{unit});
    });
    return;
  }
  ads::TestAdRequest r;
  r.network = "AppLovin";
  r.kind = rewarded ? ads::TestAdKind::Rewarded : ads::TestAdKind::Interstitial;
  r.unit = unit;
  r.seconds = script.ShowSeconds();
  r.skip = script.Skip();
  r.click = script.Click();
  r.onClicked = [=] { Later(latency, [=](State& st) { events(st).OnAdClicked.Invoke(unit, AdInfo{unit}); }); };
  // Set for both formats, but TestAdScreen reports a reward only for the Rewarded kind, and only
  // when skip is off.
  r.onRewardEarned = [=] {
    Later(latency, [=](State& st) { events(st).OnAdReceivedReward.Invoke(unit, Reward{}, AdInfo{unit}); });
  };
  r.onClosed = [=] { Later(latency, [=](State& st) { events(st).OnAdHidden.Invoke(unit, AdInfo{unit}); }); };
  f.screenId = ads::TestAdScreen::Show(std::move(r));
  const double revenue = script.Revenue();
  // A single post raises both events, which keeps displayed ahead of revenue.
  Later(latency, [=](State& st) {
    events(st).OnAdDisplayed.Invoke(unit, AdInfo{unit});
    events(st).OnAdRevenuePaid.Invoke(unit, AdInfo{unit, "Glossmend test network", revenue});
  });
}

}  // namespace

std::string ErrorCodeName(ErrorCode code) {
  switch (code) {
    case ErrorCode::Unspecified: return "Unspecified";
    case ErrorCode::NoFill: return "NoFill";
    case ErrorCode::AdLoadFailed: return "AdLoadFailed";
    case ErrorCode::NetworkError: return "NetworkError";
    case ErrorCode::NetworkTimeout: return "NetworkTimeout";
    case ErrorCode::NoNetwork: return "NoNetwork";
    case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    case ErrorCode::InvalidAdUnitId: return "InvalidAdUnitId";
  }
  // Reached by scripted codes that match no enumerator: -7 gives "-7".
  return std::to_string(static_cast<int>(code));
}

void MaxSdk::SetHasUserConsent(bool consent) {
  if (State* s = S()) s->consent = consent;
}
bool MaxSdk::HasUserConsent() { return S() && S()->consent; }

void MaxSdk::InitializeSdk() {
  if (!S()) return;
  // IsInitialized answers false until this post runs. The flag is set first so that listeners
  // already see true; a repeated call raises the event again.
  Later(ads::AdScript::InitLatency(kNetwork), [](State& st) {
    st.initialized = true;
    st.onInit.Invoke();
  });
}
bool MaxSdk::IsInitialized() { return S() && S()->initialized; }

void MaxSdk::CreateBanner(const std::string& unit, BannerPosition position) {
  CreateView(unit, false, static_cast<int>(position));
}
void MaxSdk::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
  // Ignored before CreateBanner, and lost when the banner is created again.
  if (State* s = S(); s && s->views.count("b:" + unit)) s->views["b:" + unit].background = color;
}
void MaxSdk::ShowBanner(const std::string& unit) { SetShown("b:" + unit, true, false); }
void MaxSdk::HideBanner(const std::string& unit) { SetShown("b:" + unit, false, false); }
void MaxSdk::DestroyBanner(const std::string& unit) { SetShown("b:" + unit, false, true); }

void MaxSdk::CreateMRec(const std::string& unit, AdViewPosition position) {
  CreateView(unit, true, static_cast<int>(position));
}
void MaxSdk::ShowMRec(const std::string& unit) { SetShown("m:" + unit, true, false); }
void MaxSdk::HideMRec(const std::string& unit) { SetShown("m:" + unit, false, false); }
void MaxSdk::DestroyMRec(const std::string& unit) { SetShown("m:" + unit, false, true); }

void MaxSdk::LoadInterstitial(const std::string& unit) { LoadFull(unit, false); }
bool MaxSdk::IsInterstitialReady(const std::string& unit) { return FullReady(unit, false); }
void MaxSdk::ShowInterstitial(const std::string& unit, const std::string&, const std::string&) {
  ShowFull(unit, false);
}
void MaxSdk::LoadRewardedAd(const std::string& unit) { LoadFull(unit, true); }
bool MaxSdk::IsRewardedAdReady(const std::string& unit) { return FullReady(unit, true); }
void MaxSdk::ShowRewardedAd(const std::string& unit, const std::string&, const std::string&) { ShowFull(unit, true); }

// This pointer and those below point into the run's State, so they must not be kept beyond the
// run.
engine::Event<void()>* MaxSdk::OnSdkInitialized() { return S() ? &S()->onInit : nullptr; }
ViewEvents* MaxSdk::Banner() { return S() ? &S()->banner : nullptr; }
ViewEvents* MaxSdk::MRec() { return S() ? &S()->mrec : nullptr; }
FullScreenEvents* MaxSdk::Interstitial() { return S() ? &S()->interstitial : nullptr; }
FullScreenEvents* MaxSdk::Rewarded() { return S() ? &S()->rewarded : nullptr; }

int MaxSdk::LoadCount(const std::string& unit) {
  State* s = S();
  return s && s->loads.count(unit) ? s->loads[unit] : 0;
}
bool MaxSdk::ViewVisible(const std::string& unit) {
  State* s = S();
  if (!s) return false;
  for (const char* k : {"b:", "m:"})
    if (auto it = s->views.find(k + unit); it != s->views.end() && it->second.screenId) return true;
  return false;
}
engine::Color MaxSdk::BannerBackground(const std::string& unit) {
  State* s = S();
  return s && s->views.count("b:" + unit) ? s->views["b:" + unit].background : engine::Color{0, 0, 0, 0};
}

}  // namespace sdk::max
