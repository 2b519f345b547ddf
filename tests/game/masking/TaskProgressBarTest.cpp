// The three task progress bars: one behaviour under three names.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/ui/Image.h"
#include "game/masking/Level2Loadingbaranim.h"
#include "game/masking/Loadingbaranim.h"
#include "game/masking/Loadingbaranim1.h"
#include "support/TestEngine.h"

using engine::Image;

// Follows the shared step function from empty to its resting value without a scene. The step adds
// 0.001 as long as the fill has not passed 0.99 and returns the fill unchanged after that.
TEST(CreepStep, PassesPointNinetyNineAfter991StepsAndStops) {
  float fill = 0.0f;
  int steps = 0;
  // Compared as double, since 0.99 has no exact float. After 990 steps the float sum is still not
  // above it, so one more step is taken and the fill rests near 0.991.
  while (static_cast<double>(fill) <= 0.99) {
    fill = masking::CreepStep(fill);
    ++steps;
  }
  EXPECT_EQ(steps, 991);
  EXPECT_EQ(masking::CreepStep(fill), fill) << "no creep once past 0.99";
  EXPECT_NEAR(fill, 0.991f, 1e-4f);
  EXPECT_LT(fill, 1.0f) << "only a completing script makes it full";
  // The two sides of the limit: 0.9905 is past it and stays, 0.98 still gets a step.
  EXPECT_EQ(masking::CreepStep(0.9905f), 0.9905f);
  EXPECT_EQ(masking::CreepStep(0.98f), 0.98f + 0.001f);
}

template <class Bar>
class TaskProgressBarTest : public engine::test::EngineTest {
 protected:
  // A bar on an object that carries an image, as the level scenes set it up.
  Bar* MakeBar(const char* name = "Bar") {
    // Created inactive so that the image is in place before the bar is enabled for the first time.
    engine::SceneObject* obj = CreateObject(name, nullptr, false);
    Image* img = obj->AddComponent<Image>();
    img->type = Image::Type::Filled;
    // Starting half full makes it visible that enabling the bar empties it.
    img->SetFillAmount(0.5f);
    Bar* bar = obj->AddComponent<Bar>();
    obj->SetActive(true);
    return bar;
  }
};

using BarTypes = ::testing::Types<Loadingbaranim1, Loadingbaranim, Level2Loadingbaranim>;
// Runs every test below once for each of the three bar types, so they cannot drift apart
// unnoticed.
TYPED_TEST_SUITE(TaskProgressBarTest, BarTypes);

TYPED_TEST(TaskProgressBarTest, CreepsOnlyWhileItsFlagIsOn) {
  TypeParam* bar = this->MakeBar();
  Image* img = bar->template GetComponent<Image>();
  EXPECT_EQ(img->fillAmount(), 0.0f) << "enabling empties the bar";
  EXPECT_EQ(TypeParam::Instance.Get(), bar);
  this->Step(50);
  EXPECT_EQ(img->fillAmount(), 0.0f) << "flag off: the bar stays";
  bar->checkbarvalue = true;
  this->Step(3);
  float expected = 0.0f;
  // Added up step by step because the check is exact, and 3 * 0.001f may round differently from
  // three additions.
  for (int i = 0; i < 3; ++i) expected += 0.001f;
  EXPECT_EQ(img->fillAmount(), expected);
  // More than the 991 steps the bar needs, so it has to stop by itself.
  this->Step(1200);
  EXPECT_NEAR(img->fillAmount(), 0.991f, 1e-4f);
  bar->checkbarvalue = false;
  img->SetFillAmount(0.3f);
  this->Step(10);
  EXPECT_EQ(img->fillAmount(), 0.3f);
}

// A tool that starts its repair on the drop is gone before the release that would switch its
// bar off: the release stops the bar all the same.
TYPED_TEST(TaskProgressBarTest, AReleaseOfThePointerStopsItWhoeverSwitchedItOn) {
  TypeParam* bar = this->MakeBar();
  Image* img = bar->template GetComponent<Image>();
  this->PressPointer({10, 10});
  this->Step();
  // Set after the frame of the press, so the flag does not come from a painter but from the test,
  // as any other script might do it.
  bar->checkbarvalue = true;
  this->Step(10);
  const float held = img->fillAmount();
  EXPECT_GT(held, 0.0f);
  this->ReleasePointer();
  this->Step(30);
  EXPECT_FALSE(bar->checkbarvalue);
  // Allows one last step of 0.001 plus rounding in the frame of the release; creeping on for all
  // 30 frames would add 0.03.
  EXPECT_LE(img->fillAmount(), held + 0.0011f) << "crept on with the button up";
}

TYPED_TEST(TaskProgressBarTest, EnablingItsObjectEmptiesItAndKeepsTheFlag) {
  TypeParam* bar = this->MakeBar();
  // Gets the start over with first, as Loadingbaranim clears its flag there and the bar would not
  // creep.
  this->Step();
  bar->checkbarvalue = true;
  this->Step(100);
  Image* img = bar->template GetComponent<Image>();
  ASSERT_GT(img->fillAmount(), 0.05f);
  bar->sceneObject().SetActive(false);
  // Enabling again resets the fill at once, without a frame in between, but leaves the flag on.
  bar->sceneObject().SetActive(true);
  EXPECT_EQ(img->fillAmount(), 0.0f);
  EXPECT_TRUE(bar->checkbarvalue);
  img->SetFillAmount(1.0f);  // what a completing script does
  this->Step(5);
  // The flag is still on, yet a full bar is past 0.99 and no longer moves.
  EXPECT_EQ(img->fillAmount(), 1.0f);
}

TYPED_TEST(TaskProgressBarTest, InstanceIsTheBarCreatedLastAndEmptiesWhenItGoes) {
  TypeParam* first = this->MakeBar("First");
  TypeParam* second = this->MakeBar("Second");
  EXPECT_EQ(TypeParam::Instance.Get(), second);
  engine::SceneObject::Destroy(&second->sceneObject());
  // Destroy is deferred, so a frame has to pass before the instance is checked.
  this->Step();
  EXPECT_FALSE(TypeParam::Instance) << "no fall-back to the earlier bar";
  EXPECT_NE(first, nullptr);
}

TYPED_TEST(TaskProgressBarTest, WithoutAnImageNothingBreaks) {
  // The object has no Image; the bar has to survive enabling and creeping without one.
  TypeParam* bar = this->template Create<TypeParam>("Bare");
  this->Step();
  bar->checkbarvalue = true;
  EXPECT_NO_THROW(this->Step(3));
}

// Only the first level's bar clears its flag when it starts.
TYPED_TEST(TaskProgressBarTest, FlagSetBeforeStart) {
  TypeParam* bar = this->MakeBar();
  // Set before the first frame, so the bar's start comes after it. Loadingbaranim loses the flag
  // there; the other two keep it.
  bar->checkbarvalue = true;
  this->Step();
  constexpr bool clearsOnStart = std::is_same_v<TypeParam, Loadingbaranim>;
  EXPECT_EQ(bar->checkbarvalue, !clearsOnStart);
}
