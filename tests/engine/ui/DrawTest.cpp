/*
 * Renders small UI scenes and checks the vertices that reach a render surface. SetUp attaches a
 * capturing surface to the RenderModule; a test then builds or changes elements, calls Step to run
 * a frame, and reads what that frame presented. A change shows in the captured vertices only after
 * another Step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class CaptureSurface : public RenderSurface {
 public:
  // Replaces the previous frame's copy, so an empty vector after a Step means that frame drew
  // nothing.
  void Present(const DrawList& list) override { vertices = list.vertices; }
  std::vector<UIVertex> vertices;
};

class UiDraw : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Engine::FindModule<RenderModule>()->Attach(&surface);
  }
  void TearDown() override {
    // Detached before the base fixture tears down, while the surface member still exists.
    Engine::FindModule<RenderModule>()->Detach(&surface);
    UiTest::TearDown();
  }
  CaptureSurface surface;
};

TEST_F(UiDraw, ImagesDrawInTheirColourTimesTheGroupAlpha) {
  Image* img = MakeImage("Red", {100, 100}, {40, 20});
  img->color = {1, 0, 0, 0.8f};
  img->sceneObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Step();
  ASSERT_EQ(surface.vertices.size(), 4u);
  for (const auto& v : surface.vertices) {
    // The image's 0.8 times the group's 0.5. The x bounds below are 100 ± 20, half the 40 px
    // width.
    EXPECT_NEAR(v.color.a, 0.4f, 1e-5f);
    EXPECT_EQ(v.color.r, 1.0f);
    EXPECT_GE(v.position.x, 80.0f - 1e-3f);
    EXPECT_LE(v.position.x, 120.0f + 1e-3f);
  }
}

TEST_F(UiDraw, FilledImagesDrawOnlyTheirShareAndHiddenOnesNothing) {
  Image* bar = MakeImage("Bar", {270, 480}, {200, 20});
  bar->type = Image::Type::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(0);
  Step();
  EXPECT_TRUE(surface.vertices.empty());
  bar->SetFillAmount(0.5f);
  Step();
  ASSERT_FALSE(surface.vertices.empty());
  float maxX = 0;
  for (const auto& v : surface.vertices) maxX = std::max(maxX, v.position.x);
  // The bar spans x 170 to 370, so half of it, filled from the left, ends at 170 + 100 = 270.
  EXPECT_NEAR(maxX, 270.0f, 1e-3f);
  bar->sceneObject().SetActive(false);
  Step();
  EXPECT_TRUE(surface.vertices.empty());
  bar->sceneObject().SetActive(true);
  bar->color.a = 0;
  Step();
  EXPECT_TRUE(surface.vertices.empty());
}

TEST_F(UiDraw, TextColourTagsColourTheirGlyphsAndBadTagsDrawAsWritten) {
  SceneObject* o = CreateObject("Label", &canvas->transform());
  auto* text = o->AddComponent<Text>();
  text->rectTransform()->sizeDelta = {400, 100};
  text->SetText("<color=yellow>Hi</color>there");
  text->color = Color::White();
  Step();
  int yellow = 0, white = 0;
  for (const auto& v : surface.vertices) {
    if (v.color.r == 1 && v.color.g == 1 && v.color.b == 0) ++yellow;
    if (v.color.r == 1 && v.color.g == 1 && v.color.b == 1) ++white;
  }
  EXPECT_EQ(yellow, 2 * 4);  // "Hi"
  EXPECT_EQ(white, 5 * 4);   // "there"
  text->SetText("<color=nope>x");
  Step();
  EXPECT_EQ(surface.vertices.size(), 13u * 4);  // every character of the tag is drawn
}

}  // namespace
}  // namespace engine
