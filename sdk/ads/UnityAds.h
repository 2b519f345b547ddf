#pragma once
// Stand-in for the engine vendor's ad network: initialised with a game id and a test-mode
// switch; ads are loaded and shown by placement name, and the outcome of each step goes to the
// listener given with the call. The banner shows with options that carry shown and hidden
// callbacks.
//
// Outcomes come from the sandbox section "unity" (see AdScript.h; formats "banner",
// "interstitial", "rewarded"). An empty game id fails the initialisation; loading or showing
// before the initialisation completed fails. Every listener call is posted to the main loop
// after the scripted latency, never inside the call that caused it, and is dropped when the
// listener is gone by then.
#include <functional>
#include <memory>
#include <string>

namespace sdk::unityads {

enum class BannerPosition {
  TOP_LEFT = 0,
  TOP_CENTER = 1,
  TOP_RIGHT = 2,
  BOTTOM_LEFT = 3,
  BOTTOM_CENTER = 4,
  BOTTOM_RIGHT = 5,
  CENTER = 6
};
enum class InitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class LoadError { UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class ShowError {
  UNKNOWN,
  NOT_INITIALIZED,
  NOT_READY,
  VIDEO_PLAYER_ERROR,
  INVALID_ARGUMENT,
  NO_CONNECTION,
  ALREADY_SHOWING,
  INTERNAL_ERROR,
  TIMEOUT
};
enum class ShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };
std::string ToString(InitializationError e);
std::string ToString(LoadError e);
std::string ToString(ShowError e);

// Base of every listener: calls posted for it are dropped once it is destroyed.
class Listener {
 public:
  virtual ~Listener() = default;
  std::weak_ptr<void> LifeToken() const { return token_; }

 private:
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

class InitializationListener : public virtual Listener {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};
class LoadListener : public virtual Listener {
 public:
  virtual void OnUnityAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnUnityAdsFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};
class ShowListener : public virtual Listener {
 public:
  virtual void OnUnityAdsShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
  virtual void OnUnityAdsShowStart(const std::string& placementId) = 0;
  virtual void OnUnityAdsShowClick(const std::string& placementId) = 0;
  virtual void OnUnityAdsShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

struct BannerOptions {
  std::function<void()> showCallback;
  std::function<void()> hideCallback;
  std::function<void()> clickCallback;
};
struct BannerLoadOptions {
  std::function<void()> loadCallback;
  std::function<void(const std::string&)> errorCallback;
};

class Advertisement {
 public:
  static void Initialize(const std::string& gameId, bool testMode, InitializationListener* listener);
  static bool isInitialized();
  static bool testMode();
  static void Load(const std::string& placementId, LoadListener* listener);
  static void Show(const std::string& placementId, ShowListener* listener);

  class Banner {
   public:
    static void SetPosition(BannerPosition position);
    static void Load(const std::string& placementId, BannerLoadOptions options = {});
    static void Show(const std::string& placementId, BannerOptions options = {});
    static void Hide(bool destroy = false);
    static bool isLoaded();
    static bool Visible();  // tests
  };

  static int LoadCount(const std::string& placementId);  // tests
};

}  // namespace sdk::unityads
