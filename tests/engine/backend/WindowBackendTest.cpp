// The window backend on SDL's dummy display (1024 × 768, which ctest names in SDL_VIDEODRIVER):
// the window fits the display, the game keeps its frame size, and the pointer reaches the game
// through the letterbox.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

class WindowBackendTest : public test::EngineTest {
 protected:
  void SetUp() override {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    window_ = SdlBackend::Create({.headless = false, .width = 540, .height = 960});
    window_->Attach();
  }
  void TearDown() override {
    EngineTest::TearDown();
    window_.reset();
  }
  static void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  std::unique_ptr<SdlBackend> window_;
};

TEST_F(WindowBackendTest, TheWindowFitsTheDisplayAndThePointerMapsIntoTheFrame) {
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_EQ(window_->letterbox(), (PixelRect{0, 0, 432, 768})) << "768 pixels high, the frame's aspect";
  Push(SDL_MOUSEBUTTONDOWN, 216, 384);  // the window's centre
  Step();
  EXPECT_EQ(Input::mousePosition(), (Vector3{270, 480, 0}));
  Push(SDL_MOUSEMOTION, 0, 768);  // its bottom-left corner
  Step();
  EXPECT_EQ(Input::mousePosition(), (Vector3{0, 0, 0}));
  Push(SDL_MOUSEBUTTONUP, 432, 0);  // top-right
  Step();
  EXPECT_EQ(Input::mousePosition(), (Vector3{540, 960, 0}));
}

TEST_F(WindowBackendTest, ClosingTheWindowQuits) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  Step();
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace engine
