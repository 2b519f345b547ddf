#pragma once
// The application: platform, persistent data folder, links, quitting, pause/focus notices,
// screen sleep, frame-rate target, vibration and internet reachability. What it keeps is the
// running engine's: each run starts on Android, uncapped, with the system's sleep setting, no
// quit asked for, no vibration and the live reachability query.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

class Application {
 public:
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform p);  // --platform option; Android by default
  static bool isPlaying();

  // Per-user folder: $XDG_DATA_HOME/glossmend (or ~/.local/share/glossmend), or the folder
  // given with SetPersistentDataPath (the engine's data folder option, tests). Created on first
  // use.
  static std::string persistentDataPath();
  // Changing the folder closes an open preference store (its pending changes are written
  // first); the next use opens the store under the new folder.
  static void SetPersistentDataPath(const std::filesystem::path& path);

  static int targetFrameRate();  // -1: uncapped
  static void SetTargetFrameRate(int fps);
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);

  // Opens an absolute http(s) link without white space or control characters with the
  // desktop opener (no shell). Anything else is refused with a warning; returns whether opened.
  static bool OpenURL(const std::string& url);
  using UrlOpener = std::function<bool(const std::string&)>;
  static void SetUrlOpener(UrlOpener opener);  // tests record links instead of opening them;
                                               // an empty opener restores the desktop one
  static bool IsOpenableUrl(const std::string& url);

  // Asks the app to quit at the end of the frame: quit hooks run, then the preference store
  // is saved.
  static void Quit();
  static bool quitRequested();

  // Pause and focus notices (window minimise/restore, tests): delivered to every component of
  // the running engine. A pause also writes the preference store.
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);

  // The device's reachability. On Linux: reachable (by local network) while an interface other
  // than loopback is up with a default route, read afresh on each call; unless an answer is
  // forced (the test engine forces "reachable", so that no test depends on the machine's
  // network).
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability r);  // forces the answer (sandbox, tests)
  static void ClearInternetReachabilityOverride();             // back to the live query
};

// The live query's rule over the kernel's route tables (the text of /proc/net/route and
// /proc/net/ipv6_route) and an interface-is-up test; apart for tests with fixture tables.
NetworkReachability ReachabilityFromRouteTables(const std::string& ipv4Routes, const std::string& ipv6Routes,
                                                const std::function<bool(const std::string& iface)>& isUp);

// Device vibration: recorded (and logged when logging is on).
class Handheld {
 public:
  static void Vibrate();
  static int vibrationCount();  // in this run
};

}  // namespace engine
