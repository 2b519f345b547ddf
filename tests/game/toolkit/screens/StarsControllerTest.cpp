/*
 * Checks the entrance of a StarsController star: hidden during its delay, then growing and
 * spinning to its final scale and orientation. MakeStar sets up the component while its object is
 * inactive, then activates it; the tests step time and compare scale, rotation and image
 * visibility. Halfway values are compared with a tolerance because frames are discrete, while
 * final scales must match exactly.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/toolkit/screens/StarsController.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // For unit quaternions the dot product is the cosine of half the angle between them, so 0.9999
  // allows about 1.6 degrees.
  if (std::abs(dot) > 0.9999f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ: z " << a.EulerAngles().z << " vs " << b.EulerAngles().z;
}

class StarsControllerTest : public test::EngineTest {
 protected:
  StarsController* MakeStar(float delay, float duration, int turns, Vector3 endRotation) {
    SceneObject* o = CreateObject("Star", nullptr, false);
    image_ = o->AddComponent<Image>();
    auto* star = o->AddComponent<StarsController>();
    star->delay = delay;
    star->duration = duration;
    star->numberOfRotations = turns;
    star->targetRotation = endRotation;
    // Set before activation because the star grows back to the scale it had; 2 rather than 1 shows
    // that this scale is kept.
    o->transform().SetLocalScale({2, 2, 2});
    o->SetActive(true);
    return star;
  }
  Image* image_ = nullptr;
};

TEST_F(StarsControllerTest, HiddenForItsDelayThenGrowsInRealTimeEvenWhenTimeIsStopped) {
  StarsController* star = MakeStar(0.5f, 1.0f, 1, {0, 0, 360});
  SetTimeScale(0);
  Step();
  EXPECT_FALSE(image_->enabled());
  EXPECT_EQ(star->transform().localScale(), (Vector3{0, 0, 0}));
  AdvanceSeconds(0.45);
  EXPECT_FALSE(image_->enabled());
  AdvanceSeconds(0.55);  // 1.0 s: half way through the grow
  EXPECT_TRUE(image_->enabled());
  // Half of the 1 s grow has passed, so the scale is half of 2 and the spin half of 360 degrees.
  EXPECT_NEAR(star->transform().localScale().x, 1.0f, 0.05f);
  EXPECT_NEAR(std::abs(star->transform().eulerAngles().z - 180.0f), 0.0f, 8.0f);
  AdvanceSeconds(0.6);
  EXPECT_EQ(star->transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_TRUE(SameRotation(star->transform().rotation(), Quaternion()));
}

TEST_F(StarsControllerTest, EndOrientationAddsTheTargetRotation) {
  struct Case {
    int turns;
    Vector3 target;
    float endZ;
  };
  // Extra turns must not alter the end pose: two turns with a 45 degree target end at 45, not 90.
  for (const Case& c :
       {Case{1, {0, 0, 360}, 0}, Case{2, {0, 0, 360}, 0}, Case{2, {0, 0, 45}, 45}, Case{1, {0, 0, 90}, 90}}) {
    // Gives each case its own trace number, such as 2045 for two turns ending at 45 degrees.
    SCOPED_TRACE(c.turns * 1000 + c.endZ);
    StarsController* star = MakeStar(0, 0.5f, c.turns, c.target);
    AdvanceSeconds(0.6);
    EXPECT_TRUE(SameRotation(star->transform().rotation(), Quaternion::Euler(0, 0, c.endZ)));
    SceneObject::DestroyImmediate(&star->sceneObject());
  }
}

TEST_F(StarsControllerTest, TwoTurnsSpinTwiceAsFast) {
  StarsController* star = MakeStar(0, 1.0f, 2, {0, 0, 360});
  Step();
  AdvanceSeconds(0.25);  // a quarter of the grow: half a turn (12 degrees a frame)
  // The tolerance is slightly more than one frame's 12 degrees.
  EXPECT_NEAR(star->transform().eulerAngles().z, 180.0f, 14.0f);
}

TEST_F(StarsControllerTest, PlaysOncePerLife) {
  StarsController* star = MakeStar(0, 0.5f, 1, {0, 0, 360});
  AdvanceSeconds(1);
  star->sceneObject().SetActive(false);
  star->sceneObject().SetActive(true);
  Step();
  // With no delay, a replay would still be near zero scale one frame after reactivation.
  EXPECT_EQ(star->transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_TRUE(image_->enabled());
}

}  // namespace
