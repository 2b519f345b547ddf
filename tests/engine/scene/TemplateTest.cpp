/*
 * Checks that a template held in a scene file stays out of the running scene, and that Instantiate
 * turns it, or a live object, into an independent copy. The fixture reaches the template through a
 * reference field on Spawner, and the tests then compare the copy's fields, references, placement
 * and lifecycle entries with the source. References inside the copied tree must move to the copy,
 * while those that point outside it must stay.
 */
#include <gtest/gtest.h>

#include "SceneFixtures.h"

namespace scenetest {
namespace {

using ::testing::ElementsAre;

class TemplateTest : public SceneTest {
 protected:
  // The frame lets the scene's own objects start before the journal is cleared, so tests see only
  // entries they cause. The template is taken from the recorder's target field because a search by
  // name does not find it.
  void SetUp() override {
    SceneTest::SetUp();
    LoadNow("scenes/Templates.json");
    Step();
    Journal().clear();
    enemy = Named("Spawner")->GetComponent<TestRecorder>()->target.Get();
    ASSERT_NE(enemy, nullptr);
  }
  SceneObject* enemy = nullptr;
};

TEST_F(TemplateTest, TemplatesAreReachableButNeverRunOrShowUp) {
  EXPECT_EQ(enemy->GetName(), "Enemy");
  EXPECT_FALSE(enemy->activeInHierarchy());
  EXPECT_EQ(SceneObject::Find("Enemy"), nullptr);
  // The template's Gun child carries a TestDerived, so a count of zero shows that searches by type
  // skip templates as well.
  EXPECT_EQ(SceneObject::FindObjectsOfType<TestDerived>(true).size(), 0u);
  Step(2);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(TemplateTest, CopiesFieldsAndMovesInnerReferencesOntoTheCopy) {
  SceneObject* copy = SceneObject::Instantiate(*enemy);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Enemy(Clone)");
  EXPECT_EQ(&copy->scene(), &engine_->activeScene());
  EXPECT_EQ(copy->tag, "Foe");
  EXPECT_EQ(copy->layer, 2);
  EXPECT_EQ(copy->transform().position(), Vector3(5, 0, 0));
  Transform* gunT = copy->transform().Find("Gun");
  ASSERT_NE(gunT, nullptr);
  SceneObject* gun = &gunT->GetSceneObject();
  // The inactive state is copied too, and the journal checked further down accordingly has no
  // Awake for Gun.
  EXPECT_FALSE(gun->activeSelf());
  EXPECT_EQ(gun->transform().localPosition(), Vector3(1, 0, 0));

  auto* r = copy->GetComponent<TestRecorder>();
  auto* original = enemy->GetComponent<TestRecorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->count, 3);
  EXPECT_EQ(r->label, "grunt");
  // The target, the peer and the anchor nested in point all refer to the Gun side of the template,
  // so on the copy they must lead to the copy's own Gun.
  EXPECT_EQ(r->target.Get(), gun);
  EXPECT_EQ(r->peer.Get(), gun->GetComponent<TestDerived>());
  EXPECT_EQ(r->point.anchor.Get(), gun);
  ASSERT_EQ(r->targets.size(), 2u);
  EXPECT_EQ(r->targets[0].Get(), Named("World"));  // outside the copy: unchanged
  EXPECT_EQ(r->targets[1].Get(), copy);
  EXPECT_EQ(r->sprite, original->sprite);
  EXPECT_EQ(r->settings, original->settings);
  auto* d = gun->GetComponent<TestDerived>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->extra, 4);
  EXPECT_FALSE(d->enabled());

  // The template is untouched.
  EXPECT_EQ(original->target.Get(), &enemy->transform().Find("Gun")->GetSceneObject());

  // Scene-bound calls of the copy reach the copy's objects.
  EXPECT_THAT(Journal(), ElementsAre("Awake:Enemy(Clone)", "OnEnable:Enemy(Clone)"));
  Journal().clear();
  // The first call goes to the copied Gun. The second keeps World as its target, since World is
  // outside the template, but its object argument has moved to the copied Gun.
  r->onFire.Invoke();
  EXPECT_THAT(Journal(), ElementsAre("Ping:Gun", "TakeObject:World:Gun"));
  ASSERT_EQ(r->onFire.persistentCalls().size(), 2u);
  EXPECT_EQ(r->onFire.persistentCalls()[0].target.Get(), d);
  EXPECT_EQ(std::get<Handle<Object>>(r->onFire.persistentCalls()[1].argument).Get(), gun);
}

TEST_F(TemplateTest, PlacesTheCopyUnderAParent) {
  SceneObject* world = Named("World");
  world->transform().SetPosition({10, 0, 0});
  // With false the template's local position is kept, so the copy lands at 10 + 5 = 15 in the
  // world.
  SceneObject* local = SceneObject::Instantiate(*enemy, &world->transform(), false);
  EXPECT_EQ(local->transform().parent(), &world->transform());
  EXPECT_EQ(local->transform().localPosition(), Vector3(5, 0, 0));
  EXPECT_EQ(local->transform().position(), Vector3(15, 0, 0));
  // With true the world position is kept, so the copy stays at 5 although its parent is at 10.
  SceneObject* kept = SceneObject::Instantiate(*enemy, &world->transform(), true);
  EXPECT_EQ(kept->transform().position(), Vector3(5, 0, 0));
}

TEST_F(TemplateTest, CopiesOfLiveObjectsStartTheirOwnLifecycle) {
  SceneObject* w = Named("World");
  SceneObject* copy = SceneObject::Instantiate(*w);
  EXPECT_THAT(Journal(), ElementsAre("Awake:World(Clone)", "OnEnable:World(Clone)"));
  // Awake and OnEnable have already run inside Instantiate, while Start waits for the next frame.
  // World itself adds no entry, because it started during SetUp.
  Step();
  EXPECT_THAT(Journal(), ElementsAre("Awake:World(Clone)", "OnEnable:World(Clone)", "Start:World(Clone)"));
  EXPECT_NE(copy->GetComponent<TestRecorder>(), w->GetComponent<TestRecorder>());
}

}  // namespace
}  // namespace scenetest
