// The painter's fixture scene: a dirt layer to erase over a painted panel, a panel whose paint
// is brushed in, and the three task bars, played with the pointer on a headless screen.
#include <gtest/gtest.h>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/masking/Level2Loadingbaranim.h"
#include "game/masking/Loadingbaranim.h"
#include "game/masking/Loadingbaranim1.h"
#include "game/masking/Masking.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Loads the demo scene for every test and looks up its two painters by object name. Tests place
// the pointer by texel, step frames, then check the painter's own pixel buffer as well as the
// rendered screen, so a stroke that changes the buffer but never reaches the display still fails.
class MaskingDemoSceneTest : public test::EngineTest {
 protected:
  void SetUp() override {
    backend = SdlBackend::Create({.headless = true, .width = 540, .height = 960});
    backend->Attach();
    engine().sceneManager().LoadSceneFileNow("scenes/masking_demo.json");
    Step(2);  // the starter's tween sets both painters up
    dirt = SceneObject::Find("Dirt")->GetComponent<Masking>();
    paint = SceneObject::Find("Paint")->GetComponent<Masking>();
  }
  void TearDown() override {
    // The base tears down first, while the backend still exists; the asset cache is emptied last,
    // so the next test loads its scene assets afresh.
    EngineTest::TearDown();
    backend.reset();
    Assets::ClearCache();
  }
  // Screen point of texel (x, y) of a painter's quad.
  Vector2 ScreenOf(const Masking& m, int x, int y) const {
    // The quad's local space runs from -0.5 to 0.5 and its size comes from the transform. The
    // added 0.5 aims at the texel's centre: x = 128 of 256 gives 128.5 / 256 - 0.5, about 0.002.
    Vector3 local{(x + 0.5f) / m.texWidth() - 0.5f, (y + 0.5f) / m.texHeight() - 0.5f, 0};
    return Camera::main()->WorldToScreenPoint(m.transform().TransformPoint(local)).XY();
  }
  Color32 PixelAt(Vector2 p) const { return backend->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
  static uint8_t Alpha(const Masking& m, int x, int y) {
    // Four bytes per texel with alpha last, rows of texWidth texels.
    return m.pixels()[(static_cast<size_t>(y) * m.texWidth() + x) * 4 + 3];
  }

  std::unique_ptr<SdlBackend> backend;
  Masking* dirt = nullptr;
  Masking* paint = nullptr;
};

TEST_F(MaskingDemoSceneTest, DirtErasesUnderThePointerAndTheBarsCreepWhileHeld) {
  ASSERT_TRUE(dirt && paint);
  EXPECT_EQ(dirt->texWidth(), 256);
  const Vector2 at = ScreenOf(*dirt, 128, 128);
  const Color32 dirty = PixelAt(at);
  PressPointer(at);
  Step();
  // One texel per frame keeps the pointer down for 60 frames with the press. At 0.001 per frame
  // the bars reach about 0.06, so a much shorter drag would miss the 0.05 checked below.
  for (int x = 1; x < 60; ++x) {
    MovePointer(ScreenOf(*dirt, 128 + x, 128));
    Step();
  }
  ReleasePointer();
  Step();
  EXPECT_EQ(Alpha(*dirt, 128, 128), 0);
  EXPECT_EQ(Alpha(*dirt, 160, 128), 0);
  EXPECT_NE(PixelAt(at), dirty) << "the panel shows through";
  EXPECT_LT(dirt->PaintedPercentage(), 100.0f);
  ASSERT_TRUE(Loadingbaranim::Instance && Loadingbaranim1::Instance && Level2Loadingbaranim::Instance);
  EXPECT_FALSE(Loadingbaranim::Instance->checkbarvalue) << "the release stops the bars";
  EXPECT_GT(Loadingbaranim1::Instance->image()->fillAmount(), 0.05f);
  EXPECT_GT(Level2Loadingbaranim::Instance->image()->fillAmount(), 0.05f);
}

TEST_F(MaskingDemoSceneTest, RevealPainterBrushesItsImageIn) {
  ASSERT_TRUE(paint);
  // A reveal painter starts with nothing visible, the reverse of the dirt, whose share falls as it
  // is erased.
  EXPECT_EQ(paint->PaintedPercentage(), 0.0f);
  const Vector2 at = ScreenOf(*paint, 100, 100);
  const Color32 before = PixelAt(at);
  PressPointer(at);
  Step(2);
  ReleasePointer();
  Step();
  EXPECT_EQ(Alpha(*paint, 100, 100), 255);
  EXPECT_GT(paint->PaintedPercentage(), 0.0f);
  EXPECT_NE(PixelAt(at), before);
}

}  // namespace
