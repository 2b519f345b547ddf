/*
 * Checks how ClaimInstance settles which of several Manager components holds a shared static
 * handle. Each Manager makes its claim in Awake, which has already run when Create returns, so the
 * form must be set before an object is made. The slot and the form are static and outlast a test;
 * SetUp therefore clears the slot.
 */
#include "engine/core/SingleInstance.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace engine::test {
namespace {

// A manager whose form is chosen per test; `claimed` tells whether its creation went on.
struct Manager : Component {
  static inline Handle<Manager> Instance;
  static inline InstanceForm form = InstanceForm::KeepFirstForScene;
  bool claimed = false;
  void Awake() override { claimed = ClaimInstance(Instance, this, form); }
};

class SingleInstance : public EngineTest {
 protected:
  void SetUp() override { Manager::Instance.Reset(); }
  Manager* Make(const char* name) { return Create<Manager>(name); }
};

TEST_F(SingleInstance, KeepFirstFormsDestroyTheLaterCopysObjectAtTheEndOfTheFrame) {
  for (InstanceForm form : {InstanceForm::KeepFirstForScene, InstanceForm::KeepFirstSurviveLoads}) {
    SCOPED_TRACE(static_cast<int>(form));
    Manager::Instance.Reset();
    Manager::form = form;
    Manager* first = Make("First");
    Manager* later = Make("Later");
    // A handle is taken before the Step because the raw pointer would dangle once the object is
    // destroyed.
    Handle<SceneObject> laterObject(&later->sceneObject());
    EXPECT_TRUE(first->claimed);
    EXPECT_FALSE(later->claimed);
    EXPECT_EQ(Manager::Instance.Get(), first);
    Step();
    EXPECT_FALSE(laterObject);
    EXPECT_EQ(Manager::Instance.Get(), first);
    // Only the form that survives loads moves the first object into the persistent scene.
    EXPECT_EQ(&first->sceneObject().scene() == &engine().persistentScene(),
              form == InstanceForm::KeepFirstSurviveLoads);
    // Clears the first manager away before the next form is tried; the destruction is carried out
    // by the Step.
    SceneObject::Destroy(&first->sceneObject());
    Step();
  }
}

TEST_F(SingleInstance, ACopyMadeAfterTheFirstIsGoneTakesTheSlot) {
  Manager::form = InstanceForm::KeepFirstForScene;
  Manager* first = Make("First");
  SceneObject::Destroy(&first->sceneObject());
  Step();
  // The slot reads as empty once its object is destroyed, without a Reset.
  EXPECT_FALSE(Manager::Instance);
  Manager* next = Make("Next");
  EXPECT_TRUE(next->claimed);
  EXPECT_EQ(Manager::Instance.Get(), next);
}

TEST_F(SingleInstance, TakeNewestReplacesTheSlotAndDestroysNothing) {
  Manager::form = InstanceForm::TakeNewest;
  Manager* first = Make("First");
  Manager* later = Make("Later");
  Step();
  // Both claims succeed, and the earlier object stays alive and findable although the slot has
  // moved on.
  EXPECT_TRUE(first->claimed && later->claimed);
  EXPECT_EQ(Manager::Instance.Get(), later);
  EXPECT_EQ(SceneObject::Find("First"), &first->sceneObject());
}

}  // namespace
}  // namespace engine::test
