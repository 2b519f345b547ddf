#pragma once
// Size of the screen (window or headless surface) in pixels. The backend sets it when it opens
// and on every resize; without a backend it stays at the portrait default 540 × 960, so that
// headless tests see the same screen as the app.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);  // backend and tests; sizes below 1 become 1
  static constexpr int DefaultWidth = 540;
  static constexpr int DefaultHeight = 960;
};

}  // namespace engine
