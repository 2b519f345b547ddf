/*
 * Checks the arithmetic that turns anchors, pivots, sizes and scales into screen pixels. One table
 * feeds CanvasScaler reference and screen sizes and compares the resulting factor; another sets up
 * RectTransforms under the fixture's canvas and compares their screen rectangles. The remaining
 * tests combine canvas and parent scales, leave out the canvas, and change the screen size.
 * Rectangles are read straight after the fields are set, with no frame run in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {

// The screen size is part of the row and is passed to ScaleFactorFor, so the cases do not depend
// on the real screen.
struct ScaleCase {
  const char* name;
  CanvasScaler::ScaleMode mode;
  CanvasScaler::ScreenMatchMode match;
  Vector2 reference;
  float matchWidthOrHeight;
  Vector2 screen;
  float expected;
};

class CanvasScaling : public test::EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, FactorFromTheReferenceResolution) {
  const auto& c = GetParam();
  auto* s = Create<CanvasScaler>("Canvas");
  s->uiScaleMode = c.mode;
  s->screenMatchMode = c.match;
  s->referenceResolution = c.reference;
  s->matchWidthOrHeight = c.matchWidthOrHeight;
  // Set in each row, but only the ConstantPixelSize row expects it back. The rows that scale with
  // the screen size must ignore it.
  s->scaleFactor = 2.0f;
  EXPECT_NEAR(s->ScaleFactorFor(c.screen), c.expected, 1e-5f);
}

using SM = CanvasScaler::ScaleMode;
using MM = CanvasScaler::ScreenMatchMode;
// A 540 × 1920 screen against a 1080 × 1920 reference gives ratios of 0.5 for width and 1 for
// height. Expand takes the smaller, Shrink the larger, and a match value of 7 counts as 1, meaning
// height only. A reference with a zero or NaN side cannot give a ratio, so the factor falls back
// to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScaling,
    ::testing::Values(
        ScaleCase{"SameSize", SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, {1080, 1920}, 0, {1080, 1920}, 1},
        ScaleCase{"HalfSize", SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, {1080, 1920}, 0.5f, {540, 960}, 0.5f},
        ScaleCase{"MatchWidth", SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, {1080, 1920}, 0, {540, 1920}, 0.5f},
        ScaleCase{"MatchHeight", SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, {1080, 1920}, 1, {540, 1920}, 1},
        // Halfway blends the logarithms: the geometric mean of 0.5 and 1.
        ScaleCase{
            "Blend", SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, {1080, 1920}, 0.5f, {540, 1920}, std::sqrt(0.5f)},
        ScaleCase{"MatchOutOfRangeIsClamped",
                  SM::ScaleWithScreenSize,
                  MM::MatchWidthOrHeight,
                  {1080, 1920},
                  7,
                  {540, 1920},
                  1},
        ScaleCase{"Expand", SM::ScaleWithScreenSize, MM::Expand, {1080, 1920}, 0, {540, 1920}, 0.5f},
        ScaleCase{"Shrink", SM::ScaleWithScreenSize, MM::Shrink, {1080, 1920}, 0, {540, 1920}, 1},
        ScaleCase{"ZeroReference", SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, {0, 1920}, 0, {540, 960}, 1},
        ScaleCase{
            "NaNReference", SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, {std::nanf(""), 1}, 0, {540, 960}, 1},
        ScaleCase{"ConstantPixelSize", SM::ConstantPixelSize, MM::MatchWidthOrHeight, {1080, 1920}, 0, {540, 960}, 2}),
    [](const auto& info) { return info.param.name; });

class Layout : public test::UiTest {};

struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Rect expected;  // screen pixels on the 540 × 960 screen
};

// The "Offset" row, traced: the anchor point is (270, 480), the anchored position moves it to
// (280, 460), and taking off pivot times size, (50, 25), gives the corner (230, 435). With
// stretched anchors sizeDelta is added to the anchored span: 540 - 40 = 500 wide and 960 - 60 =
// 900 high.
TEST_F(Layout, ScreenRectFromAnchorsPivotAndSize) {
  const RectCase table[] = {
      {"Centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {220, 455, 100, 50}},
      {"Offset", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, -20}, {230, 435, 100, 50}},
      {"BottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
      {"TopRight", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {440, 910, 100, 50}},
      {"StretchedInset", {0, 0}, {1, 1}, {.5f, .5f}, {-40, -60}, {0, 0}, {20, 30, 500, 900}},
      {"StretchedWidthOnly", {0, .5f}, {1, .5f}, {.5f, .5f}, {0, 80}, {0, 0}, {0, 440, 540, 80}},
  };
  for (const auto& c : table) {
    SceneObject* o = CreateObject(c.name, &canvas->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.anchored);
    Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.name;
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.name;
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.name;
  }
}

TEST_F(Layout, ScalesOfTheCanvasAndOfParentsApplyAboutThePivot) {
  auto* scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // Width and height both give 0.5, so the factor is the same whichever side the scaler matches.
  scaler->referenceResolution = {1080, 1920};  // factor 0.5 on 540 × 960
  SceneObject* parent = CreateObject("Parent", &canvas->transform());
  auto* prt = parent->AddComponent<RectTransform>();
  prt->sizeDelta = {400, 400};
  parent->transform().SetLocalScale({2, 2, 1});
  SceneObject* child = CreateObject("Child", &parent->transform());
  auto* crt = child->AddComponent<RectTransform>();
  crt->sizeDelta = {100, 100};
  crt->SetAnchoredPosition({50, 0});
  // Canvas units are 0.5 px; the parent doubles: the child is 100 px wide, 50 px right of centre.
  Rect r = crt->ScreenRect();
  // The offset is 50 units × 2 × 0.5 = 50 px, which puts the centre at 320; half of the 100 px
  // width to the left of it is 270.
  EXPECT_NEAR(r.x, 270 + 50 - 50, 1e-3f);
  EXPECT_NEAR(r.width, 100, 1e-3f);
  EXPECT_NEAR(crt->rect().width, 100, 1e-3f);  // its own units are unscaled
}

TEST_F(Layout, AnElementUnderNoCanvasHasNoScreenRect) {
  auto* rt = Create<RectTransform>("Loose");
  Rect r = rt->ScreenRect();
  EXPECT_EQ(r.width, 0.0f);
  // The valid flag is what tells this case from an element whose size really is zero.
  EXPECT_FALSE(rt->Frame().valid);
}

TEST_F(Layout, TheCanvasFollowsTheScreenSize) {
  Screen::SetSize(1080, 1920);
  auto* img = MakeImage("Img", {270, 480});
  // The position asked for is the middle of the 540 × 960 screen; on a screen twice as large it
  // must land on the new middle, x = 540.
  EXPECT_NEAR(img->rectTransform()->ScreenRect().Center().x, 540, 1e-3f);
  // The size is global and would carry over into later tests. The check above is an EXPECT, so
  // this line runs even when it fails.
  Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
}

}  // namespace
}  // namespace engine
