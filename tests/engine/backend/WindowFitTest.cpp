#include "engine/backend/WindowFit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowFitTest, TheWindowFitsTheUsableAreaWithTheFramesAspect) {
  struct Case {
    const char* name;
    PixelRect usable;
    Borders borders;
    PixelRect window;
  };
  const Case cases[] = {
      {"a short laptop screen", {0, 0, 1280, 800}, {}, {415, 0, 450, 800}},
      {"a panel and title bar", {0, 27, 1280, 773}, {30, 2, 2, 2}, {432, 57, 416, 741}},
      {"room to spare: the frame's own size", {0, 0, 1920, 1200}, {}, {690, 120, 540, 960}},
      {"a second display to the right", {1920, 0, 1080, 1920}, {}, {2190, 480, 540, 960}},
      {"a narrow display", {0, 0, 270, 1000}, {}, {0, 260, 270, 480}},
      {"nothing usable", {0, 0, 0, 0}, {}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelRect w = FitWindow(c.usable, c.borders, 540, 960);
    EXPECT_EQ(w, c.window) << w.x << "," << w.y << " " << w.w << "x" << w.h;
    if (c.usable.w > 2) {
      // Fully on-screen, decorations included.
      EXPECT_GE(w.x - c.borders.left, c.usable.x);
      EXPECT_GE(w.y - c.borders.top, c.usable.y);
      EXPECT_LE(w.x + w.w + c.borders.right, c.usable.x + c.usable.w);
      EXPECT_LE(w.y + w.h + c.borders.bottom, c.usable.y + c.usable.h);
    }
  }
}

TEST(WindowFitTest, TheFrameIsLetterboxedAndThePointerMappedThroughTheSameScaling) {
  struct Case {
    int windowW, windowH;
    PixelRect box;
  };
  const Case cases[] = {
      {450, 800, {0, 0, 450, 800}},     // the window as opened
      {1000, 800, {275, 0, 450, 800}},  // widened: bars left and right
      {450, 1600, {0, 400, 450, 800}},  // heightened: bars above and below
      {1080, 1920, {0, 0, 1080, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
    const PixelRect box = Letterbox(c.windowW, c.windowH, 540, 960);
    EXPECT_EQ(box, c.box);
    // The frame's corners and centre land where the game expects them (bottom-left origin).
    const float right = static_cast<float>(box.x + box.w), bottom = static_cast<float>(box.y + box.h);
    EXPECT_EQ(DrawableToGame({static_cast<float>(box.x), bottom}, box, 540, 960), (Vector2{0, 0}));
    EXPECT_EQ(DrawableToGame({right, static_cast<float>(box.y)}, box, 540, 960), (Vector2{540, 960}));
    EXPECT_EQ(DrawableToGame({box.x + box.w / 2.0f, box.y + box.h / 2.0f}, box, 540, 960), (Vector2{270, 480}));
  }
  // A point on a bar lies outside the frame, where nothing in the game answers it.
  const Vector2 onBar = DrawableToGame({10, 400}, Letterbox(1000, 800, 540, 960), 540, 960);
  EXPECT_LT(onBar.x, 0);
}

}  // namespace
}  // namespace engine
