/*
 * These tests pin down how components come into being other than by a plain typed add: as a
 * requirement of another component, from a TypeInfo, and as part of a copied hierarchy. Health
 * carries one declared member of each kind that copying has to handle, plain values, a list, and
 * handles that may point inside or outside the copied tree. Body and Mover write their Awake calls
 * to one shared list, which the fixture connects before each test and disconnects afterwards.
 * Undeclared stands for a component that copying has to leave out.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestEngine.h"

namespace engine::test {

class Health : public Component {
  GLOSSMEND_DECLARE_AS(Health, "CoreTestHealth") { GLOSSMEND_MEMBERS(hp, label, marks, target, buddy); }

 public:
  int hp = 3;
  std::string label;
  std::vector<int> marks;
  Handle<SceneObject> target;
  Handle<Health> buddy;
  // Left out of the declared members on purpose of the check below: the original wakes with hp at
  // its default 3, so a 7 here on the copy can only come from the copy's own Awake, run after hp
  // was filled in.
  int hpSeenInAwake = -1;
  void Awake() override { hpSeenInAwake = hp; }
};

class Body : public Component {
  GLOSSMEND_DECLARE_AS(Body, "CoreTestBody") {}

 public:
  // The list is reached through a static because a Body made from its TypeInfo gets no constructor
  // arguments. Null means that nothing is recorded.
  static inline Events* events = nullptr;
  void Awake() override {
    if (events) events->push_back("Body.Awake");
  }
};

class Mover : public Component {
  GLOSSMEND_DECLARE_AS(Mover, "CoreTestMover") {}

 public:
  std::vector<const TypeInfo*> RequiredComponents() const override { return {&TypeOf<Body>()}; }
  void Awake() override {
    if (Body::events) Body::events->push_back("Mover.Awake");
  }
};

class Undeclared : public Component {};

GLOSSMEND_DEFINE(Health);
GLOSSMEND_DEFINE(Body);
GLOSSMEND_DEFINE(Mover);

namespace {

class Copies : public EngineTest {
 protected:
  Events events;
  void SetUp() override { Body::events = &events; }
  void TearDown() override {
    EngineTest::TearDown();
    // The static outlives the fixture, so it must not keep pointing at the events member once the
    // test is over.
    Body::events = nullptr;
  }
};

TEST_F(Copies, RequiredComponentsAreAddedFirstAndOnce) {
  SceneObject* o = CreateObject("A");
  o->AddComponent<Mover>();
  ASSERT_EQ(o->components().size(), 2u);
  EXPECT_NE(dynamic_cast<Body*>(o->components()[0].get()), nullptr);
  EXPECT_EQ(events, (Events{"Body.Awake", "Mover.Awake"}));
  o->AddComponent<Mover>();
  // The Body already on the object satisfies the second Mover too.
  EXPECT_EQ(o->GetComponents<Body>().size(), 1u);
}

TEST_F(Copies, AddingByDeclaredTypeRunsTheHooks) {
  SceneObject* o = CreateObject("A");
  Component* c = o->AddComponent(TypeOf<Body>());
  ASSERT_NE(dynamic_cast<Body*>(c), nullptr);
  EXPECT_EQ(events, (Events{"Body.Awake"}));
}

TEST_F(Copies, InstantiateCopiesTheHierarchyAndRemapsInnerReferences) {
  SceneObject* outside = CreateObject("Outside");
  auto* outsideHealth = outside->AddComponent<Health>();
  SceneObject* root = CreateObject("Root");
  root->tag = "Dents";
  root->layer = 5;
  root->transform().SetPosition({1, 2, 3});
  SceneObject* child = CreateObject("Child", &root->transform());
  child->transform().SetLocalPosition({0, 1, 0});
  SceneObject* off = CreateObject("Off", &root->transform());
  off->SetActive(false);
  auto* rootHealth = root->AddComponent<Health>();
  rootHealth->hp = 7;
  rootHealth->label = "car";
  rootHealth->marks = {1, 2};
  // The handles cover each direction: root to child and child to root stay inside the tree and
  // must be remapped, while the root's buddy lies outside it and must stay as it is.
  rootHealth->target = child;
  rootHealth->buddy = outsideHealth;
  auto* childHealth = child->AddComponent<Health>();
  childHealth->target = root;
  childHealth->buddy = rootHealth;
  childHealth->SetEnabled(false);
  root->AddComponent<Undeclared>();
  SetRethrowFaults(false);

  SceneObject* copy = SceneObject::Instantiate(*root);
  ASSERT_NE(copy, nullptr);
  // Only the root of the copy gets the suffix; the child below is still called "Child".
  EXPECT_EQ(copy->GetName(), "Root(Clone)");
  EXPECT_EQ(copy->tag, "Dents");
  EXPECT_EQ(copy->layer, 5);
  EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 3}));
  ASSERT_EQ(copy->transform().childCount(), 2);
  SceneObject& copyChild = copy->transform().GetChild(0)->GetSceneObject();
  SceneObject& copyOff = copy->transform().GetChild(1)->GetSceneObject();
  EXPECT_EQ(copyChild.GetName(), "Child");
  EXPECT_EQ(copyChild.transform().localPosition(), (Vector3{0, 1, 0}));
  EXPECT_FALSE(copyOff.activeSelf());

  auto* h = copy->GetComponent<Health>();
  ASSERT_NE(h, nullptr);
  EXPECT_NE(h, rootHealth);
  EXPECT_EQ(h->hp, 7);
  EXPECT_EQ(h->hpSeenInAwake, 7);  // creation hooks see the copied fields
  EXPECT_EQ(h->label, "car");
  EXPECT_EQ(h->marks, (std::vector<int>{1, 2}));
  EXPECT_EQ(h->target.Get(), &copyChild);    // inside: the copy
  EXPECT_EQ(h->buddy.Get(), outsideHealth);  // outside: unchanged
  auto* ch = copyChild.GetComponent<Health>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->target.Get(), copy);
  EXPECT_EQ(ch->buddy.Get(), h);
  // The enabled flag travels with the copy although Health does not declare it as a member.
  EXPECT_FALSE(ch->enabled());
  EXPECT_EQ(copy->GetComponent<Undeclared>(), nullptr);
  EXPECT_EQ(log().Messages(LogLevel::Warning).size(), 1u);  // the undeclared one, named
  EXPECT_TRUE(log().ContainsSubstring("Undeclared"));
  EXPECT_EQ(rootHealth->target.Get(), child);  // the original is left alone
}

TEST_F(Copies, InstantiateUnderAParent) {
  SceneObject* parent = CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  SceneObject* original = CreateObject("Item");
  original->transform().SetPosition({1, 0, 0});
  // With true the world position is kept, so x stays 1 under a parent at 10. With false the
  // original's position is taken as local to the parent, which gives 10 + 1 = 11.
  SceneObject* kept = SceneObject::Instantiate(*original, &parent->transform(), true);
  SceneObject* local = SceneObject::Instantiate(*original, &parent->transform(), false);
  EXPECT_EQ(kept->transform().parent(), &parent->transform());
  EXPECT_EQ(kept->transform().position(), (Vector3{1, 0, 0}));
  EXPECT_EQ(local->transform().position(), (Vector3{11, 0, 0}));
}

}  // namespace
}  // namespace engine::test
