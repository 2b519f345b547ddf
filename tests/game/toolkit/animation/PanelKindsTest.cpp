// What each panel kind animates, from and to where, with which delays and log lines.
#include <cmath>
#include <functional>
#include <set>

#include "PanelFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "game/toolkit/animation/DoDirectional.h"
#include "game/toolkit/animation/DoFade.h"
#include "game/toolkit/animation/DoFadeCanvas.h"
#include "game/toolkit/animation/DoFill.h"
#include "game/toolkit/animation/DoScale.h"

using engine::Vector2;
using engine::Vector3;
using Dir = DoDirectional::Direction;

namespace {

Vector2 Anchored(AnimationBase* p) { return p->rectTransform()->anchoredPosition(); }

// ---- DoDirectional ----

TEST_F(PanelTest, DirectionalStartsOneScreenAwayTowardsItsSideAndSlidesBack) {
  const float W = 540, H = 960;  // the headless screen
  // Asserted, not expected: with another screen size every offset below would miss for the same
  // reason.
  ASSERT_EQ(engine::Screen::width(), 540);
  ASSERT_EQ(engine::Screen::height(), 960);
  struct Case {
    Dir dir;
    float multiplier;
    Vector2 offset;
  };
  // The offset is the side's direction times the screen size times the multiplier, so Right at 0.5
  // starts 270 to the right. A value outside the enum gives no offset, and the panel starts where
  // it rests.
  const Case cases[] = {
      {Dir::Left, 1, {-W, 0}},        {Dir::Right, 1, {W, 0}},        {Dir::Up, 1, {0, H}},
      {Dir::Down, 1, {0, -H}},        {Dir::TopLeft, 1, {-W, H}},     {Dir::TopRight, 1, {W, H}},
      {Dir::BottomLeft, 1, {-W, -H}}, {Dir::BottomRight, 1, {W, -H}}, {Dir::Right, 0.5f, {W / 2, 0}},
      {Dir(42), 1, {0, 0}},
  };
  // Away from the origin, so that a start measured from (0, 0) would fail: Left begins at (30 -
  // 540, -40) = (-510, -40).
  const Vector2 rest{30, -40};
  for (const Case& c : cases) {
    auto* p = LivePanel<DoDirectional>("P");
    p->rectTransform()->SetAnchoredPosition(rest);
    p->OnShowDirection = c.dir;
    p->multiplier = c.multiplier;
    EXPECT_EQ(p->GetStartPosition(c.dir), rest + c.offset);
    p->Show();
    // Read before any frame has run: Show itself puts the panel at its start and keeps the rest
    // position in OrignalPosition.
    EXPECT_EQ(Anchored(p), rest + c.offset) << static_cast<int>(c.dir);
    EXPECT_EQ(p->OrignalPosition, Vector3(rest.x, rest.y, 0));
    Step(18);
    EXPECT_EQ(Anchored(p), rest);
  }
}

TEST_F(PanelTest, DirectionalHideLeavesTowardsItsSideAndComesBackToRestWhenDeactivated) {
  auto* p = LivePanel<DoDirectional>("P");
  p->rectTransform()->SetAnchoredPosition({10, 10});
  p->OnHideDirection = Dir::Up;
  p->Show();
  Step(18);
  p->Hide();
  Step(17);
  // Without this look in the last frame before completion, a panel that never moved would pass
  // too, since deactivation puts it back at (10, 10).
  EXPECT_GT(Anchored(p).y, 500.0f);
  Step();
  EXPECT_FALSE(Active(p));
  EXPECT_EQ(Anchored(p), Vector2(10, 10));
}

// The rest position is taken by Show, not at activation. With no show before the hide it is still
// zero, so the deactivation places the panel at (0, 0) and not at its (10, 10).
TEST_F(PanelTest, DirectionalHiddenBeforeEverShownRestsAtTheOrigin) {
  auto* p = LivePanel<DoDirectional>("P");
  p->rectTransform()->SetAnchoredPosition({10, 10});
  p->Hide();
  Step(18);
  EXPECT_FALSE(Active(p));
  EXPECT_EQ(Anchored(p), Vector2(0, 0));
}

TEST_F(PanelTest, DirectionalScalingGrowsFromZeroAndShrinksToZero) {
  auto* p = MakePanel<DoDirectional>("P");
  // Set before activation, which is when TargetScale takes the scale to grow back to.
  p->transform().SetLocalScale({2, 2, 1});
  p->Scaling = true;
  p->sceneObject().SetActive(true);
  EXPECT_EQ(p->TargetScale, Vector3(2, 2, 1));
  p->Show();
  EXPECT_EQ(p->transform().localScale(), Vector3::Zero());
  Step(18);
  EXPECT_EQ(p->transform().localScale(), Vector3(2, 2, 1));
  p->DisableOnHide = false;
  p->Hide();
  Step(18);
  EXPECT_EQ(p->transform().localScale(), Vector3::Zero());
}

// Overlapping calls: the panel must come back to its own place.
TEST_F(PanelTest, DirectionalAlwaysReturnsToItsRestPosition) {
  const Vector2 rest{25, 50};
  enum Scenario { ShownTwice, ShownDuringHide, ShownAfterHideWithoutDisable };
  // Each case starts a show while the panel is, or may be, away from its place. If that show took
  // the current position as the rest position, the panel would end off-screen or part of the way
  // there.
  for (Scenario s : {ShownTwice, ShownDuringHide, ShownAfterHideWithoutDisable}) {
    auto* p = LivePanel<DoDirectional>("P");
    p->rectTransform()->SetAnchoredPosition(rest);
    switch (s) {
      case ShownTwice:  // play on enable, then the call itself
        // Off first, so that Show's activation triggers the play on enable. The second show then
        // finds the panel already at its off-screen start.
        p->sceneObject().SetActive(false);
        p->PlayOnEnable = true;
        p->Show();
        break;
      case ShownDuringHide:
        p->Show();
        Step(18);
        p->Hide();
        // Half way out, so the new show begins between the rest position and the side.
        Step(9);
        p->Show();
        break;
      case ShownAfterHideWithoutDisable:
        p->DisableOnHide = false;
        p->Show();
        Step(18);
        p->Hide();
        Step(18);
        // The default hide side is the left: 25 - 540 = -515 with y still 50.
        EXPECT_EQ(Anchored(p), rest + Vector2(-540, 0)) << "stays off-screen, active";
        EXPECT_TRUE(Active(p));
        p->Show();
        break;
    }
    Step(40);
    EXPECT_TRUE(Active(p)) << s;
    EXPECT_EQ(Anchored(p), rest) << s;
  }
}

TEST_F(PanelTest, DirectionalRandomDirectionPicksOneOfTheEightSides) {
  auto* p = LivePanel<DoDirectional>("P");
  p->RandomDirection = true;
  // The panel rests at (0, 0), so each start is the offset itself.
  std::set<std::pair<float, float>> seen;
  for (int i = 0; i < 40; ++i) {
    p->Show();
    Vector2 start = Anchored(p);
    seen.insert({start.x, start.y});
    EXPECT_TRUE(std::fabs(start.x) == 540 || start.x == 0);
    EXPECT_TRUE(std::fabs(start.y) == 960 || start.y == 0);
    EXPECT_FALSE(start.x == 0 && start.y == 0);
    // Lets the slide finish, so that the next start is measured from rest.
    Step(18);
  }
  // More than four different starts cannot come from the straight sides alone, nor from the
  // corners alone.
  EXPECT_GT(seen.size(), 4u);
}

// ---- The four property kinds ----

TEST_F(PanelTest, FadeCapturesItsShownAlphaAndDeactivatesItsListedChildren) {
  auto* child = LivePanel<DoScale>("Child");
  // Here FadeObject and orignalAlpha are set beforehand, so activation writes 0.6 to the image.
  // The fresh panel below has neither and goes the other way: activation finds the image and takes
  // its 0.8 as the shown alpha.
  auto* copied = MakePanel<DoFade>("Copied");
  copied->FadeObject = copied->GetComponent<engine::Image>();
  copied->orignalAlpha = 0.6f;  // stored from a live one: applied to the image
  copied->ChildList = {child};
  copied->sceneObject().SetActive(true);
  EXPECT_FLOAT_EQ(Alpha(copied), 0.6f);
  EXPECT_FALSE(Active(child));

  auto* fresh = MakePanel<DoFade>("Fresh");
  fresh->GetComponent<engine::Image>()->SetAlpha(0.8f);
  fresh->sceneObject().SetActive(true);
  EXPECT_EQ(fresh->FadeObject.Get(), fresh->GetComponent<engine::Image>());
  EXPECT_FLOAT_EQ(fresh->orignalAlpha, 0.8f);
}

TEST_F(PanelTest, FadeShowsFromZeroToItsAlphaAndHidesToZeroWithItsLogLines) {
  auto* p = MakePanel<DoFade>("P");
  p->GetComponent<engine::Image>()->SetAlpha(0.8f);
  p->ShowEase = engine::Ease::Linear;
  p->sceneObject().SetActive(true);
  p->Show();
  EXPECT_TRUE(log().Contains("Show Called"));
  Step();
  EXPECT_NEAR(Alpha(p), 0.8f / 18, 1e-5) << "reset to 0 in the first frame, then linear";
  Step(17);
  EXPECT_FLOAT_EQ(Alpha(p), 0.8f);
  p->Hide();
  EXPECT_TRUE(log().Contains("Hide Called"));
  Step(18);
  // The image keeps alpha 0 after the deactivation; a slide, by contrast, is put back at its rest
  // position.
  EXPECT_EQ(Alpha(p), 0.0f);
  EXPECT_FALSE(Active(p));
}

TEST_F(PanelTest, FadeCanvasFadesTheGroupWithTheObjectsNameInItsLogLines) {
  auto* p = MakePanel<DoFadeCanvas>("Shop");
  // Added before activation, because that is when the panel looks for its group and takes 0.5 as
  // the shown alpha. The show after the hide starts from a group at 0 and still ends at 0.5, so
  // its target is the stored value and not the current one.
  auto* group = p->sceneObject().AddComponent<engine::CanvasGroup>();
  group->alpha = 0.5f;
  p->sceneObject().SetActive(true);
  EXPECT_EQ(p->FadeObject.Get(), group);
  EXPECT_FLOAT_EQ(p->orignalAlpha, 0.5f);
  p->Hide();
  EXPECT_TRUE(log().Contains("Hide Called: Shop"));
  Step(18);
  EXPECT_EQ(group->alpha, 0.0f);
  p->Show();
  EXPECT_TRUE(log().Contains("Show Called: Shop"));
  Step(18);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
}

TEST_F(PanelTest, FillRunsTheFillAmountAndOnlyItsShowLoops) {
  auto* p = LivePanel<DoFill>("P");
  auto* img = p->GetComponent<engine::Image>();
  p->ShowEase = engine::Ease::Linear;
  p->Loops = 2;
  bool shown = false;
  p->Show([&] { shown = true; });
  EXPECT_EQ(img->fillAmount(), 0.0f);
  Step(9);
  EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-5);
  // Two loops are 36 frames, and 9 of them have been stepped. The hide further down takes one run
  // of 18 frames although Loops is still 2.
  EXPECT_EQ(FramesUntil([&] { return shown; }), 27) << "two loops of 18 frames";
  bool hidden = false;
  p->Hide([&] { hidden = true; });
  EXPECT_EQ(img->fillAmount(), 1.0f);
  EXPECT_EQ(FramesUntil([&] { return hidden; }), 18);
  EXPECT_EQ(img->fillAmount(), 0.0f);
}

TEST_F(PanelTest, ScaleFromZeroStillCompletes) {
  auto* p = MakePanel<DoScale>("P");
  // TargetScale becomes zero as well, so the show tweens from zero to zero. It must still take its
  // time and call the action, as must the hide.
  p->transform().SetLocalScale(Vector3::Zero());
  p->sceneObject().SetActive(true);
  int done = 0;
  p->Show([&] { ++done; });
  Step(18);
  p->Hide([&] { ++done; });
  Step(18);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(p->transform().localScale(), Vector3::Zero());
}

// With AddIn = Hide only, three kinds show without the delay; the slide and the group fade
// always delay.
TEST_F(PanelTest, WhichKindsDelayTheirShow) {
  struct Case {
    const char* kind;
    std::function<AnimationBase*()> make;
    int showFrames, hideFrames;
  };
  // 18 frames are the 0.3 s tween alone; 30 are the same tween after the 0.2 s delay.
  const Case cases[] = {
      {"DoDirectional", [this]() -> AnimationBase* { return MakePanel<DoDirectional>("P"); }, 30, 30},
      {"DoFadeCanvas", [this]() -> AnimationBase* { return MakePanel<DoFadeCanvas>("P"); }, 30, 30},
      {"DoFade", [this]() -> AnimationBase* { return MakePanel<DoFade>("P"); }, 18, 30},
      {"DoFill", [this]() -> AnimationBase* { return MakePanel<DoFill>("P"); }, 18, 30},
      {"DoScale", [this]() -> AnimationBase* { return MakePanel<DoScale>("P"); }, 18, 30},
  };
  for (const Case& c : cases) {
    AnimationBase* p = c.make();
    p->InitialDelay = {true, DelayFrom::StaticValue, Delays::Hide, 0.2f};
    p->sceneObject().SetActive(true);
    bool done = false;
    p->Show([&] { done = true; });
    EXPECT_EQ(FramesUntil([&] { return done; }), c.showFrames) << c.kind;
    done = false;
    p->Hide([&] { done = true; });
    EXPECT_EQ(FramesUntil([&] { return done; }), c.hideFrames) << c.kind;
  }
}

TEST_F(PanelTest, EasesAreTheOnesSet) {
  auto* p = LivePanel<DoFill>("P");
  auto* img = p->GetComponent<engine::Image>();
  p->Show();  // the library default, OutQuad: 0.75 at the half
  Step(9);
  EXPECT_NEAR(img->fillAmount(), 0.75f, 1e-5);
  Step(9);
  // The default OutQuad would leave 1 - 0.75 = 0.25 at the half of the hide, so 0.75 here can only
  // come from the ease set on this line.
  p->HideEase = engine::Ease::InQuad;  // 1 - 0.25 at the half
  p->Hide();
  Step(9);
  EXPECT_NEAR(img->fillAmount(), 0.75f, 1e-5);
}

}  // namespace
