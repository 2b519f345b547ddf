// The painter component in a headless scene: an orthographic main camera looking at textured
// quads, the pointer pressed, moved and released over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/masking/Level2Loadingbaranim.h"
#include "game/masking/Loadingbaranim.h"
#include "game/masking/Loadingbaranim1.h"
#include "game/masking/Masking.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

constexpr int kSide = 64;       // texels of the test textures
// The 6 pixels follow from the fixture's camera: a half height of 5 shows 10 units over 960
// pixels, so 96 pixels per unit, divided by 16 texels.
constexpr float kQuadSize = 4;  // world units: 16 texels per unit, 6 screen pixels per texel

std::shared_ptr<Texture2D> SolidTexture(int w, int h, Color32 c) {
  auto t = std::make_shared<Texture2D>(w, h);
  std::vector<Color32> px(static_cast<size_t>(w) * h, c);
  t->SetPixels32(px);
  t->Apply();
  return t;
}

// Counts texels whose alpha is exactly 0; a half-transparent texel does not count. The index
// starts at 3, the first alpha byte, and moves one texel at a time.
int ZeroAlphas(const Masking& m) {
  int z = 0;
  for (size_t i = 3; i < m.pixels().size(); i += 4) z += m.pixels()[i] == 0;
  return z;
}

uint8_t AlphaAt(const Masking& m, int x, int y) {
  // For (10, 20) in a 64-wide texture the index is (20 * 64 + 10) * 4 + 3 = 5163.
  return m.pixels()[(static_cast<size_t>(y) * m.texWidth() + x) * 4 + 3];
}

// A scene-side receiver of the percentage.
class PercentSink : public Component {
  // Take has to be listed here because the wired-call test looks it up by name through the type's
  // registered methods.
  GLOSSMEND_DECLARE(PercentSink) { GLOSSMEND_MEMBERS(Take); }

 public:
  std::vector<float> got;
  void Take(float p) { got.push_back(p); }
};

GLOSSMEND_DEFINE(PercentSink);

}  // namespace

// Gives each test a main camera and an event system, but no painter: a test makes its own and
// chooses what is set before set-up runs. Pointer calls only change the input state, so each one
// needs a Step before its effect can be checked.
class PainterTest : public test::EngineTest {
 protected:
  void SetUp() override {
    SceneObject* camObj = CreateObject("Main Camera");
    // The painter looks for the main camera during set-up and logs an error when there is none.
    camObj->tag = "MainCamera";
    // Looking along +z from here, a quad at z = -1 is nearer than one at z = 0; the test with two
    // painters relies on that.
    camObj->transform().SetPosition({0, 0, -10});
    cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    events = Create<EventSystem>("EventSystem");
  }

  // A quad showing `texture` with a painter on it; set up (as ChangeSprites does) unless told not to.
  Masking* MakePainter(const std::string& name, std::shared_ptr<Texture2D> texture, Vector3 position = {},
                       bool awake = true, std::function<void(Masking&)> configure = {}) {
    SceneObject* obj = CreateObject(name);
    obj->transform().SetPosition(position);
    auto* filter = obj->AddComponent<MeshFilter>();
    filter->mesh = Mesh::CreateQuad(kQuadSize, kQuadSize);
    auto* renderer = obj->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = std::make_shared<Material>("Unlit/Transparent");
    // With a null texture the material keeps none, which is how the test of an empty painter gets
    // its case.
    if (texture) renderer->sharedMaterial->SetMainTexture(texture);
    obj->AddComponent<MeshCollider>();
    auto* m = obj->AddComponent<Masking>();
    // Runs before _Awake, because set-up reads, checks and clamps these fields; values such as the
    // alpha start or the brush list would come too late afterwards.
    if (configure) configure(*m);
    if (awake) m->_Awake();
    return m;
  }
  Masking* MakePainter(const std::string& name, Color32 colour = {200, 150, 100, 255}) {
    return MakePainter(name, SolidTexture(kSide, kSide, colour));
  }

  // Screen point over the centre of texel (x, y) of a painter's quad.
  Vector2 ScreenOf(const Masking& m, float x, float y) const {
    // The mesh itself is kQuadSize wide here, so local coordinates run from -2 to 2. Texel 48 of
    // 64 gives 48.5 / 64 * 4 - 2 = 1.03125.
    Vector3 local{(x + 0.5f) / m.texWidth() * kQuadSize - kQuadSize / 2,
                  (y + 0.5f) / m.texHeight() * kQuadSize - kQuadSize / 2, 0};
    return cam->WorldToScreenPoint(m.transform().TransformPoint(local)).XY();
  }
  // The quad covers about x 78 to 462 and y 288 to 672 on the 540 x 960 screen, so this corner
  // point misses it.
  Vector2 OffCanvas() const { return {5, 5}; }

  // Starts a fresh list of reports. Call it once per painter, since a second call adds a second
  // listener and every report would be stored twice.
  void Listen(Masking& m) {
    reports.clear();
    m.OnPixelsChange.AddListener([this](float p) { reports.push_back(p); });
  }
  // Plays one whole stroke: press on the first texel, one move per further texel, then release,
  // each in its own frame. The list must hold at least one texel. A single texel gives a press and
  // release without a line.
  void Stroke(Masking& m, std::vector<std::pair<int, int>> texels) {
    PressPointer(ScreenOf(m, texels[0].first, texels[0].second));
    Step();
    for (size_t i = 1; i < texels.size(); ++i) {
      MovePointer(ScreenOf(m, texels[i].first, texels[i].second));
      Step();
    }
    ReleasePointer();
    Step();
  }

  Camera* cam = nullptr;
  EventSystem* events = nullptr;
  std::vector<float> reports;
};

TEST_F(PainterTest, SetUpCopiesTheTextureAndShowsItsOwnCopy) {
  auto source = SolidTexture(kSide, 32, {10, 20, 30, 255});
  // One transparent texel in the source shows that alpha is copied texel by texel; it is the
  // single zero counted at the end.
  source->SetPixel32(3, 4, {1, 2, 3, 0});
  Masking* m = MakePainter("Dirt", source);
  EXPECT_EQ(Masking::instance.Get(), m);
  EXPECT_EQ(m->texWidth(), kSide);
  EXPECT_EQ(m->texHeight(), 32);
  // Counted in bytes, not texels: 64 * 32 * 4 = 8192.
  EXPECT_EQ(m->pixelsLength(), kSide * 32 * 4);
  EXPECT_TRUE(m->usingClearingImage());
  auto raw = source->GetRawTextureData();
  EXPECT_EQ(m->pixels(), std::vector<uint8_t>(raw.begin(), raw.end()));
  EXPECT_EQ(m->clearPixels(), m->pixels());
  ASSERT_TRUE(m->drawingTexture());
  // Painting goes to a separate texture, so the source, which other materials may share, keeps its
  // pixels.
  EXPECT_NE(m->drawingTexture(), source);
  EXPECT_EQ(m->GetComponent<MeshRenderer>()->material()->mainTexture(), m->drawingTexture());
  EXPECT_EQ(m->drawingTexture()->filterMode, FilterMode::Point);
  EXPECT_EQ(m->drawingTexture()->wrapMode, TextureWrapMode::Clamp);
  auto shown = m->drawingTexture()->GetRawTextureData();
  EXPECT_EQ(std::vector<uint8_t>(shown.begin(), shown.end()), m->pixels());
  EXPECT_EQ(ZeroAlphas(*m), 1);
}

TEST_F(PainterTest, InertUntilSetUp) {
  Masking* m = MakePainter("Idle", SolidTexture(kSide, kSide, {1, 1, 1, 255}), {}, false);
  Listen(*m);
  PressPointer(ScreenOf(*m, 10, 10));
  Step();
  ReleasePointer();
  Step();
  // A painter that has been set up reports on every release, even one that painted nothing, so an
  // empty list proves this one ignored the input.
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(m->drawingTexture());
}

TEST_F(PainterTest, SetUpActivatesItsObjectAndTheLastSetUpIsTheInstance) {
  Masking* first = MakePainter("First");
  Masking* second = MakePainter("Second", SolidTexture(8, 8, {1, 1, 1, 255}), {}, false);
  // Set-up must work on an inactive object and switch it on itself.
  second->sceneObject().SetActive(false);
  second->_Awake();
  EXPECT_TRUE(second->sceneObject().activeSelf());
  EXPECT_EQ(Masking::instance.Get(), second);
  // Repeating the set-up of an older painter makes it the instance again: the latest call counts,
  // not the order of creation.
  first->_Awake();
  EXPECT_EQ(Masking::instance.Get(), first);
}

TEST_F(PainterTest, SetUpChecksAreLogged) {
  struct Case {
    const char* what;
    std::function<void(Masking&)> configure;
    LogLevel level;
    std::string line;
  };
  // Each case spoils one setting before set-up and expects exactly one line at its level. Set-up
  // carries on after each of them, including the one logged as an error.
  const std::vector<Case> cases = {
      {"brush mode without brushes", [](Masking& m) { m.drawMode = Masking::EarsingMode::CustomBrush; },
       LogLevel::Warning, "CustomBrushes is enabled, but no custombrushes assigned to array, disabling customBrushes"},
      {"empty layer mask", [](Masking& m) { m.paintLayerMask = 0; }, LogLevel::Warning,
       "paintLayerMask is set to 'nothing', assign same layer where the drawing canvas is"},
      {"shader without the texture",
       [](Masking& m) { m.GetComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Unlit/Color"); },
       LogLevel::Error, "Fatal error: Current shader doesn't have a property: '_MainTex'"},
  };
  for (const Case& c : cases) {
    // Drops the lines of the previous case, as the comparison below is with the full list of
    // messages.
    log().Clear();
    Masking* m = MakePainter(c.what, SolidTexture(8, 8, {1, 1, 1, 255}), {}, true, c.configure);
    EXPECT_EQ(log().Messages(c.level), std::vector<std::string>{c.line}) << c.what;
    // Only the first case changes the mode, and there this proves the fall-back; the other two
    // start in Default.
    EXPECT_EQ(m->drawMode, Masking::EarsingMode::Default) << c.what;
  }
}

TEST_F(PainterTest, SetUpWithoutCameraColliderOrEventSystemIsLoggedAndGoesOn) {
  // cam and events point to destroyed components from here on, so this test must not call ScreenOf
  // and presses at a plain screen point instead.
  SceneObject::DestroyImmediate(&cam->sceneObject());
  SceneObject::DestroyImmediate(&events->sceneObject());
  SceneObject* obj = CreateObject("Bare");
  obj->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>();
  obj->GetComponent<MeshRenderer>()->sharedMaterial->SetMainTexture(SolidTexture(8, 8, {1, 1, 1, 255}));
  Masking* m = obj->AddComponent<Masking>();
  // The test never adds a MeshFilter; adding the painter brings it in.
  ASSERT_TRUE(obj->GetComponent<MeshFilter>()) << "required beside the painter";
  m->_Awake();
  EXPECT_EQ(log().Messages(LogLevel::Error).size(), 2u);    // no main camera, no mesh collider
  EXPECT_EQ(log().Messages(LogLevel::Warning).size(), 2u);  // no event system, no mesh
  EXPECT_TRUE(EventSystem::current()) << "one was created";
  EXPECT_EQ(m->texWidth(), 8);
  PressPointer({100, 100});
  Step();
  ReleasePointer();
  Step();
  // Without a camera or collider the pointer cannot be mapped to a texel, so the press leaves the
  // copied pixels alone.
  EXPECT_EQ(ZeroAlphas(*m), 0);
}

TEST_F(PainterTest, WithoutATextureThereIsNothingToPaintAndTheShareIsZero) {
  Masking* m = MakePainter("Empty", nullptr);
  EXPECT_TRUE(log().Contains("Masking on 'Empty' has no texture to paint on"));
  EXPECT_FALSE(m->drawingTexture()) << "no zero-size texture";
  EXPECT_EQ(m->pixelsLength(), 0);
  Listen(*m);
  PressPointer({270, 480});  // over the quad
  Step();
  ReleasePointer();
  Step();
  // With zero texels the share would be 0 / 0; the release must report a plain 0 instead.
  EXPECT_EQ(reports, std::vector<float>{0.0f});
  // From here on each public operation is called with no buffer behind it and must simply return.
  m->DrawCircle(0, 0);
  m->DrawPoint(0, 0);
  m->DrawPoint(3);
  m->ClearImageWithAlphaZero();
  m->ClearImageWithImage();
  EXPECT_EQ(m->PixelToWorld(1, 1), Vector3::Zero());
}

TEST_F(PainterTest, PressMoveReleaseErasesAndReportsTheShareOnEveryRelease) {
  Masking* m = MakePainter("Dirt");
  m->SetBrushSize(3);
  Listen(*m);
  Stroke(*m, {{20, 20}});
  EXPECT_EQ(AlphaAt(*m, 20, 20), 0);
  EXPECT_EQ(AlphaAt(*m, 23, 20), 255) << "dx runs to size - 1 only";
  // The offsets run from -3 to 2 on both axes and keep dx * dx + dy * dy <= 9. Column by column
  // that is 1 + 5 + 5 + 6 + 5 + 5 = 27.
  EXPECT_EQ(ZeroAlphas(*m), 27);
  const float T = kSide * kSide;
  ASSERT_EQ(reports.size(), 1u);
  // The share is of texels that still show: 4069 of 4096, about 99.34. The comparison is exact, so
  // the expected value must be computed in floats in the same order.
  EXPECT_EQ(reports[0], (T - 27) / T * 100.0f);
  // A release with nothing painted still reports.
  PressPointer(OffCanvas());
  Step();
  ReleasePointer();
  Step();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1], reports[0]);
}

TEST_F(PainterTest, SceneWiredCallsReceiveThePercentageToo) {
  auto* sink = Create<PercentSink>("Sink");
  Masking* m = MakePainter("Dirt");
  m->SetBrushSize(1);
  PersistentCall call;
  call.target = sink;
  call.methodName = "Take";
  call.method = TypeOf<PercentSink>().FindMethod("Take");
  // A dynamic call passes on the event's own argument, here the percentage, rather than a value
  // stored with the call.
  call.dynamic = true;
  m->OnPixelsChange.persistentCalls().push_back(call);
  Stroke(*m, {{10, 10}});
  const float T = kSide * kSide;
  // A brush of size 1 stamps three texels: the centre, the one at dx = -1 and the one at dy = -1.
  EXPECT_EQ(sink->got, std::vector<float>{(T - 3) / T * 100.0f});
}

// The release stops what the press started (the bars switch themselves off on a release): with
// the pointer up no bar creeps, whichever bars the level has.
TEST_F(PainterTest, APressStartsTheBarsThatExistAndItsReleaseStopsThem) {
  auto* bar = Create<Loadingbaranim>("Bar");
  // Loadingbaranim1 is left out on purpose: its Instance is empty and the press has to skip it.
  auto* bar2 = Create<Level2Loadingbaranim>("Bar2");
  // Lets the bars start before the press. Loadingbaranim clears its flag on start, so a flag
  // raised earlier would be lost.
  Step();
  Masking* m = MakePainter("Dirt");
  PressPointer(ScreenOf(*m, 5, 5));
  Step();
  EXPECT_TRUE(bar->checkbarvalue);
  EXPECT_TRUE(bar2->checkbarvalue);
  const auto info = log().Messages(LogLevel::Info);
  // The painter logs "True" once for each bar it switches on, so two lines mean two bars; other
  // info lines do not disturb the count.
  EXPECT_EQ(std::count(info.begin(), info.end(), "True"), 2);
  ReleasePointer();
  Step();
  EXPECT_FALSE(bar->checkbarvalue);
  EXPECT_FALSE(bar2->checkbarvalue);
  // A press that misses the canvas starts nothing.
  PressPointer(OffCanvas());
  Step();
  EXPECT_FALSE(bar->checkbarvalue);
}

TEST_F(PainterTest, UiBlocksPaintingAndBarsButNotTheReleaseReport) {
  SceneObject* canvas = CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* button = CreateObject("Button", &canvas->transform());
  // Stretched over the canvas, the button lies under the pointer wherever the stroke goes.
  button->AddComponent<RectTransform>()->Stretch();
  button->AddComponent<Image>();
  auto* bar = Create<Loadingbaranim1>("Bar");
  Step();
  Masking* m = MakePainter("Dirt");
  Listen(*m);
  Stroke(*m, {{10, 10}, {30, 30}});
  EXPECT_EQ(ZeroAlphas(*m), 0);
  EXPECT_FALSE(bar->checkbarvalue);
  // Blocked by UI, the stroke changes nothing, yet its release still reports the full share.
  EXPECT_EQ(reports, std::vector<float>{100.0f});

  // A selected element blocks too, for as long as it stays selected.
  button->SetActive(false);
  // Hiding the button frees the pointer, which shows that the block came from the element under
  // it.
  PressPointer(ScreenOf(*m, 10, 10));
  Step();
  const int afterPress = ZeroAlphas(*m);
  EXPECT_GT(afterPress, 0);
  // The button is still inactive and the pointer is over no UI, so only the selection can stop the
  // stroke that is under way.
  events->SetSelectedGameObject(button);
  MovePointer(ScreenOf(*m, 50, 50));
  Step();
  EXPECT_EQ(ZeroAlphas(*m), afterPress);
}

TEST_F(PainterTest, StrokeFillsTheGapButNeverAcrossAMissOrBetweenStrokes) {
  Masking* m = MakePainter("Dirt");
  m->SetBrushSize(1);  // one texel wide, a stamp on every point of a line
  PressPointer(ScreenOf(*m, 5, 5));
  Step();
  MovePointer(ScreenOf(*m, 40, 5));
  Step();
  // Two frames supply only the end points (5, 5) and (40, 5); every texel between them comes from
  // the line.
  for (int x = 5; x <= 40; ++x) EXPECT_EQ(AlphaAt(*m, x, 5), 0) << x;
  // Off the canvas and back on: no line across the gap.
  MovePointer(OffCanvas());
  Step();
  EXPECT_TRUE(m->wentOutside());
  MovePointer(ScreenOf(*m, 40, 30));
  Step();
  EXPECT_FALSE(m->wentOutside());
  EXPECT_EQ(AlphaAt(*m, 40, 30), 0);
  // A line from (40, 5) to (40, 30) would run through this texel.
  EXPECT_EQ(AlphaAt(*m, 40, 17), 255);
  // A second stroke never joins the first.
  ReleasePointer();
  Step();
  PressPointer(ScreenOf(*m, 5, 40));
  Step();
  EXPECT_EQ(AlphaAt(*m, 5, 40), 0);
  // A line joining (40, 30) to (5, 40) would pass y = 35.1 at x = 22 and y = 35.7 at x = 20, so
  // these two texels would be hit if the strokes were connected.
  EXPECT_EQ(AlphaAt(*m, 22, 35), 255);
  EXPECT_EQ(AlphaAt(*m, 20, 36), 255);
}

TEST_F(PainterTest, LineStampsFollowTheBrushSpacing) {
  // Default size 24: a stamp on every 7th point; a move of 60 texels along a row.
  Masking* m = MakePainter("Dirt", SolidTexture(200, 100, {9, 9, 9, 255}));
  m->SetPaintColor(0);
  PressPointer(ScreenOf(*m, 20, 50));
  Step();
  MovePointer(ScreenOf(*m, 80, 50));
  Step();
  // Reference: stamps at both ends, and along the line at x = 26, 33, ..., 75.
  masking::MaskBuffer ref;
  // The reference is built with the same buffer and brush code as the painter, so this test fixes
  // where the stamps fall, not their shape.
  ref.Allocate(200, 100);
  ref.Fill({9, 9, 9, 255});
  const masking::CircleBrush brush(24);
  ref.StampCircle(20, 50, brush, 0);
  ref.StampCircle(80, 50, brush, 0);
  // The spacing is 24 >> 2 = 6 points skipped before each stamp. Counting x = 20 as the first
  // point, the seventh is 26; the last that fits is 75, as 82 lies beyond the end at 80.
  for (int x = 26; x <= 80; x += 7) ref.StampCircle(x, 50, brush, 0);
  // Comparing whole buffers catches a stamp too many as well as one too few.
  EXPECT_EQ(m->pixels(), ref.pixels());
}

// The line between two frames' points is walked only when the pointer moved further than the
// brush size: a move of exactly the size leaves the two end stamps alone.
TEST_F(PainterTest, ALineIsWalkedOnlyForAMoveBeyondTheBrushSize) {
  struct Case {
    int move;
    bool walked;
  };
  // On a 64-texel quad the centres of these texels come back from the ray cast exactly.
  for (const Case c : {Case{12, false}, Case{24, false}, Case{25, true}}) {
    Masking* m = MakePainter("Dirt" + std::to_string(c.move));
    m->SetPaintColor(0);  // default brush size 24
    PressPointer(ScreenOf(*m, 20, 8));
    Step();
    // A rounding error of any size would push a move of 24 over or under the limit, so the test
    // first makes sure that the hit position is exact.
    ASSERT_EQ(m->pixelUV(), Vector2(20.5f, 8.5f)) << "the boundary needs exact texel positions";
    MovePointer(ScreenOf(*m, static_cast<float>(20 + c.move), 8));
    Step();
    ASSERT_EQ(m->pixelUV(), Vector2(20.5f + static_cast<float>(c.move), 8.5f));
    masking::MaskBuffer ref;
    ref.Allocate(kSide, kSide);
    // Has to match the default colour of MakePainter, because colour bytes are compared too.
    ref.Fill({200, 150, 100, 255});
    const masking::CircleBrush brush(24);
    ref.StampCircle(20, 8, brush, 0);
    // Both end stamps are expected in each case; the walk only adds stamps between them.
    ref.StampCircle(20 + c.move, 8, brush, 0);
    if (c.walked)
      masking::WalkLine(20, 8, 20 + c.move, 8, 24 >> 2, [&](int x, int y) { ref.StampCircle(x, y, brush, 0); });
    EXPECT_TRUE(m->pixels() == ref.pixels()) << "a move of " << c.move << (c.walked ? " walks" : " does not walk");
    ReleasePointer();
    Step();
    // The next painter is made at the same position, so this one has to go or its collider would
    // share the same ray.
    SceneObject::DestroyImmediate(&m->sceneObject());
  }
}

TEST_F(PainterTest, AnotherPaintersColliderInFrontIsAMiss) {
  Masking* back = MakePainter("Back", SolidTexture(kSide, kSide, {1, 1, 1, 255}), {0, 0, 0});
  // The camera is orthographic, so a shift in z alone keeps every texel at the same screen point:
  // texel (10, 10) of the back quad lies behind texel (10, 10) of the front one.
  Masking* front = MakePainter("Front", SolidTexture(kSide, kSide, {2, 2, 2, 255}), {0, 0, -1});
  back->SetBrushSize(2);
  front->SetBrushSize(2);
  Stroke(*back, {{10, 10}});
  // Both painters see the same press, but only the one whose own collider is hit first paints.
  // Size 2 stamps 1 + 3 + 4 + 3 = 11 texels.
  EXPECT_EQ(ZeroAlphas(*front), 11);
  EXPECT_EQ(ZeroAlphas(*back), 0);
  EXPECT_TRUE(back->wentOutside());
}

TEST_F(PainterTest, FollowedObjectPlacesTheBrush) {
  SceneObject* tool = CreateObject("Tool");
  Masking* m = MakePainter("Dirt", SolidTexture(kSide, kSide, {1, 1, 1, 255}), {}, true, [&](Masking& p) {
    p.isFollowObject = true;
    p.objectToFollow = tool;
  });
  m->SetBrushSize(1);
  // The tool over texel (48, 16): the world point of that texel's centre.
  tool->transform().SetPosition({(48.5f / kSide - 0.5f) * kQuadSize, (16.5f / kSide - 0.5f) * kQuadSize, -2});
  Step();
  EXPECT_EQ(ZeroAlphas(*m), 0) << "painting still needs the pointer held";
  PressPointer(ScreenOf(*m, 5, 5));
  Step();
  EXPECT_EQ(AlphaAt(*m, 48, 16), 0);
  // The pointer only switches painting on here; its own position is not painted.
  EXPECT_EQ(AlphaAt(*m, 5, 5), 255);
}

TEST_F(PainterTest, RevealStartsAtZeroAndEndsAtAHundred) {
  Masking* m = MakePainter("Paint", SolidTexture(kSide, kSide, {5, 6, 7, 255}), {}, true, [](Masking& p) {
    p.isInitialAlphaZero = true;
    p.paintAlphaValue = 255;
    // Clamped during set-up. Even at 999 the brush reaches past every corner of the 64-texel quad,
    // so the single press at (30, 30) below reveals the whole image.
    p.brushSize = 5000;  // kept at 999
  });
  EXPECT_EQ(m->brushSize, 999);
  EXPECT_EQ(ZeroAlphas(*m), kSide * kSide);
  // Set-up zeroes only the alpha bytes; the colours must survive so that revealing can show them.
  EXPECT_EQ(m->pixels()[0], 5) << "colours are kept";
  Listen(*m);
  PressPointer(OffCanvas());
  Step();
  ReleasePointer();
  Step();
  Stroke(*m, {{30, 30}});
  // The first release comes after a miss and reports 0, the second after the one stamp that covers
  // everything.
  EXPECT_EQ(reports, (std::vector<float>{0.0f, 100.0f}));
}

TEST_F(PainterTest, RevealRestoresTheSourceAlphaNotOpaque) {
  auto source = SolidTexture(kSide, kSide, {5, 6, 7, 128});
  // Row 20 is transparent in the source itself, the rest is half transparent, so copying the paint
  // value of 255 would show up in both places.
  for (int x = 0; x < kSide; ++x) source->SetPixel32(x, 20, {5, 6, 7, 0});
  Masking* m = MakePainter("Paint", source, {}, true, [](Masking& p) {
    p.isInitialAlphaZero = true;
    p.paintAlphaValue = 255;
    p.brushSize = 10;
  });
  Stroke(*m, {{20, 20}});
  // This texel is the brush centre and was painted; it stays at 0 because that is its source
  // alpha.
  EXPECT_EQ(AlphaAt(*m, 20, 20), 0);
  EXPECT_EQ(AlphaAt(*m, 20, 21), 128);
}

TEST_F(PainterTest, BrushImageModeStampsTheSelectedBrush) {
  auto brush = SolidTexture(4, 2, {255, 255, 255, 255});
  Masking* m = MakePainter("Polish", SolidTexture(kSide, kSide, {1, 1, 1, 255}), {}, true, [&](Masking& p) {
    p.drawMode = Masking::EarsingMode::CustomBrush;
    p.customBrushes = {SolidTexture(1, 1, {0, 0, 0, 255}), brush};
    p.selectedBrush = 1;
  });
  // Brush 0 is 1 texel wide, so a width of 4 proves that selectedBrush was followed.
  EXPECT_EQ(m->customBrushWidth(), 4);
  Stroke(*m, {{10, 10}});
  EXPECT_EQ(ZeroAlphas(*m), 8);
  // The block begins two texels below the pressed one on both axes: columns 8 to 11 and rows 8 and
  // 9, so the pressed row 10 is not part of it.
  for (int x = 8; x < 12; ++x)
    for (int y = 8; y < 10; ++y) EXPECT_EQ(AlphaAt(*m, x, y), 0);
}

TEST_F(PainterTest, BrushIndexOutOfRangeOrOversizeBrushNeverWritesOutside) {
  Masking* m = MakePainter("Polish", SolidTexture(kSide, kSide, {1, 1, 1, 255}), {}, true, [&](Masking& p) {
    p.drawMode = Masking::EarsingMode::CustomBrush;
    p.customBrushes = {SolidTexture(4, 4, {0, 0, 0, 255})};
    p.selectedBrush = 3;
  });
  EXPECT_TRUE(log().Contains("selectedBrush 3 is out of range of customBrushes (1): no brush image"));
  Stroke(*m, {{10, 10}});
  // Without a brush image the stroke still runs but leaves every texel as it was.
  EXPECT_EQ(ZeroAlphas(*m), 0);

  m->customBrushes = {SolidTexture(100, 80, {0, 0, 0, 255})};
  m->selectedBrush = 0;
  // Set-up has already read the brush, so new values in customBrushes and selectedBrush take
  // effect only after this call.
  m->ReadCurrentCustomBrush();
  EXPECT_TRUE(log().ContainsSubstring("does not fit the 64 x 64 texture: it is clipped"));
  Stroke(*m, {{10, 10}});
  // 64 * 63 = 4032 texels are erased and row 0 is left.
  EXPECT_EQ(ZeroAlphas(*m), kSide * (kSide - 1)) << "everything but row 0";
}

TEST_F(PainterTest, UploadsOnlyTheChangedRectangle) {
  Masking* m = MakePainter("Dirt");
  m->SetBrushSize(3);
  // Discards the rectangle left over from set-up, which would otherwise be merged into the one
  // under test.
  m->drawingTexture()->TakeUploadRect();
  PressPointer(ScreenOf(*m, 10, 20));
  Step();
  // Starts at 10 - 3 and 20 - 3 and is 6 texels on each side, the span of offsets -3 to 2.
  EXPECT_EQ(m->drawingTexture()->TakeUploadRect(), (RectInt{7, 17, 6, 6}));
  auto shown = m->drawingTexture()->GetRawTextureData();
  EXPECT_EQ(std::vector<uint8_t>(shown.begin(), shown.end()), m->pixels());
  // Held still: the frame uploads nothing new.
  const uint64_t applies = m->drawingTexture()->applyCount();
  Step();
  EXPECT_EQ(m->drawingTexture()->applyCount(), applies);
}

TEST_F(PainterTest, OnScreenTheStrokeShowsAndOnlyItsTexelsGoUp) {
  auto backend = SdlBackend::Create({.headless = true, .width = 540, .height = 960});
  backend->Attach();
  // Blue differs from the dirt colour, so an erased texel can be told apart on the screen.
  cam->backgroundColor = Color32{0, 0, 255, 255};
  Masking* m = MakePainter("Dirt", SolidTexture(kSide, kSide, {200, 150, 100, 255}));
  m->SetBrushSize(3);
  Step();
  EXPECT_EQ(backend->uploadedTexelsLastFrame(), kSide * kSide) << "first draw sends the whole texture";
  const Vector2 at = ScreenOf(*m, 10, 20);
  EXPECT_EQ(backend->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y)), (Color32{200, 150, 100, 255}));
  PressPointer(at);
  Step();
  // The upload is the 6 x 6 rectangle around the stamp, not just the 27 texels that changed in it.
  EXPECT_EQ(backend->uploadedTexelsLastFrame(), 36);
  EXPECT_EQ(backend->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y)), (Color32{0, 0, 255, 255}))
      << "the dirt is gone under the pointer";
  Step();
  EXPECT_EQ(backend->uploadedTexelsLastFrame(), 0) << "held still: nothing changes, nothing goes up";
}

TEST_F(PainterTest, WithoutRealTimeUploadsWaitForTheInterval) {
  Masking* m = MakePainter("Dirt", SolidTexture(kSide, kSide, {1, 1, 1, 255}), {}, true, [](Masking& p) {
    p.realTimeTexUpdate = false;
    p.textureUpdateSpeed = 0.1f;
  });
  m->SetBrushSize(1);
  Texture2D& tex = *m->drawingTexture();
  std::vector<float> uploadTimes;
  uint64_t applies = tex.applyCount();
  // Pressed at the left edge; the loop then moves 2 texels per frame, up to x = 60, so there is
  // something new to upload in every frame.
  PressPointer(ScreenOf(*m, 0, 30));
  for (int frame = 1; frame <= 30; ++frame) {
    Step();
    // The count rises with each Apply, so comparing it frame by frame records when an upload took
    // place.
    if (tex.applyCount() != applies) uploadTimes.push_back(Time::time());
    applies = tex.applyCount();
    MovePointer(ScreenOf(*m, frame * 2, 30));
  }
  ASSERT_GE(uploadTimes.size(), 4u);
  // The small allowance absorbs float rounding in the difference of two times.
  for (size_t i = 1; i < uploadTimes.size(); ++i) EXPECT_GT(uploadTimes[i] - uploadTimes[i - 1], 0.1f - 1e-4f);
  // The last change goes up at the next allowed time although nothing moves any more.
  ReleasePointer();
  Step();
  // Longer than the interval of 0.1, so whatever was held back must have gone up by now.
  AdvanceSeconds(0.2);
  auto shown = tex.GetRawTextureData();
  EXPECT_EQ(std::vector<uint8_t>(shown.begin(), shown.end()), m->pixels());
  EXPECT_FALSE(m->textureNeedsUpdate());
}

TEST_F(PainterTest, StopAndDisableEndPainting) {
  Masking* m = MakePainter("Dirt");
  Listen(*m);
  m->stop = true;
  Stroke(*m, {{10, 10}});
  EXPECT_EQ(ZeroAlphas(*m), 0);
  // Stopping also silences the report on release, unlike a miss or a UI block.
  EXPECT_TRUE(reports.empty());
  m->stop = false;
  m->SetEnabled(false);
  Stroke(*m, {{10, 10}});
  EXPECT_EQ(ZeroAlphas(*m), 0);
}

TEST_F(PainterTest, SettingUpAgainStartsFromTheNewTexture) {
  Masking* m = MakePainter("Dirt", SolidTexture(kSide, kSide, {1, 1, 1, 255}), {}, true,
                           [](Masking& p) { p.isInitialAlphaZero = false; });
  Stroke(*m, {{10, 10}});
  ASSERT_GT(ZeroAlphas(*m), 0);
  // Holding on to the old texture keeps its address from being reused, so the inequality below
  // really means a new object.
  auto old = m->drawingTexture();
  auto next = SolidTexture(16, 8, {7, 7, 7, 255});
  // The material shows the painter's own copy by now; the new source replaces it there because
  // that is where set-up reads from.
  m->GetComponent<MeshRenderer>()->material()->SetMainTexture(next);
  m->isInitialAlphaZero = true;
  m->_Awake();
  EXPECT_EQ(m->texWidth(), 16);
  EXPECT_NE(m->drawingTexture(), old);
  // The changed alpha flag is read again as well: all 128 texels of the new 16 x 8 texture start
  // transparent.
  EXPECT_EQ(ZeroAlphas(*m), 16 * 8);
  EXPECT_EQ(m->clearPixels()[0], 7);
}

TEST_F(PainterTest, PublicDrawingOperations) {
  Masking* m = MakePainter("Dirt");
  m->SetBrushSize(2);
  m->SetPaintColor(300);
  // Values above the byte range are clamped, not wrapped: 300 becomes 255, not 44.
  EXPECT_EQ(m->paintAlphaValue, 255);
  m->SetPaintColor(0);
  m->DrawCircle(32, 32);
  EXPECT_EQ(ZeroAlphas(*m), 11);
  m->DrawPoint(-1, 70);
  // The form with one argument takes a byte index. This one is far past the end, and the next, 64
  // * 64 * 4 = 16384, is the first index past it.
  m->DrawPoint(1 << 30);
  m->DrawPoint(kSide * kSide * 4);
  m->DrawPoint(1);  // not a texel's first byte
  EXPECT_EQ(ZeroAlphas(*m), 11);
  // Byte 4 begins the second texel, (1, 0).
  m->DrawPoint(4);
  EXPECT_EQ(AlphaAt(*m, 1, 0), 0);
  // The fractions are dropped, giving a line from (0, 60) to (3, 60).
  m->DrawLine(Vector2{0.9f, 60.7f}, Vector2{3.2f, 60.1f});
  EXPECT_EQ(AlphaAt(*m, 0, 60), 0);
  EXPECT_EQ(AlphaAt(*m, 3, 60), 0);
  // Brings back the pixels kept at set-up, which undoes the circle, the point and the line
  // together.
  m->ClearImage();
  EXPECT_EQ(ZeroAlphas(*m), 0);
  // 32 / 64 * 4 - 2 = 0 and 48 / 64 * 4 - 2 = 1: the result is the texel's corner, without the
  // half texel that ScreenOf adds.
  EXPECT_EQ(m->PixelToWorld(32, 48), (Vector3{0, 1, 0}));
}
