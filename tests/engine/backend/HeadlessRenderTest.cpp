/*
 * Draws small scenes on a 64 × 64 SDL surface without a window and reads single pixels back to
 * check them. A test sets up sprites, meshes, UI or direct Graphics calls, runs a frame with Step,
 * and then compares Pixel with the colour it expects. Screen coordinates start at the bottom-left
 * with y going up, and one texel covers one pixel unless a test scales or turns it. Other tests
 * count the texels uploaded per frame, save a screenshot, and push SDL events to see them arrive
 * as engine input.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/SdlBackend.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

// The three colour channels differ, so a mix-up of red and blue would show in the background too.
constexpr Color32 kBackground{10, 20, 30, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// A 64 × 64 headless surface and an orthographic camera that shows one texel of a
// 100-texels-per-unit sprite on one screen pixel; the screen's centre is world (0, 0).
class HeadlessRenderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    backend_ = SdlBackend::Create({.headless = true, .width = 64, .height = 64});
    backend_->Attach();
    camera_ = Create<Camera>("Main Camera");
    camera_->sceneObject().tag = "MainCamera";
    camera_->orthographic = true;
    // Half the view's height in world units: 0.64 units over 64 pixels is 100 pixels per unit, the
    // same as the sprites' texels per unit.
    camera_->orthographicSize = 0.32f;
    camera_->backgroundColor = kBackground;
    camera_->transform().SetPosition({0, 0, -10});
  }
  // The base tears down first, while the backend still exists. The backend goes next, and the
  // cached textures last, so that the next test loads its own.
  void TearDown() override {
    EngineTest::TearDown();
    backend_.reset();
    Assets::ClearCache();
  }
  static std::shared_ptr<Texture2D> Solid(int w, int h, Color32 c) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->SetPixels32(std::vector<Color32>(static_cast<size_t>(w) * h, c));
    // Written texels stay on the CPU side until Apply, so without it the texture would not be
    // ready to draw.
    t->Apply();
    return t;
  }
  // A sprite renderer whose bottom-left texel lands on screen pixel (x, y).
  SpriteRenderer* SpriteAt(std::shared_ptr<Texture2D> tex, int x, int y, const std::string& name = "Sprite") {
    auto* sr = Create<SpriteRenderer>(name);
    // The size is read before the next line moves tex away and leaves the pointer empty.
    float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    sr->sprite = Sprite::Create(std::move(tex), {0, 0, w, h}, {0, 0}, 100);
    // Pixel 32 is world 0 and a pixel is 0.01 units, so x = 30 gives -0.02. With the pivot at {0,
    // 0} this places the sprite's bottom-left corner.
    sr->transform().SetPosition({(x - 32) / 100.0f, (y - 32) / 100.0f, 0});
    return sr;
  }
  Color32 Pixel(int x, int y) const { return backend_->ReadPixel(x, y); }
  // Counts the pixels that differ from c. x1 and y1 are outside the range, so (0, 0, 64, 19)
  // covers rows 0 to 18.
  int CountNot(Color32 c, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Pixel(x, y) == c ? 0 : 1;
    return n;
  }

  std::unique_ptr<SdlBackend> backend_;
  // Not owned: the scene object holds the camera, and the pointer is stale once that object is
  // destroyed.
  Camera* camera_ = nullptr;
};

TEST_F(HeadlessRenderTest, AWrittenTexelReachesItsScreenPixelAfterApply) {
  auto tex = Solid(4, 4, kWhite);
  SpriteAt(tex, 30, 30);
  Step();
  EXPECT_EQ(Pixel(30, 30), kWhite);
  EXPECT_EQ(Pixel(33, 33), kWhite);
  // The sprite covers pixels 30 to 33 both ways, so 29 and 34 are the first ones outside it.
  EXPECT_EQ(Pixel(29, 30), kBackground);
  EXPECT_EQ(Pixel(34, 33), kBackground);
  EXPECT_EQ(backend_->uploadedTexelsLastFrame(), 16) << "first draw uploads the texture";

  // Texel (3, 1): right column, second row from the bottom.
  tex->SetPixel32(3, 1, {255, 0, 0, 255});
  Step();
  EXPECT_EQ(Pixel(33, 31), kWhite) << "not applied yet";
  EXPECT_EQ(backend_->uploadedTexelsLastFrame(), 0);
  tex->Apply();
  Step();
  EXPECT_EQ(Pixel(33, 31), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(33, 32), kWhite);
  EXPECT_EQ(Pixel(32, 31), kWhite);
  EXPECT_EQ(backend_->uploadedTexelsLastFrame(), 1) << "only the changed texel goes up";
  Step();
  EXPECT_EQ(backend_->uploadedTexelsLastFrame(), 0);

  // A whole-buffer load that names its changed area uploads only that area.
  std::vector<uint8_t> bytes(tex->GetRawTextureData().begin(), tex->GetRawTextureData().end());
  // Clears the alpha byte, the fourth of each texel, in columns 0 and 1 of rows 2 and 3. The first
  // one is at (2 * 4 + 0) * 4 + 3 = 35.
  for (int y = 2; y < 4; ++y)
    for (int x = 0; x < 2; ++x) bytes[(y * 4 + x) * 4 + 3] = 0;
  // The rectangle is x, y, width, height and must cover all the changed bytes; 2 × 2 gives the 4
  // texels counted below.
  tex->LoadRawTextureData(bytes, {0, 2, 2, 2});
  tex->Apply();
  Step();
  EXPECT_EQ(backend_->uploadedTexelsLastFrame(), 4);
  EXPECT_EQ(Pixel(30, 33), kBackground) << "alpha 0 shows the background";
  EXPECT_EQ(Pixel(32, 33), kWhite);
}

TEST_F(HeadlessRenderTest, LoadedImageKeepsItsOrientationOnScreen) {
  // Four different corner colours tell a flip on either axis, or a turn, from the right picture.
  SpriteAt(Assets::Load<Texture2D>("sprites/fixtures/render_quadrants.png"), 10, 10);
  Step();
  EXPECT_EQ(Pixel(10, 13), (Color32{255, 0, 0, 255})) << "top-left red";
  EXPECT_EQ(Pixel(13, 13), (Color32{0, 255, 0, 255})) << "top-right green";
  EXPECT_EQ(Pixel(10, 10), (Color32{0, 0, 255, 255})) << "bottom-left blue";
  EXPECT_EQ(Pixel(13, 10), kWhite);
}

TEST_F(HeadlessRenderTest, SpriteColourTintsAndIsClampedOnlyWhenDrawn) {
  auto* sr = SpriteAt(Solid(4, 4, kWhite), 30, 30);
  sr->color = {1, 0, 0, 1};
  Step();
  EXPECT_EQ(Pixel(31, 31), (Color32{255, 0, 0, 255}));
  sr->color = {1, 1, 1, -0.4f};
  Step();
  EXPECT_FLOAT_EQ(sr->color.a, -0.4f) << "the stored alpha is not clamped";
  // Alpha -0.4 is drawn as 0, so the sprite vanishes. The next colour goes over the top instead: 2
  // and 7 are drawn as 1.
  EXPECT_EQ(Pixel(31, 31), kBackground);
  sr->color = {0, 2, 0, 7};
  Step();
  EXPECT_EQ(Pixel(31, 31), (Color32{0, 255, 0, 255}));
}

TEST_F(HeadlessRenderTest, SortingOrderDecidesWhatIsOnTop) {
  auto* low = SpriteAt(Solid(4, 4, {255, 0, 0, 255}), 30, 30, "Low");
  auto* high = SpriteAt(Solid(4, 4, {0, 0, 255, 255}), 30, 30, "High");
  // Both sprites cover the same pixels and the blue one is made second, so drawing in order of
  // creation would show blue. Red on top has to come from 5 against 1.
  low->sortingOrder = 5;
  high->sortingOrder = 1;
  Step();
  EXPECT_EQ(Pixel(31, 31), (Color32{255, 0, 0, 255}));
  high->sortingOrder = 6;
  Step();
  EXPECT_EQ(Pixel(31, 31), (Color32{0, 0, 255, 255}));
}

TEST_F(HeadlessRenderTest, TurnedSpriteIsDrawnAsTriangles) {
  auto* sr = SpriteAt(Solid(20, 20, kWhite), 0, 0);
  // Moves the pivot from the corner to the middle, so that the sprite turns about the screen's
  // centre.
  sr->sprite = Sprite::Create(sr->sprite->texture(), {0, 0, 20, 20}, {0.5f, 0.5f}, 100);
  sr->transform().SetPosition({0, 0, 0});
  sr->transform().SetEulerAngles({0, 0, 45});
  Step();
  EXPECT_EQ(Pixel(32, 32), kWhite);
  // Half the diagonal of a 20-pixel square is about 14.1, so 12 pixels above the centre is inside
  // the turned square but outside the unturned one, which reaches 10.
  EXPECT_EQ(Pixel(32, 44), kWhite) << "a corner points up: 14 pixels from the centre";
  EXPECT_EQ(Pixel(24, 24), kBackground) << "the unturned square's corner is empty";
}

TEST_F(HeadlessRenderTest, MeshShowsItsMaterialTextureThroughItsUVs) {
  SceneObject* o = CreateObject("Canvas");
  o->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad(0.04f, 0.04f);  // 4 × 4 pixels at the centre
  auto* mr = o->AddComponent<MeshRenderer>();
  mr->material()->SetMainTexture(Assets::Load<Texture2D>("sprites/fixtures/render_quadrants.png"));
  Step();
  EXPECT_EQ(Pixel(30, 33), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(33, 33), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(Pixel(30, 30), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(33, 30), kWhite);
  EXPECT_EQ(Pixel(34, 30), kBackground);
  // The material colour tints.
  mr->material()->color = {0, 0, 0, 1};
  Step();
  // The tint multiplies the texture: this corner was white, so black shows that the colour was
  // applied.
  EXPECT_EQ(Pixel(33, 30), (Color32{0, 0, 0, 255}));
}

TEST_F(HeadlessRenderTest, GraphicsDrawOverTheWorldInCallOrderWithClipping) {
  SpriteAt(Solid(64, 64, kWhite), 0, 0);
  struct Overlay : Component {
    void LateUpdate() override {
      // These rectangles are in screen pixels, not world units, and a null texture gives a plain
      // colour.
      Graphics::DrawQuad(Rect{0, 0, 16, 16}, nullptr, {1, 0, 0, 1});
      Graphics::DrawQuad(Rect{8, 8, 16, 16}, nullptr, {0, 0, 1, 1});
      // Leaves pixels 40 to 43 of the green quad, which would otherwise cover 32 to 63. The checks
      // at (38, 41) and (45, 45) lie inside the quad but outside the clip.
      Graphics::PushClipRect({40, 40, 4, 4});
      Graphics::DrawQuad(Rect{32, 32, 32, 32}, nullptr, {0, 1, 0, 1});
      Graphics::PopClipRect();
      // The corners run from bottom-left over the top to bottom-right. Filling half of the
      // 16-pixel width from the left paints columns 0 to 7.
      Graphics::DrawFilledQuad({Vector2{0, 48}, Vector2{0, 64}, Vector2{16, 64}, Vector2{16, 48}}, nullptr,
                               {0, 0, 0, 1}, {0, 0, 1, 1}, {FillMethod::Horizontal, 0, 0.5f, true});
    }
  };
  CreateObject("Overlay")->AddComponent<Overlay>();
  Step();
  EXPECT_EQ(Pixel(2, 2), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(12, 12), (Color32{0, 0, 255, 255})) << "the later call is on top";
  EXPECT_EQ(Pixel(20, 20), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(41, 41), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(Pixel(38, 41), kWhite) << "clipped";
  EXPECT_EQ(Pixel(45, 45), kWhite) << "clipped";
  EXPECT_EQ(Pixel(3, 56), (Color32{0, 0, 0, 255})) << "left half filled";
  EXPECT_EQ(Pixel(12, 56), kWhite);
  // The queue is per frame.
  SceneObject::DestroyImmediate(&SceneObject::Find("Overlay")->transform().GetSceneObject());
  Step();
  // With the component gone nobody queues quads, so the white sprite beneath shows again.
  EXPECT_EQ(Pixel(2, 2), kWhite);
}

TEST_F(HeadlessRenderTest, TextInkStaysInsideItsBox) {
  struct Label : Component {
    void LateUpdate() override {
      TextStyle style;
      style.pixelSize = 16;
      Graphics::DrawText(Rect{4, 20, 56, 24}, "Hi", {0, 0, 0, 1}, style);
    }
  };
  CreateObject("Label")->AddComponent<Label>();
  Step();
  EXPECT_GT(CountNot(kBackground, 4, 20, 60, 44), 15) << "the letters are drawn";
  // The box covers rows 20 to 43. Rows 19 and 44, right beside it, are left out of both checks.
  EXPECT_EQ(CountNot(kBackground, 0, 0, 64, 19), 0);
  EXPECT_EQ(CountNot(kBackground, 0, 45, 64, 64), 0);
}

TEST_F(HeadlessRenderTest, UiImageFilledToOneHalfAndTextOverTheWorld) {
  SpriteAt(Solid(64, 64, kWhite), 0, 0);
  SceneObject* canvas = CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  // An image over the lower-left 32 × 32, filled from the left to one half.
  SceneObject* bar = CreateObject("Bar", &canvas->transform());
  auto* image = bar->AddComponent<Image>();
  image->color = {1, 0, 0, 1};
  image->type = Image::Type::Filled;
  image->fillMethod = FillMethod::Horizontal;
  image->fillOrigin = 0;
  image->SetFillAmount(0.5f);
  auto* rt = bar->GetComponent<RectTransform>();
  // Both anchors at one point make sizeDelta the real size, 32 × 32 pixels, measured from the
  // canvas's bottom-left corner.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->sizeDelta = {32, 32};
  rt->SetAnchoredPosition({0, 0});
  // A text over the top band.
  SceneObject* label = CreateObject("Label", &canvas->transform());
  auto* text = label->AddComponent<Text>();
  // The text's own colour is black, so blue ink can come only from the tag.
  text->SetText("<color=#0000ff>Hi</color>");
  text->fontSize = 16;
  text->color = {0, 0, 0, 1};
  auto* lt = label->GetComponent<RectTransform>();
  lt->anchorMin = lt->anchorMax = {0, 1};
  lt->pivot = {0, 1};
  // Hung from the top-left corner, a height of 20 covers rows 44 to 63, the band scanned below.
  lt->sizeDelta = {64, 20};
  lt->SetAnchoredPosition({0, 0});
  Step();
  EXPECT_EQ(Pixel(2, 2), (Color32{255, 0, 0, 255}));
  // Half of 32 pixels fills columns 0 to 15, so this is the last filled column and 16 the first
  // empty one.
  EXPECT_EQ(Pixel(15, 30), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(16, 2), kWhite) << "the right half of the bar is not filled";
  EXPECT_EQ(Pixel(40, 2), kWhite);
  int ink = 0, blue = 0;
  for (int y = 44; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Color32 p = Pixel(x, y);
      ink += p == kWhite ? 0 : 1;
      // Ink over white fades from blue to white at the letters' edges. The red limit leaves out
      // the pale edge pixels and the blue limit leaves out black.
      blue += (p.b > 200 && p.r < 60) ? 1 : 0;
    }
  EXPECT_GT(ink, 15) << "the text is drawn";
  EXPECT_GT(blue, 5) << "in its tagged colour";
  EXPECT_EQ(CountNot(kWhite, 34, 34, 64, 43), 0) << "and nowhere below its band";
}

TEST_F(HeadlessRenderTest, ScreenshotIsAPngOfTheLastFrame) {
  SpriteAt(Solid(4, 4, {200, 100, 50, 255}), 1, 60);
  Step();
  auto path = dataDir() / "shot.png";
  ASSERT_TRUE(backend_->SaveScreenshot(path.string()));
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  ASSERT_NE(raw, nullptr);
  // Converted so that the four bytes of a pixel are red, green, blue and alpha in that order,
  // whatever layout the loader chose. Rows are stepped by pitch, as they may be padded.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_EQ(s->w, 64);
  // PNG rows run top-down: screen y 60 is row 3.
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + 3 * s->pitch + 2 * 4;
  EXPECT_EQ((Color32{p[0], p[1], p[2], p[3]}), (Color32{200, 100, 50, 255}));
  SDL_FreeSurface(s);
  // A folder that does not exist must give false and a log line, not an exception.
  EXPECT_FALSE(backend_->SaveScreenshot((dataDir() / "no/such/folder/shot.png").string()));
  EXPECT_TRUE(log().ContainsSubstring("Screenshot: cannot write"));
}

TEST_F(HeadlessRenderTest, DrawingOnDemandDrawsOnlyTheFrameThatIsRead) {
  backend_->SetDrawOnDemand(true);
  auto tex = Solid(4, 4, kWhite);
  SpriteAt(tex, 30, 30);
  Step(3);
  EXPECT_EQ(backend_->uploadedTexelsLastFrame(), 0) << "nothing drawn yet";
  // Changed before any pixel is read. The draw is put off until the first read, so that one draw
  // shows the red texel and uploads the whole 4 × 4 texture.
  tex->SetPixel32(0, 0, {255, 0, 0, 255});
  tex->Apply();
  Step();
  EXPECT_EQ(Pixel(30, 30), (Color32{255, 0, 0, 255})) << "the last frame, as it stood";
  EXPECT_EQ(Pixel(31, 30), kWhite);
  EXPECT_EQ(backend_->uploadedTexelsLastFrame(), 16) << "one draw, at the read";
  Step();
  EXPECT_EQ(backend_->uploadedTexelsLastFrame(), 0);
}

// The copies the headless screen makes itself: flips, smooth and point scaling, tint, blending and
// clipping, each against what it must show.
TEST_F(HeadlessRenderTest, ScaledFlippedAndTintedCopiesShowTheRightTexels) {
  // A 2 × 2 texture: bottom row red, green; top row blue, half-transparent white.
  auto tex = std::make_shared<Texture2D>(2, 2);
  // Texels run row by row from the bottom. Over the background the half-transparent one comes to
  // 132, 137, 142 in integer arithmetic.
  const std::vector<Color32> texels{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
  tex->SetPixels32(texels);
  tex->Apply();
  tex->filterMode = FilterMode::Point;
  auto* sr = SpriteAt(tex, 20, 20);
  // Each texel now covers 8 × 8 pixels: columns 20 to 27 show the left texel and 28 to 35 the
  // right one.
  sr->transform().SetLocalScale({8, 8, 1});  // 16 × 16 pixels from (20, 20)
  Step();
  EXPECT_EQ(Pixel(22, 22), (Color32{255, 0, 0, 255})) << "bottom-left texel at the bottom-left";
  EXPECT_EQ(Pixel(33, 22), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(Pixel(22, 33), (Color32{0, 0, 255, 255}));
  // Half-transparent white over the background: SDL's blend arithmetic.
  EXPECT_EQ(Pixel(33, 33),
            (Color32{static_cast<uint8_t>(128 + 127 * 10 / 255), static_cast<uint8_t>(128 + 127 * 20 / 255),
                     static_cast<uint8_t>(128 + 127 * 30 / 255), 255}));
  EXPECT_EQ(Pixel(19, 22), kBackground);
  EXPECT_EQ(Pixel(36, 22), kBackground);

  sr->flipX = true;
  sr->color = Color(0.5f, 1, 1, 1);
  Step();
  // Mirrored about its pivot, the bottom-left corner: it now spans 4..19.
  EXPECT_EQ(Pixel(6, 22), (Color32{0, 255, 0, 255})) << "mirrored";
  // Red has moved to columns 12 to 19, and half of 255 rounds to 128. The green texel holds no
  // red, so the tint leaves it as it was.
  EXPECT_EQ(Pixel(17, 22), (Color32{128, 0, 0, 255})) << "tinted red";
  EXPECT_EQ(Pixel(22, 22), kBackground);

  sr->flipX = false;
  sr->color = Color::White();
  tex->filterMode = FilterMode::Bilinear;
  Step();
  EXPECT_EQ(Pixel(20, 20), (Color32{255, 0, 0, 255})) << "a smooth copy keeps its corner texels";
  // Column 27 is the last of the red texel, so a point copy would give pure red here. Some green
  // shows that neighbouring texels are mixed.
  const Color32 middle = Pixel(27, 21);  // between red and green along the bottom row
  EXPECT_GT(middle.r, 0);
  EXPECT_GT(middle.g, 0);
}

TEST_F(HeadlessRenderTest, PointerAndWindowEventsReachTheEngine) {
  struct PauseLog : Component {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  auto* pauses = Create<PauseLog>("Pauses");
  // SDL_PushEvent copies the event into its queue, so the same variable can be filled again for
  // the next one.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  SDL_PushEvent(&e);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // SDL counts y from the top, so 20 becomes 64 - 20 = 44.
  EXPECT_EQ(Input::mousePosition(), (Vector3{10, 44, 0})) << "origin at the bottom-left";
  // SDL_Event is a union: clearing it keeps values of the last event from being read as fields of
  // the next kind.
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 12;
  e.button.y = 20;
  SDL_PushEvent(&e);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Touch: the first finger, in normalised coordinates.
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.75f;
  SDL_PushEvent(&e);
  e.tfinger.fingerId = 8;  // a second finger is ignored
  e.tfinger.x = 0.9f;
  SDL_PushEvent(&e);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // 0.25 * 64 = 16 across and (1 - 0.75) * 64 = 16 up. Had the second finger been followed, x
  // would be near 58.
  EXPECT_EQ(Input::mousePosition(), (Vector3{16, 16, 0}));
  // Minimise and restore pause and resume the game.
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&e);
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&e);
  Step();
  // Both window events are handled in one Step and in the order pushed, so the component sees
  // exactly one pause and then one resume.
  EXPECT_EQ(pauses->seen, (std::vector<bool>{true, false}));
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  Step();
  // Quitting shows up as a request that can be asked for; the test goes on running after it.
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(HeadlessRenderTest, NoCameraClearsToBlackAndTexturesMayOutliveTheBackend) {
  SceneObject::DestroyImmediate(&camera_->sceneObject());
  auto tex = Solid(2, 2, kWhite);
  SpriteAt(tex, 0, 0);
  Step();
  // Black rather than kBackground, because that colour belonged to the destroyed camera. The
  // sprite covers pixels 0 and 1, so it cannot hide this one.
  EXPECT_EQ(Pixel(5, 5), (Color32{0, 0, 0, 255}));
  // The backend goes before a texture it has drawn. The reset in TearDown then finds an empty
  // pointer, which does nothing.
  backend_.reset();
  tex->SetPixel32(0, 0, {});
  tex->Apply();
  Step();  // nothing attached: nothing drawn, nothing uploaded
  // The change is still waiting for upload, since no backend was there to take it.
  EXPECT_FALSE(tex->uploadRect().Empty());
  tex.reset();
}

}  // namespace
}  // namespace engine
