/*
 * Checks ray casts against mesh and box colliders, and the trigger events that overlapping boxes
 * send. Most tests build quads with Canvas and shoot at them with Down, a ray from z -10 along +z,
 * so the hit distance is the target's z plus 10. The texture coordinate of a hit matters most,
 * since it tells where on a canvas the ray landed. Casts see changes to transforms, meshes and
 * switches without a frame in between, while trigger events need Step to run frames. The query
 * switches on Physics are static and must be put back by the test that changes them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Physics3D.h"
#include "engine/render/Mesh.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

class RaycastTest : public test::EngineTest {
 protected:
  // A quad object with a mesh filter and a mesh collider, as a paintable canvas is made.
  MeshCollider* Canvas(const std::string& name, Vector3 pos, float w = 2, float h = 1, int layer = 0) {
    SceneObject* o = CreateObject(name);
    o->layer = layer;
    o->transform().SetPosition(pos);
    // The mesh goes on the filter and not on the collider, which finds it there.
    o->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad(w, h);
    return o->AddComponent<MeshCollider>();
  }
  static Ray Down(float x, float y) { return Ray({x, y, -10}, {0, 0, 1}); }
};

TEST_F(RaycastTest, TextureCoordinateAcrossAQuad) {
  MeshCollider* c = Canvas("Canvas", {1, 2, 0});  // spans x 0..2, y 1.5..2.5
  struct Case {
    float x, y, u, v;
  };
  // Here u is x / 2 and v is y - 1.5, so (0.5, 2.25) gives (0.25, 0.75). The near-corner points
  // stay 0.001 inside, clear of the question whether an edge itself counts.
  for (const Case& k : std::vector<Case>{{1, 2, 0.5f, 0.5f},
                                         {0.001f, 1.501f, 0.0005f, 0.001f},
                                         {1.999f, 2.499f, 0.9995f, 0.999f},
                                         {0.5f, 2.25f, 0.25f, 0.75f},
                                         {1.5f, 1.75f, 0.75f, 0.25f}}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(k.x, k.y), hit)) << k.x << "," << k.y;
    EXPECT_EQ(hit.collider.Get(), c);
    EXPECT_NEAR(hit.textureCoord.x, k.u, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, k.v, 1e-4f);
    EXPECT_NEAR(hit.distance, 10, 1e-4f);
    EXPECT_NEAR(hit.point.x, k.x, 1e-4f);
    EXPECT_NEAR(hit.point.z, 0, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
  }
  RaycastHit miss;
  EXPECT_FALSE(Physics::Raycast(Down(2.01f, 2), miss));
  EXPECT_FALSE(Physics::Raycast(Down(1, 1.49f), miss));
}

TEST_F(RaycastTest, TextureCoordinateOnARotatedScaledMesh) {
  MeshCollider* c = Canvas("Canvas", {0, 0, 5}, 1, 1);
  // Turned a quarter to the left and stretched: the texture's u axis now runs up the screen.
  c->transform().SetEulerAngles({0, 0, 90});
  c->transform().SetLocalScale({4, 2, 1});
  struct Case {
    float x, y, u, v;
  };
  for (const Case& k : std::vector<Case>{
           {0, 0, 0.5f, 0.5f}, {0, 1.5f, 0.875f, 0.5f}, {-0.5f, 0, 0.5f, 0.75f}, {0.9f, -1.9f, 0.025f, 0.05f}}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(k.x, k.y), hit)) << k.x << "," << k.y;
    EXPECT_NEAR(hit.textureCoord.x, k.u, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, k.v, 1e-4f);
    // Distance is in world units, 10 + 5, and is not affected by the object's scale.
    EXPECT_NEAR(hit.distance, 15, 1e-4f);
  }
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Down(1.1f, 0), hit)) << "outside the stretched quad";
}

TEST_F(RaycastTest, FollowsTheObjectWhenItMoves) {
  MeshCollider* c = Canvas("Canvas", {0, 0, 0}, 1, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(0.25f, 0), hit));
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
  // The ray stays put and the quad moves right by half its width, so u drops from 0.75 to 0.25.
  c->transform().SetPosition({0.5f, 0, 0});
  ASSERT_TRUE(Physics::Raycast(Down(0.25f, 0), hit));
  EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
  // A new mesh on the filter is picked up too.
  c->GetComponent<MeshFilter>()->mesh = Mesh::CreateQuad(4, 4);
  // This x lies outside the old quad, which ended at 1. The new one starts at 0.5 - 2 = -1.5, so u
  // is 3.9 / 4 = 0.975.
  ASSERT_TRUE(Physics::Raycast(Down(2.4f, 0), hit));
  EXPECT_NEAR(hit.textureCoord.x, 0.975f, 1e-4f);
}

TEST_F(RaycastTest, LayerMaskSelectsTheLayersThatCount) {
  Canvas("Near", {0, 0, 0}, 1, 1, /*layer*/ 3);
  Canvas("Far", {0, 0, 2}, 1, 1, /*layer*/ 0);
  struct Case {
    int mask;
    const char* expected;  // nullptr: no hit
  };
  // Bit n of the mask stands for layer n, so 1 means layer 0 and not layer 1. With mask 1 the
  // nearer quad is passed through and does not block the ray.
  for (const Case& k : std::vector<Case>{{Physics::AllLayers, "Near"},
                                         {1, "Far"},
                                         {1 << 3, "Near"},
                                         {(1 << 3) | 1, "Near"},
                                         {1 << 4, nullptr},
                                         {0, nullptr}}) {
    RaycastHit hit;
    bool any = Physics::Raycast(Down(0, 0), hit, Physics::Infinity, k.mask);
    if (!k.expected) {
      EXPECT_FALSE(any) << k.mask;
      continue;
    }
    ASSERT_TRUE(any) << k.mask;
    EXPECT_EQ(hit.transform()->GetSceneObject().GetName(), k.expected) << k.mask;
  }
}

TEST_F(RaycastTest, NearestHitWithinTheDistance) {
  // The farther quad is made first, so an answer in creation order would fail.
  Canvas("Far", {0, 0, 4}, 1, 1);
  Canvas("Near", {0, 0, 1}, 1, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(0, 0), hit));
  EXPECT_EQ(hit.transform()->GetSceneObject().GetName(), "Near");
  // The near quad is at distance 11, just beyond 10.5. A negative distance reaches nothing.
  EXPECT_FALSE(Physics::Raycast(Down(0, 0), hit, 10.5f));
  EXPECT_FALSE(Physics::Raycast(Down(0, 0), hit, -1.0f));
  // RaycastAll gives the hits sorted by distance, nearest first.
  auto all = Physics::RaycastAll(Down(0, 0));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].transform()->GetSceneObject().GetName(), "Near");
  EXPECT_EQ(all[1].transform()->GetSceneObject().GetName(), "Far");
}

TEST_F(RaycastTest, OnlyEnabledCollidersOnActiveObjectsFrontFacesAndKnownMeshes) {
  MeshCollider* c = Canvas("Canvas", {0, 0, 0}, 1, 1);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, -1}), hit)) << "from behind";
  // Checked with EXPECT and not ASSERT, so a failure still reaches the line that switches this off
  // again for later tests.
  Physics::queriesHitBackfaces = true;
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, -1}), hit));
  Physics::queriesHitBackfaces = false;
  // From here each switch is turned back on before the next is tried, so that one cause at a time
  // explains the miss.
  c->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Down(0, 0), hit));
  c->SetEnabled(true);
  c->sceneObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Down(0, 0), hit));
  c->sceneObject().SetActive(true);
  c->GetComponent<MeshFilter>()->mesh = nullptr;
  EXPECT_FALSE(Physics::Raycast(Down(0, 0), hit)) << "no mesh: nothing to hit";
  // A mesh set on the collider itself is enough, even while the filter has none.
  c->sharedMesh = Mesh::CreateQuad(1, 1);
  EXPECT_TRUE(Physics::Raycast(Down(0, 0), hit));
  // The collider goes with its object, so c must not be used after this.
  SceneObject::DestroyImmediate(&c->sceneObject());
  EXPECT_FALSE(Physics::Raycast(Down(0, 0), hit));
  EXPECT_FALSE(hit.collider) << "the handle of a destroyed collider reads empty";
}

TEST_F(RaycastTest, BoxColliderHitsAndTriggersAreOptional) {
  SceneObject* o = CreateObject("Box");
  o->transform().SetPosition({0, 0, 3});
  auto* box = o->AddComponent<BoxCollider>();
  box->size = {2, 2, 2};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(0.5f, 0.5f), hit));
  // The box is 2 deep around z 3, so its front face is at z 2, 12 from the ray's start. Boxes
  // report a texture coordinate of zero.
  EXPECT_NEAR(hit.distance, 12, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
  EXPECT_EQ(hit.textureCoord, (Vector2{0, 0}));
  box->isTrigger = true;
  EXPECT_TRUE(Physics::Raycast(Down(0.5f, 0.5f), hit));
  Physics::queriesHitTriggers = false;
  EXPECT_FALSE(Physics::Raycast(Down(0.5f, 0.5f), hit));
  Physics::queriesHitTriggers = true;
}

// Writes down trigger calls as text. Both objects share one list, so the order between them is
// recorded too. The list belongs to the test and must be set before the first event arrives.
struct TriggerLog : Component, TriggerListener3D {
  std::vector<std::string>* events = nullptr;
  void OnTriggerEnter(Collider* other) override { events->push_back(GetName() + " enter " + other->GetName()); }
  void OnTriggerExit(Collider* other) override { events->push_back(GetName() + " exit " + other->GetName()); }
};

TEST_F(RaycastTest, BoxTriggerTellsBothObjectsOfEnterAndExit) {
  std::vector<std::string> events;
  SceneObject* gate = CreateObject("Gate");
  gate->AddComponent<BoxCollider>()->isTrigger = true;
  gate->AddComponent<TriggerLog>()->events = &events;
  SceneObject* player = CreateObject("Player");
  player->transform().SetPosition({5, 0, 0});
  player->AddComponent<BoxCollider>();
  player->AddComponent<TriggerLog>()->events = &events;
  Step(3);
  EXPECT_TRUE(events.empty());
  player->transform().SetPosition({0.5f, 0, 0});
  // Three frames of overlap must give one enter per object, with no repeats while the boxes stay
  // together. The object made first is told first.
  Step(3);
  EXPECT_EQ(events, (std::vector<std::string>{"Gate enter Player", "Player enter Gate"}));
  events.clear();
  player->transform().SetPosition({5, 0, 0});
  Step(3);
  EXPECT_EQ(events, (std::vector<std::string>{"Gate exit Player", "Player exit Gate"}));
}

}  // namespace
}  // namespace engine
