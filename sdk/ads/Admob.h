#pragma once
// Stand-in for the AdMob SDK: initialisation with a map of adapter states, banner views (the
// standard banner and the medium rectangle) and the three full-screen formats (interstitial,
// rewarded, app-open), each loaded with a unit id and shown as a labelled test ad.
//
// Outcomes come from the sandbox section "admob" (see AdScript.h; formats "banner", "mrec",
// "interstitial", "rewarded", "appopen"), plus:
//   /admob/init/adapters  [{"name": "...", "ready": true}, ...]  the reported map, in order
//                         (default: one ready adapter "AdMob")
//   expired               a loaded full-screen ad that can never be shown
// An empty unit id fails every load. Every callback is posted to the main loop after the
// scripted latency; none runs inside the call that caused it. Callbacks of a destroyed or
// dropped object are not delivered.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk::admob {

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
enum class AdSize { Banner, MediumRectangle };
enum class AdapterState { NotReady, Ready };
enum class AdFormat { Interstitial, Rewarded, AppOpen };

struct AdapterStatus {
  std::string name;
  AdapterState state = AdapterState::NotReady;
};

struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const;  // "Code: 3, Message: No fill"
};

struct ResponseInfo {
  std::string unitId;
  std::string responseId;
  std::string ToString() const;
};

struct Reward {
  std::string type = "reward";
  double amount = 1;
};

// Error codes the stand-in reports.
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNoFill = 3;
inline constexpr int kAlreadyUsed = 19;

class MobileAds {
 public:
  using InitCallback = std::function<void(const std::vector<AdapterStatus>&)>;
  static void Initialize(InitCallback onComplete);
  // iOS: whether the app pauses while an ad has it in the background.
  static void SetAppPausesInBackground(bool pause);
  static bool AppPausesInBackground();
  static int InitializeCount();  // calls since the engine started (tests)
};

class BannerView {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  ~BannerView();  // destroys the view
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd();  // an empty request
  void Show();
  void Hide();
  void Destroy();
  bool Visible() const;  // loaded, shown and not hidden or destroyed (tests)
  const std::string& unitId() const;

  std::function<void()> Loaded;
  std::function<void(const AdError&)> LoadFailed;
  std::function<void()> Clicked;
  std::function<void(double)> Paid;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// A loaded interstitial, rewarded or app-open ad. Shown once.
class FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;
  // The result (an ad or an error, never both) comes to `callback`.
  static void Load(AdFormat format, const std::string& unitId, LoadCallback callback);

  ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdFormat format() const;
  bool CanShowAd() const;                           // loaded, not shown yet, not destroyed, not expired
  void Show();                                      // interstitial and app-open
  void Show(std::function<void(Reward)> onReward);  // rewarded
  void Destroy();                                   // takes it off the screen when shown; no more callbacks
  ResponseInfo GetResponseInfo() const;
  bool OnScreen() const;  // shown and not yet closed (tests)

  std::function<void()> Opened;
  std::function<void()> Closed;
  std::function<void()> Clicked;
  std::function<void(const AdError&)> FailedToShow;
  std::function<void(double)> Paid;

  struct State;
  explicit FullScreenAd(std::shared_ptr<State> s);  // made by Load

 private:
  std::shared_ptr<State> state_;
};

// Counts the stand-in keeps for tests: loads asked for per format since the engine started.
int LoadCount(AdFormat format);
int BannerLoadCount(AdSize size);

}  // namespace sdk::admob
