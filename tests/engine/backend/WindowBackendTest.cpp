// The window backend on SDL's dummy display (1024 × 768, which ctest names in SDL_VIDEODRIVER):
// the window fits the display, the game keeps its frame size, and the pointer reaches the game
// through the letterbox.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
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

// The frame goes straight into the window at the letterbox's scale (0.8 here): a white
// 100-pixel square at the frame's centre covers window pixels 176..256 × 344..424. A frame in
// which only the square moved redraws the square's old and new place and nothing else; a resize
// or an exposure redraws everything, and the textures go up again for the new window pixels.
TEST_F(WindowBackendTest, FramesGoStraightIntoTheLetterboxAndOnlyWhatChangedIsRedrawn) {
  const Color32 background{10, 20, 30, 255}, white{255, 255, 255, 255}, black{0, 0, 0, 255};
  auto* camera = Create<Camera>("Main Camera");
  camera->orthographic = true;
  camera->orthographicSize = 4.8f;
  camera->backgroundColor = background;
  camera->transform().SetPosition({0, 0, -10});
  auto tex = std::make_shared<Texture2D>(100, 100);
  tex->SetPixels32(std::vector<Color32>(100 * 100, white));
  tex->Apply();
  auto* square = Create<SpriteRenderer>("Square");
  square->sprite = Sprite::Create(tex, {0, 0, 100, 100});
  Step();
  EXPECT_EQ(window_->ReadWindowPixel(216, 384), white);
  EXPECT_EQ(window_->ReadWindowPixel(20, 20), background);

  // A mark on the window far from the square survives a frame in which only the square moves.
  SDL_Window* sdlWindow = nullptr;
  for (Uint32 id = 1; id < 64 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
  ASSERT_NE(sdlWindow, nullptr);
  SDL_Surface* pixels = SDL_GetWindowSurface(sdlWindow);
  ASSERT_NE(pixels, nullptr);
  SDL_Rect mark{10, 700, 4, 4};
  SDL_FillRect(pixels, &mark, SDL_MapRGB(pixels->format, 255, 0, 255));
  square->transform().SetPosition({1, 0, 0});  // 100 frame pixels right: 80 in the window
  Step();
  EXPECT_EQ(window_->ReadWindowPixel(200, 384), background) << "no trail where the square was";
  EXPECT_EQ(window_->ReadWindowPixel(296, 384), white);
  EXPECT_EQ(window_->ReadWindowPixel(11, 701), (Color32{255, 0, 255, 255})) << "a still area is left alone";
  Step();
  EXPECT_EQ(window_->uploadedTexelsLastFrame(), 0);

  SDL_SetWindowSize(sdlWindow, 832, 768);  // bars of 200 pixels on both sides
  Step();
  EXPECT_EQ(window_->letterbox(), (PixelRect{200, 0, 432, 768}));
  EXPECT_EQ(window_->ReadWindowPixel(100, 384), black);
  EXPECT_EQ(window_->ReadWindowPixel(200 + 296, 384), white);
  EXPECT_EQ(window_->ReadWindowPixel(200 + 11, 701), background) << "everything was drawn again";
  EXPECT_EQ(window_->uploadedTexelsLastFrame(), 100 * 100) << "the new window's renderer has the texture again";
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
