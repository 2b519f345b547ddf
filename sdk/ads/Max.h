#pragma once
// Stand-in for the AppLovin MAX SDK: ads are addressed by their ad-unit id. Banners and medium
// rectangles load by themselves once created; interstitials and rewarded ads are loaded, asked
// whether they are ready and shown. Every outcome is reported through the events below.
//
// Outcomes come from the sandbox section "applovin" (see AdScript.h; formats "banner", "mrec",
// "interstitial", "rewarded"). An empty ad-unit id fails every load with InvalidAdUnitId. Every
// event is posted to the main loop after the scripted latency, never inside the call that
// caused it. The SDK's state and subscriptions live as long as the running engine.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace sdk::max {

enum class BannerPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};
enum class AdViewPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

enum class ErrorCode {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
  InvalidAdUnitId = -5603,
};
// "NoFill", "AdLoadFailed", ...
std::string ErrorCodeName(ErrorCode code);

struct ErrorInfo {
  ErrorCode Code = ErrorCode::Unspecified;
  std::string Message;
};
struct AdInfo {
  std::string AdUnitIdentifier;
  std::string NetworkName = "Glossmend test network";
  double Revenue = 0;
};
struct Reward {
  std::string Label = "reward";
  int Amount = 1;
};

using UnitEvent = engine::Event<void(std::string, AdInfo)>;
using ErrorEvent = engine::Event<void(std::string, ErrorInfo)>;
struct ViewEvents {  // banners and medium rectangles
  UnitEvent OnAdLoaded;
  ErrorEvent OnAdLoadFailed;
  UnitEvent OnAdClicked;
  UnitEvent OnAdRevenuePaid;
};
struct FullScreenEvents {  // interstitials and rewarded ads
  UnitEvent OnAdLoaded;
  ErrorEvent OnAdLoadFailed;
  engine::Event<void(std::string, ErrorInfo, AdInfo)> OnAdDisplayFailed;
  UnitEvent OnAdDisplayed;
  UnitEvent OnAdClicked;
  UnitEvent OnAdHidden;  // dismissed
  UnitEvent OnAdRevenuePaid;
  engine::Event<void(std::string, Reward, AdInfo)> OnAdReceivedReward;  // rewarded only
};

// The SDK of the running engine. Without one every call does nothing and queries answer false.
class MaxSdk {
 public:
  static void SetHasUserConsent(bool consent);
  static bool HasUserConsent();
  static void InitializeSdk();  // reports OnSdkInitialized
  static bool IsInitialized();

  static void CreateBanner(const std::string& unit, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
  static void ShowBanner(const std::string& unit);
  static void HideBanner(const std::string& unit);
  static void DestroyBanner(const std::string& unit);

  static void CreateMRec(const std::string& unit, AdViewPosition position);
  static void ShowMRec(const std::string& unit);
  static void HideMRec(const std::string& unit);
  static void DestroyMRec(const std::string& unit);

  static void LoadInterstitial(const std::string& unit);
  static bool IsInterstitialReady(const std::string& unit);
  static void ShowInterstitial(const std::string& unit, const std::string& placement = {},
                               const std::string& customData = {});
  static void LoadRewardedAd(const std::string& unit);
  static bool IsRewardedAdReady(const std::string& unit);
  static void ShowRewardedAd(const std::string& unit, const std::string& placement = {},
                             const std::string& customData = {});

  // Subscriptions (nullptr without an engine).
  static engine::Event<void()>* OnSdkInitialized();
  static ViewEvents* Banner();
  static ViewEvents* MRec();
  static FullScreenEvents* Interstitial();
  static FullScreenEvents* Rewarded();

  // Tests: loads asked for per unit, whether a banner or medium rectangle is on screen.
  static int LoadCount(const std::string& unit);
  static bool ViewVisible(const std::string& unit);
  static engine::Color BannerBackground(const std::string& unit);
};

}  // namespace sdk::max
