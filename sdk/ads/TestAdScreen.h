#pragma once
// How the ad-network stand-ins put a shown ad over the game: a labelled test ad, drawn as an
// overlay panel (sdk/common/Overlay.h). A banner strip or a medium rectangle sits at its spot
// until it is removed (its "Open ad" button reports a click); a full-screen interstitial or
// app-open ad covers the game until its "Close" button is clicked; a rewarded ad counts down
// and grants its reward when the countdown runs out, then closes.
//
// Headless (no window), a full-screen ad closes by itself after its scripted seconds, and a
// scripted click is reported once. Every report reaches the caller through Sandbox::Post, on
// the main loop, never inside the call that caused it.
//
// The screen belongs to the running engine (one of its modules): it costs nothing per frame
// while no ad is shown.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace sdk::ads {

enum class TestAdKind { Banner, MediumRectangle, Interstitial, Rewarded, AppOpen };

// The anchor of a banner or medium rectangle as a share of the free screen: x 0 left to 1
// right, y 0 bottom to 1 top. The ad stays inside the screen.
struct ScreenSpot {
  float x = 0.5f;
  float y = 1.0f;
};

struct TestAdRequest {
  std::string network;  // shown in the label: "AdMob", "AppLovin", "Unity Ads"
  TestAdKind kind = TestAdKind::Interstitial;
  std::string unit;  // unit id or placement, shown under the label
  ScreenSpot spot;
  double seconds = 5;  // full-screen: how long it stays headless; rewarded: the countdown
  bool skip = false;   // rewarded: closed early, without its reward
  bool click = false;  // report one click (headless scripting)
  double latency = 0;  // real seconds before each report
  std::function<void()> onClicked;
  std::function<void()> onRewardEarned;  // rewarded: once, when the countdown runs out
  std::function<void()> onClosed;        // full-screen formats
};

class TestAdScreen {
 public:
  // Shows the ad; returns its id (0 when no engine runs).
  static int Show(TestAdRequest request);
  // Takes the ad off the screen without any report (a banner hidden or destroyed).
  static void Remove(int id);
  static bool IsShowing(int id);
  static int ShowingCount();
  // A window that a player clicks: full-screen ads wait for the click instead of a timer.
  static bool Interactive();
  // Tests: behave as in a window (true) or headless (false) whatever is attached, for the
  // rest of the run.
  static void ForceInteractive(bool on);
  // The screen rectangle of a shown ad (pixels, origin bottom-left), empty when not shown.
  static engine::Rect Bounds(int id);
  // The body text of a shown ad (network, format, unit and, for a rewarded ad, the countdown).
  static std::string Label(int id);
};

}  // namespace sdk::ads
