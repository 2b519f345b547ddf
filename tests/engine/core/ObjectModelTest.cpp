#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "support/TestEngine.h"

namespace engine::test {
namespace {

class Tagged : public Component {};
class Other : public Component {};

class Objects : public EngineTest {
 protected:
  Events events;  // outlives the engine (it ends in TearDown)
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Objects, HandlesReadEmptyAfterDestructionAndNeverMatchANewObject) {
  SceneObject* o = CreateObject("A");
  auto* c = o->AddComponent<Tagged>();
  Handle<SceneObject> ho(o);
  Handle<Tagged> hc(c);
  Handle<Component> base(hc);
  SceneObject::Destroy(o);
  EXPECT_TRUE(ho);  // until the end of the frame
  EXPECT_TRUE(ho->IsDestroying());
  Step();
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(base);
  EXPECT_TRUE(ho == nullptr);
  // The freed slot is reused by the next object: the old handle still reads empty.
  SceneObject* fresh = CreateObject("B");
  EXPECT_FALSE(ho);
  EXPECT_EQ(Handle<SceneObject>(fresh).Get(), fresh);
  EXPECT_TRUE(Handle<SceneObject>() == Handle<SceneObject>(nullptr));
}

TEST_F(Objects, FindMatchesActiveObjectsByExactNameAcrossScenes) {
  Scene& other = engine().CreateScene("Other");
  SceneObject* inOther = other.CreateObject("Shared");
  SceneObject* persistent = CreateObject("Keeper");
  SceneObject::DontDestroyOnLoad(persistent);
  SceneObject* hidden = CreateObject("Hidden");
  hidden->SetActive(false);
  SceneObject* parent = CreateObject("Parent");
  SceneObject* child = CreateObject("Child", &parent->transform());
  SceneObject* root2 = CreateObject("Other");
  CreateObject("Child", &root2->transform());

  EXPECT_EQ(SceneObject::Find("Shared"), inOther);
  EXPECT_EQ(SceneObject::Find("Keeper"), persistent);
  EXPECT_EQ(SceneObject::Find("shared"), nullptr);  // case-sensitive
  EXPECT_EQ(SceneObject::Find("Hidden"), nullptr);  // inactive
  EXPECT_EQ(SceneObject::Find("Parent/Child"), child);
  EXPECT_EQ(SceneObject::Find("/Parent/Child"), child);
  EXPECT_EQ(SceneObject::Find("/Child"), nullptr);  // not a root
  EXPECT_EQ(SceneObject::Find(""), nullptr);
  parent->SetActive(false);
  EXPECT_EQ(SceneObject::Find("Parent/Child"), nullptr);  // inactive in the hierarchy
  SceneObject::Destroy(inOther);
  EXPECT_EQ(SceneObject::Find("Shared"), nullptr);  // dying objects are not found
}

TEST_F(Objects, TagAndTypeLookups) {
  SceneObject* a = CreateObject("A");
  a->tag = "Dents";
  SceneObject* b = CreateObject("B");
  b->tag = "Dents";
  SceneObject* c = CreateObject("C");
  c->tag = "Dents";
  c->SetActive(false);
  EXPECT_EQ(SceneObject::FindWithTag("Dents"), a);
  EXPECT_EQ(SceneObject::FindObjectsWithTag("Dents"), (std::vector<SceneObject*>{a, b}));
  EXPECT_TRUE(b->CompareTag("Dents"));
  EXPECT_EQ(SceneObject::FindWithTag("Leafs"), nullptr);

  auto* ta = a->AddComponent<Tagged>();
  auto* tc = c->AddComponent<Tagged>();
  ta->SetEnabled(false);
  EXPECT_EQ(SceneObject::FindObjectOfType<Tagged>(), nullptr);  // disabled or inactive
  EXPECT_EQ(SceneObject::FindObjectOfType<Tagged>(true), ta);
  EXPECT_EQ(SceneObject::FindObjectsOfType<Tagged>(true), (std::vector<Tagged*>{ta, tc}));
  ta->SetEnabled(true);
  EXPECT_EQ(SceneObject::FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{ta}));
}

TEST_F(Objects, ComponentLookupsInChildrenAndParents) {
  SceneObject* root = CreateObject("Root");
  SceneObject* mid = CreateObject("Mid", &root->transform());
  SceneObject* leaf = CreateObject("Leaf", &mid->transform());
  SceneObject* off = CreateObject("Off", &root->transform());
  auto* onLeaf = leaf->AddComponent<Tagged>();
  auto* onOff = off->AddComponent<Tagged>();
  auto* onRoot = root->AddComponent<Other>();
  off->SetActive(false);

  EXPECT_EQ(root->GetComponentInChildren<Tagged>(), onLeaf);
  EXPECT_EQ(root->GetComponentsInChildren<Tagged>(), (std::vector<Tagged*>{onLeaf}));
  EXPECT_EQ(root->GetComponentsInChildren<Tagged>(true), (std::vector<Tagged*>{onLeaf, onOff}));
  EXPECT_EQ(off->GetComponentInChildren<Tagged>(), nullptr);  // the object itself is inactive
  EXPECT_EQ(off->GetComponentInChildren<Tagged>(true), onOff);
  EXPECT_EQ(leaf->GetComponentInParent<Other>(), onRoot);
  EXPECT_EQ(onLeaf->GetComponentInParent<Tagged>(), onLeaf);  // itself first
  EXPECT_EQ(root->GetComponent<Tagged>(), nullptr);
  EXPECT_EQ(leaf->GetComponents<Component>().size(), 1u);
}

TEST_F(Objects, ReparentingKeepsOrDropsTheWorldPosition) {
  SceneObject* p = CreateObject("P");
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetLocalScale({2, 2, 2});
  p->transform().SetEulerAngles({0, 0, 90});
  SceneObject* a = CreateObject("A");
  a->transform().SetPosition({10, 4, 0});
  SceneObject* b = CreateObject("B");
  b->transform().SetPosition({1, 0, 0});

  a->transform().SetParent(&p->transform());  // keeps the world position
  ExpectNear(a->transform().position(), {10, 4, 0});
  ExpectNear(a->transform().localPosition(), {2, 0, 0});  // 4 up is 2 along the parent's rotated x
  ExpectNear(a->transform().localScale(), {0.5f, 0.5f, 0.5f});
  ExpectNear(a->transform().up(), {0, 1, 0});  // the world rotation stays too

  b->transform().SetParent(&p->transform(), false);  // keeps the local values
  ExpectNear(b->transform().localPosition(), {1, 0, 0});
  ExpectNear(b->transform().position(), {10, 2, 0});
  ExpectNear(b->transform().up(), {-1, 0, 0});  // turned with its parent
  ExpectNear(p->transform().InverseTransformPoint(b->transform().position()), {1, 0, 0});

  EXPECT_EQ(p->transform().childCount(), 2);
  EXPECT_EQ(p->transform().GetChild(1), &b->transform());
  EXPECT_THROW(p->transform().GetChild(2), std::out_of_range);
  EXPECT_THROW(p->transform().GetChild(-1), std::out_of_range);
  EXPECT_EQ(p->transform().Find("B"), &b->transform());
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(p->transform().GetChild(0), &b->transform());

  a->transform().SetParent(nullptr);
  ExpectNear(a->transform().position(), {10, 4, 0});
  EXPECT_EQ(p->transform().childCount(), 1);
}

TEST_F(Objects, ReparentingUnderItsOwnDescendantIsRefused) {
  SetRethrowFaults(false);
  SceneObject* p = CreateObject("P");
  SceneObject* c = CreateObject("C", &p->transform());
  p->transform().SetParent(&c->transform());
  EXPECT_EQ(p->transform().parent(), nullptr);
  EXPECT_EQ(c->transform().parent(), &p->transform());
  EXPECT_EQ(log().Messages(LogLevel::Error).size(), 1u);
}

TEST_F(Objects, EulerAnglesRoundTrip) {
  SceneObject* o = CreateObject("A");
  for (Vector3 e : {Vector3{0, 0, 30}, Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{45, 0, 350}}) {
    o->transform().SetEulerAngles(e);
    ExpectNear(o->transform().eulerAngles(), e);
    ExpectNear(Quaternion::Euler(o->transform().eulerAngles()) * Vector3::Right(), o->transform().right());
  }
}

TEST_F(Objects, ReparentingUnderAnInactiveParentDisablesAndBack) {
  SceneObject* off = CreateObject("Off");
  off->SetActive(false);
  SceneObject* a = CreateObject("A");
  a->AddComponent<Recorder>(events);
  a->transform().SetParent(&off->transform());
  a->transform().SetParent(nullptr);
  SceneObject::DestroyImmediate(a);
  EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Objects, MarkedObjectsSurviveTheUnloadOfTheirScene) {
  Scene& level = engine().CreateScene("Level");
  engine().SetActiveScene(level);
  SceneObject* keeper = SceneObject::Create("Keeper");
  SceneObject* child = SceneObject::Create("Child", &keeper->transform());
  child->AddComponent<Recorder>(events);
  SceneObject* gone = SceneObject::Create("Gone");
  SceneObject::DontDestroyOnLoad(child);  // moves the whole hierarchy from its root
  Handle<SceneObject> hk(keeper), hg(gone);
  engine().UnloadScene(level);
  EXPECT_TRUE(hk);
  EXPECT_FALSE(hg);
  EXPECT_EQ(&keeper->scene(), &engine().persistentScene());
  EXPECT_EQ(&child->scene(), &engine().persistentScene());
  EXPECT_EQ(SceneObject::Find("Keeper/Child"), child);
  EXPECT_EQ(events, (Events{"Child.Awake", "Child.OnEnable"}));
  EXPECT_EQ(&engine().activeScene(), &scene());  // the harness scene is active again
}

TEST_F(Objects, CreatingUnderAParentUsesItsScene) {
  Scene& other = engine().CreateScene("Other");
  SceneObject* p = other.CreateObject("P");
  SceneObject* c = SceneObject::Create("C", &p->transform());
  EXPECT_EQ(&c->scene(), &other);
  SceneObject* moved = CreateObject("M");
  moved->transform().SetParent(&p->transform());
  EXPECT_EQ(&moved->scene(), &other);
  EXPECT_EQ(other.GetRootObjects(), (std::vector<SceneObject*>{p}));
}

TEST_F(Objects, TransformVersionChangesWithAnAncestor) {
  SceneObject* p = CreateObject("P");
  SceneObject* c = CreateObject("C", &p->transform());
  uint64_t v = c->transform().Version();
  p->transform().SetLocalPosition({1, 0, 0});
  EXPECT_NE(c->transform().Version(), v);
  v = c->transform().Version();
  EXPECT_EQ(c->transform().Version(), v);
}

}  // namespace
}  // namespace engine::test
