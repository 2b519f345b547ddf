// Tweens of component and transform properties, their targets, and the scene tween component.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

// One animated property. The end value is not stored: the test derives it as 2 * half - start, so
// start and half must lie on a straight line to the value that make asks for.
struct KindCase {
  const char* name;
  // Makes the tween on `o` (1 s, linear) and reads the animated value.
  std::function<Tween(SceneObject& o)> make;
  std::function<float(SceneObject& o)> read;
  float start, half;
};

// Test lists and failures show the case by its name, not as a byte dump.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class TweenKinds : public test::EngineTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKinds, ReachHalfwayAtHalfTimeAndTheEndAtTheEnd) {
  const KindCase& c = GetParam();
  SceneObject* o = CreateObject("Target");
  // One object carries all the components the cases need, so each make and read can fetch its own
  // without a null check.
  o->AddComponent<Image>();  // brings its RectTransform
  o->AddComponent<CanvasGroup>();
  o->AddComponent<SpriteRenderer>();
  // The ease is set here for all cases, since the default OutQuad would already be at three
  // quarters of the way at half time.
  Tween t = c.make(*o).SetEase(Ease::Linear);
  ASSERT_TRUE(t.IsActive());
  // No frame has run yet, so the property must still show its start value. For AnchorPosYKeepsX
  // that includes the position that make itself sets.
  EXPECT_NEAR(c.read(*o), c.start, 1e-4f);
  AdvanceSeconds(0.5, 0.1);
  EXPECT_NEAR(c.read(*o), c.half, 1e-3f);
  AdvanceSeconds(0.5, 0.1);
  // Scale, for example, goes from 1 through 2 and must end at 2 * 2 - 1 = 3.
  EXPECT_NEAR(c.read(*o), 2 * c.half - c.start, 1e-3f);
  EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Properties, TweenKinds,
    ::testing::Values(
        KindCase{"AnchorPos",
                 [](SceneObject& o) {
                   return Tweens::AnchorPos(*o.GetComponent<RectTransform>(), {20, 40}, 1);
                 },
                 [](SceneObject& o) { return o.GetComponent<RectTransform>()->anchoredPosition().y; }, 0, 20},
        KindCase{"AnchorPosYKeepsX",
                 [](SceneObject& o) {
                   // X gets a value that the tween has no reason to write, so any change to it can
                   // be noticed.
                   o.GetComponent<RectTransform>()->SetAnchoredPosition({7, 0});
                   return Tweens::AnchorPosY(*o.GetComponent<RectTransform>(), 40, 1);
                 },
                 [](SceneObject& o) {
                   auto p = o.GetComponent<RectTransform>()->anchoredPosition();
                   // If X has moved, the reader returns a number far from every expected one, so
                   // the check on Y fails.
                   return p.x == 7 ? p.y : -999.0f;
                 },
                 0, 20},
        KindCase{"Move",
                 [](SceneObject& o) {
                   return Tweens::Move(o.transform(), {0, 0, 8}, 1);
                 },
                 [](SceneObject& o) { return o.transform().position().z; }, 0, 4},
        KindCase{"LocalMoveY", [](SceneObject& o) { return Tweens::LocalMoveY(o.transform(), 0.1f, 1); },
                 [](SceneObject& o) { return o.transform().localPosition().y; }, 0, 0.05f},
        KindCase{"Scale", [](SceneObject& o) { return Tweens::Scale(o.transform(), 3.0f, 1); },
                 [](SceneObject& o) { return o.transform().localScale().x; }, 1, 2},
        KindCase{"RotateTheShortWay",
                 [](SceneObject& o) {
                   // 270 degrees is the same direction as -90, and from 0 the shorter way there is
                   // backwards.
                   return Tweens::Rotate(o.transform(), {0, 0, 270}, 1);
                 },
                 [](SceneObject& o) {
                   float z = o.transform().eulerAngles().z;
                   // Maps angles above 180 to their negative equal. Halfway the object may report
                   // 315, which becomes -45, and the end at 270 becomes -90, as 2 * half - start
                   // requires.
                   return z > 180 ? z - 360 : z;
                 },
                 0, -45},
        KindCase{"FadeImage", [](SceneObject& o) { return Tweens::Fade(*o.GetComponent<Image>(), 0, 1); },
                 [](SceneObject& o) { return o.GetComponent<Image>()->color.a; }, 1, 0.5f},
        KindCase{"FadeGroup", [](SceneObject& o) { return Tweens::Fade(*o.GetComponent<CanvasGroup>(), 0, 1); },
                 [](SceneObject& o) { return o.GetComponent<CanvasGroup>()->alpha; }, 1, 0.5f},
        KindCase{"FadeSprite", [](SceneObject& o) { return Tweens::Fade(*o.GetComponent<SpriteRenderer>(), 0, 1); },
                 [](SceneObject& o) { return o.GetComponent<SpriteRenderer>()->color.a; }, 1, 0.5f},
        KindCase{"ColorImage",
                 [](SceneObject& o) { return Tweens::ColorTo(*o.GetComponent<Image>(), Color::Black(), 1); },
                 [](SceneObject& o) { return o.GetComponent<Image>()->color.g; }, 1, 0.5f},
        KindCase{"ColorSprite",
                 [](SceneObject& o) { return Tweens::ColorTo(*o.GetComponent<SpriteRenderer>(), Color::Clear(), 1); },
                 [](SceneObject& o) { return o.GetComponent<SpriteRenderer>()->color.a; }, 1, 0.5f},
        KindCase{"Fill",
                 [](SceneObject& o) {
                   // The tween takes its start value from the image, so the image has to be
                   // emptied before the tween runs.
                   o.GetComponent<Image>()->SetFillAmount(0);
                   return Tweens::Fill(*o.GetComponent<Image>(), 1, 1);
                 },
                 [](SceneObject& o) { return o.GetComponent<Image>()->fillAmount(); }, 0, 0.5f},
        KindCase{"CustomVector3",
                 [](SceneObject& o) {
                   // The lambdas hold a plain pointer and the tween is given no target, so the
                   // transform must outlive the tween, as it does in this test. From scale 1 to 5,
                   // halfway is 3.
                   Transform* t = &o.transform();
                   return Tweens::To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                                     Vector3{5, 5, 5}, 1);
                 },
                 [](SceneObject& o) { return o.transform().localScale().y; }, 1, 3}),
    [](const auto& info) { return info.param.name; });

class TweenTargets : public test::EngineTest {};

TEST_F(TweenTargets, FillAmountStaysWithinZeroAndOne) {
  auto* img = Create<Image>("Bar");
  // Values beyond the ends are clamped and NaN is stored as 0. The NaN row matters because
  // ordinary comparisons with NaN are false, so a careless clamp could let it through.
  const std::pair<float, float> table[] = {{0.25f, 0.25f},        {1.5f, 1.0f}, {-2.0f, 0.0f},
                                           {std::nanf(""), 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
  for (auto [in, out] : table) {
    img->SetFillAmount(in);
    EXPECT_EQ(img->fillAmount(), out) << in;
  }
  // An overshooting ease cannot push it past the ends either.
  img->SetFillAmount(0);
  // OutBack rises to about 1.1 before it settles, so the limit in the setter is really put to use.
  // Twelve frames of 0.1 s cover the whole tween and two frames beyond it.
  Tweens::Fill(*img, 1, 1).SetEase(Ease::OutBack);
  for (int i = 0; i < 12; ++i) {
    Step(1, 0.1);
    EXPECT_LE(img->fillAmount(), 1.0f);
    EXPECT_GE(img->fillAmount(), 0.0f);
  }
}

TEST_F(TweenTargets, DestroyingTheTargetKillsItsTweensSilently) {
  auto* img = Create<Image>("Panel");
  int completions = 0;
  // The two tweens hang on different components, the image and the transform, and destroying their
  // object must end both.
  Tween fade = Tweens::Fade(*img, 0, 1).OnComplete([&] { ++completions; });
  Tween move = Tweens::LocalMove(img->transform(), {5, 5, 0}, 1).OnComplete([&] { ++completions; });
  Step(2, 0.1);
  SceneObject::Destroy(&img->sceneObject());
  Step(1, 0.1);  // the object is gone at the end of this frame
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsActive());
  // Runs well past the planned end of both tweens, to show that no completion arrives late.
  AdvanceSeconds(1.0, 0.1);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(log().Messages(LogLevel::Error).empty());
  // Calls on the dead tweens do nothing.
  fade.Restart();
  // On a live tween Kill(true) would jump to the end and fire OnComplete, so the unchanged count
  // shows that the handle is really dead.
  move.Kill(true);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTargets, ACustomTweenWithATargetDiesWithIt) {
  auto* img = Create<Image>("Panel");
  float value = 0;
  // The getter and setter touch only a local variable, so SetTarget is the only thing that ties
  // this tween to the image.
  Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetTarget(img);
  Step(1, 0.1);
  SceneObject::Destroy(img);  // the component only
  Step(1, 0.1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTargets, KillByTargetTakesOnlyThatTargetsTweens) {
  auto* a = Create<Image>("A");
  auto* b = Create<Image>("B");
  Tween fa = Tweens::Fade(*a, 0, 1);
  Tween ma = Tweens::LocalMove(a->transform(), {1, 0, 0}, 1);
  Tween fb = Tweens::Fade(*b, 0, 1);
  EXPECT_EQ(Tweens::Kill(*a), 1);  // the image's fade; the transform's tween has the object
  EXPECT_FALSE(fa.IsActive());
  EXPECT_TRUE(ma.IsActive());
  // A query by object also covers the tweens of its transform, so the object still counts as
  // tweening after the image's fade is gone.
  EXPECT_TRUE(Tweens::IsTweening(a->sceneObject()));
  EXPECT_EQ(Tweens::Kill(a->transform()), 1);
  EXPECT_FALSE(ma.IsActive());
  EXPECT_TRUE(fb.IsActive());
}

TEST_F(TweenTargets, NoTweenOnAnObjectAlreadyBeingDestroyed) {
  auto* img = Create<Image>("Gone");
  SceneObject::Destroy(&img->sceneObject());
  // Destruction waits for the end of the frame, so the image can still be passed here, yet the
  // tween is refused and an inactive handle comes back.
  EXPECT_FALSE(Tweens::Fade(*img, 0, 1).IsActive());
}

class SceneTween : public test::EngineTest {
 protected:
  // Builds a tool that moves to x = 10 after a delay of 0.5 s and a run of 1 s, so one full play
  // takes 1.5 s. The object is created inactive and switched on last, so that the component finds
  // its fields filled in when it wakes. The listeners add to counters shared by all tools of a
  // test, so with two tools the counts are sums.
  TweenAnimation* MakeTool(const std::string& id, bool autoPlay) {
    SceneObject* o = CreateObject("Tool", nullptr, false);
    auto* a = o->AddComponent<TweenAnimation>();
    a->animationType = TweenAnimation::Kind::LocalMove;
    a->endValueV3 = {10, 0, 0};
    a->duration = 1.0f;
    a->delay = 0.5f;
    a->easeType = Ease::Linear;
    a->id = id;
    a->autoPlay = autoPlay;
    a->onStart.AddListener([this] { ++starts; });
    a->onComplete.AddListener([this] { ++completions; });
    o->SetActive(true);
    return a;
  }
  int starts = 0, completions = 0;
};

TEST_F(SceneTween, PlaysOnceAndStaysForARestartById) {
  TweenAnimation* a = MakeTool("s1", true);
  SceneObject& tool = a->sceneObject();
  AdvanceSeconds(2.0, 0.1);
  EXPECT_NEAR(tool.transform().localPosition().x, 10, 1e-4f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completions, 1);
  ASSERT_TRUE(a->tween().IsActive());  // not freed on completion

  // Restart returns how many tweens it matched; an id that is not on this object gives 0 and
  // changes nothing.
  EXPECT_EQ(Tweens::Restart(tool, "other"), 0);
  EXPECT_EQ(Tweens::Restart(tool, "s1"), 1);
  EXPECT_NEAR(tool.transform().localPosition().x, 0, 1e-4f);  // rewound at once
  AdvanceSeconds(0.5, 0.1);                                   // the delay again
  EXPECT_NEAR(tool.transform().localPosition().x, 0, 1e-4f);
  AdvanceSeconds(0.5, 0.1);
  // The delay is over after the first five frames, and five more cover half of the 1 s move, so x
  // is at 5.
  EXPECT_NEAR(tool.transform().localPosition().x, 5, 1e-4f);
  AdvanceSeconds(0.5, 0.1);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(completions, 2);
}

TEST_F(SceneTween, WithoutAutoplayItWaitsForARestartAndStartsFromWhereTheObjectIsThen) {
  TweenAnimation* a = MakeTool("s1", false);
  SceneObject& tool = a->sceneObject();
  AdvanceSeconds(2.0, 0.1);
  EXPECT_EQ(starts, 0);
  tool.transform().SetLocalPosition({4, 0, 0});  // dragged into place
  // The start is read anew after the restart: 0.5 s of delay and half of the move give 4 + (10 -
  // 4) * 0.5 = 7. A start remembered from creation would give 5.
  a->RestartById("s1");
  AdvanceSeconds(1.0, 0.1);
  EXPECT_NEAR(tool.transform().localPosition().x, 7, 1e-4f);
  AdvanceSeconds(0.5, 0.1);
  EXPECT_EQ(completions, 1);
}

TEST_F(SceneTween, RestartsEveryTweenWithTheIdOnThatObjectOnly) {
  TweenAnimation* a = MakeTool("s1", false);
  // This component joins an object that is already active, so its id is set only after it was
  // added. The count of 2 below shows that the later id is still matched.
  auto* b = a->sceneObject().AddComponent<TweenAnimation>();
  b->animationType = TweenAnimation::Kind::Scale;
  b->endValueV3 = {2, 2, 2};
  b->id = "s1";
  b->autoPlay = false;
  // Has the same id on another object and must be neither counted nor started.
  TweenAnimation* elsewhere = MakeTool("s1", false);
  EXPECT_EQ(Tweens::Restart(a->sceneObject(), "s1"), 2);
  EXPECT_TRUE(a->tween().IsPlaying());
  EXPECT_TRUE(b->tween().IsPlaying());
  EXPECT_FALSE(elsewhere->tween().IsPlaying());
}

TEST_F(SceneTween, AKindWithoutItsComponentWarnsAndRestartDoesNothing) {
  SceneObject* o = CreateObject("Plain", nullptr, false);
  auto* a = o->AddComponent<TweenAnimation>();
  // Fill needs an Image, which this object lacks, so activation logs a warning that names the
  // object.
  a->animationType = TweenAnimation::Kind::Fill;
  a->id = "s1";
  o->SetActive(true);
  EXPECT_TRUE(log().Contains("TweenAnimation: Plain has no Image to animate"));
  // The component is counted because its id matches, even though there is no tween to play.
  EXPECT_EQ(Tweens::Restart(*o, "s1"), 1);
  Step(3, 0.1);
  EXPECT_FALSE(a->tween().IsActive());
}

TEST_F(SceneTween, ASceneWiredCompletionBringsInTheNextTool) {
  TweenAnimation* first = MakeTool("s1", true);
  TweenAnimation* next = MakeTool("s1", false);
  const TypeInfo& type = TypeOf<TweenAnimation>();
  // Builds by hand the kind of call a scene file would hold: a target object, a method found by
  // name in the type's registry entry, and that name. FindMethod gives null for an unknown name,
  // hence the assertion.
  PersistentCall call;
  call.target = Handle<Object>(next);
  call.method = type.FindMethod("Restart");
  ASSERT_NE(call.method, nullptr);
  call.methodName = "Restart";
  // Added beside the listener from MakeTool, which goes on counting, so the first completion both
  // adds 1 and starts the next tool.
  first->onComplete.persistentCalls().push_back(call);
  AdvanceSeconds(1.5, 0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(next->tween().IsPlaying());
  // The next tool runs its own 0.5 s delay and 1 s move from the moment it was started. The total
  // of 2 is one completion from each tool.
  AdvanceSeconds(1.5, 0.1);
  EXPECT_EQ(completions, 2);
  EXPECT_NEAR(next->transform().localPosition().x, 10, 1e-4f);
}

TEST_F(SceneTween, DestroyingTheComponentKillsItsTween) {
  TweenAnimation* a = MakeTool("s1", true);
  // The handle is copied out first, because the component can no longer be asked for it once it
  // has been destroyed.
  Tween t = a->tween();
  SceneObject::Destroy(a);
  Step(1, 0.1);
  EXPECT_FALSE(t.IsActive());
  AdvanceSeconds(2.0, 0.1);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace engine
