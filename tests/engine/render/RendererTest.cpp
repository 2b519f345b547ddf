/*
 * Checks how sprite and mesh renderers report their bounds, when they tell their object that it
 * came into or left a camera's view, and how materials and meshes guard their data. The renderer
 * tests share a fixture that fixes the screen size, because the width an orthographic camera sees
 * follows from it. Entering or leaving the view by moving is noticed in Step(), so a test moves
 * the object, steps, and then reads the log; disabling a renderer reports at once. The mesh test
 * needs no engine and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Writes into a vector owned by the test. The pointer is followed without a check, so it must be
// set before the first Step() that could make the object visible.
struct VisibilityLog : Component {
  std::vector<std::string>* events = nullptr;
  void OnBecameVisible() override { events->push_back("visible"); }
  void OnBecameInvisible() override { events->push_back("invisible"); }
};

class RendererTest : public test::EngineTest {
 protected:
  // The aspect is 540 / 960 = 0.5625. With a half height of 5 the camera sees 5 * 0.5625 = 2.8125
  // units to each side, and the positions in the visibility test depend on that number.
  void SetUp() override { Screen::SetSize(540, 960); }
  Camera* MainCamera() {
    auto* cam = Create<Camera>("Main Camera");
    cam->sceneObject().tag = "MainCamera";
    cam->orthographic = true;
    cam->transform().SetPosition({0, 0, -10});
    return cam;
  }
  // At 100 pixels per unit a 200x100 sprite measures 2x1 units. The pivot is a fraction of the
  // rectangle, so {0, 0} is the lower left corner and the default is the centre.
  static std::shared_ptr<Sprite> Sprite100(int w, int h, Vector2 pivot = {0.5f, 0.5f}) {
    return Sprite::Create(std::make_shared<Texture2D>(w, h), {0, 0, float(w), float(h)}, pivot, 100);
  }
};

TEST_F(RendererTest, SpriteBoundsFollowPivotScaleAndRotation) {
  auto* sr = Create<SpriteRenderer>("Dirt");
  EXPECT_EQ(sr->bounds().size, Vector3::Zero()) << "no sprite: an empty box";
  sr->sprite = Sprite100(200, 100, {0, 0});
  sr->transform().SetPosition({1, 1, 0});
  // With the pivot in the lower left corner the box starts at the object's position and ends at (1
  // + 2, 1 + 1).
  ExpectNear(sr->bounds().min(), {1, 1, 0});
  ExpectNear(sr->bounds().max(), {3, 2, 0});
  sr->transform().SetLocalScale({2, 3, 1});
  ExpectNear(sr->bounds().size, {4, 3, 0});
  sr->transform().SetEulerAngles({0, 0, 90});
  // Bounds are aligned to the world axes, so a quarter turn swaps the 4x3 extent to 3x4.
  ExpectNear(sr->bounds().size, {3, 4, 0});
  // Flipping mirrors around the pivot.
  sr->transform().SetEulerAngles({0, 0, 0});
  sr->transform().SetLocalScale({1, 1, 1});
  sr->flipX = true;
  // The pivot stays at x = 1 and the 2 units of width now reach to the left, down to x = -1.
  ExpectNear(sr->bounds().min(), {-1, 1, 0});
  Vector3 c[4];
  ASSERT_TRUE(sr->WorldCorners(c));
  // Corners keep the order of the texture and are not sorted by position, so after the flip corner
  // 0 has the larger x.
  EXPECT_NEAR(c[0].x, 1, 1e-5f) << "the sprite's left texels sit on the right";
  EXPECT_NEAR(c[2].x, -1, 1e-5f);
}

TEST_F(RendererTest, MeshBoundsThroughTheTransform) {
  SceneObject* o = CreateObject("Canvas");
  auto* mr = o->AddComponent<MeshRenderer>();
  EXPECT_EQ(mr->bounds().size, Vector3::Zero());
  // The filter arrives after the renderer and after a first bounds query, so the renderer must not
  // hold on to the empty result.
  o->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad(1, 1);
  o->transform().SetLocalScale({6, 4, 1});
  o->transform().SetPosition({2, 0, 1});
  ExpectNear(mr->bounds().size, {6, 4, 0});
  ExpectNear(mr->bounds().center, {2, 0, 1});
}

TEST_F(RendererTest, ObjectsHearWhenTheirRendererEntersAndLeavesTheView) {
  MainCamera();  // sees x within ±2.8125, y within ±5
  std::vector<std::string> events;
  auto* sr = Create<SpriteRenderer>("Marker");
  sr->sprite = Sprite100(50, 50);
  sr->sceneObject().AddComponent<VisibilityLog>()->events = &events;
  sr->transform().SetPosition({10, 0, 0});
  Step();
  EXPECT_TRUE(events.empty()) << "starts unseen and says nothing";
  EXPECT_FALSE(sr->isVisible());
  // The sprite is 0.5 units wide, so its left edge is at 2.9 - 0.25 = 2.65, inside 2.8125 although
  // its centre is outside.
  sr->transform().SetPosition({2.9f, 0, 0});  // its left edge pokes into the view
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"visible"}));
  EXPECT_TRUE(sr->isVisible());
  Step(3);
  EXPECT_EQ(events.size(), 1u) << "no repeats while it stays";
  // The top edge is at -6 + 0.25 = -5.75, below the view's lower limit of -5.
  sr->transform().SetPosition({0, -6, 0});
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"visible", "invisible"}));
  // Switching the renderer off while seen counts as leaving the view.
  sr->transform().SetPosition({0, 0, 0});
  Step();
  sr->SetEnabled(false);
  // The event is there before any further Step(), and the Step() that follows must not report the
  // same exit again.
  EXPECT_EQ(events, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
  Step();
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(RendererTest, NothingIsVisibleWithoutACameraOrOutsideItsLayers) {
  std::vector<std::string> events;
  auto* sr = Create<SpriteRenderer>("Marker");
  sr->sprite = Sprite100(50, 50);
  sr->sceneObject().AddComponent<VisibilityLog>()->events = &events;
  Step();
  EXPECT_TRUE(events.empty());
  Camera* cam = MainCamera();
  // Clears bit 0 and keeps the other layers; -1 below sets all bits again.
  cam->cullingMask = ~1;  // not layer 0
  Step();
  EXPECT_TRUE(events.empty());
  cam->cullingMask = -1;
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"visible"}));
}

TEST_F(RendererTest, MaterialThroughTheRendererIsItsOwnCopy) {
  auto shared = std::make_shared<Material>("Unlit/Transparent");
  auto texA = std::make_shared<Texture2D>(2, 2);
  shared->SetMainTexture(texA);
  SceneObject* a = CreateObject("A");
  SceneObject* b = CreateObject("B");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->sharedMaterial = shared;
  rb->sharedMaterial = shared;
  // The first call makes the copy and later calls return the same one. The copy starts with the
  // same texture object, not with a duplicate of it.
  auto own = ra->material();
  EXPECT_EQ(own, ra->material()) << "the same copy on every use";
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->mainTexture(), texA);
  // Changing the copy must reach neither the shared material nor the other renderer that uses it.
  own->SetMainTexture(std::make_shared<Texture2D>(4, 4));
  EXPECT_EQ(shared->mainTexture(), texA);
  EXPECT_EQ(rb->sharedMaterial->mainTexture(), texA);
  // A renderer without a material gets a default one.
  auto* rc = CreateObject("C")->AddComponent<MeshRenderer>();
  EXPECT_TRUE(rc->material()->HasProperty("_MainTex"));
}

TEST_F(RendererTest, MaterialPropertiesComeFromTheShader) {
  Material tex("Unlit/Transparent");
  Material plain("Unlit/Color");
  EXPECT_TRUE(tex.HasProperty("_MainTex"));
  EXPECT_TRUE(tex.HasProperty("_Color"));
  EXPECT_FALSE(tex.HasProperty("_BumpMap"));
  EXPECT_FALSE(plain.HasProperty("_MainTex"));
  EXPECT_EQ(tex.GetTexture("_MainTex"), nullptr);
  // A property the shader lacks is logged and dropped, while an unknown shader name throws from
  // the constructor.
  plain.SetTexture("_MainTex", std::make_shared<Texture2D>(1, 1));
  EXPECT_EQ(plain.mainTexture(), nullptr);
  EXPECT_TRUE(log().Contains("Material doesn't have a texture property '_MainTex'"));
  EXPECT_THROW(Material("No/Such"), std::invalid_argument);
}

TEST(MeshTest, QuadAndBadTriangles) {
  auto q = Mesh::CreateQuad(2, 4);
  EXPECT_EQ(q->vertexCount(), 4);
  EXPECT_EQ(q->uv().size(), 4u);
  EXPECT_EQ(q->bounds().size, (Vector3{2, 4, 0}));
  // The version and the triangles are saved to show that a rejected call changes nothing, not even
  // the change counter.
  uint64_t v = q->version();
  auto before = q->triangles();
  // Two indices do not make a triangle, index 4 is one past the last of four vertices, and one UV
  // does not match four vertices.
  EXPECT_THROW(q->SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(q->SetTriangles({0, 1, 4}), std::invalid_argument);
  EXPECT_THROW(q->SetUVs({{0, 0}}), std::invalid_argument);
  EXPECT_EQ(q->triangles(), before);
  EXPECT_EQ(q->version(), v);
  // Fewer vertices drop triangles that would point past them.
  q->SetVertices({{0, 0, 0}, {1, 0, 0}});
  // Only indices 0 and 1 remain valid, and both triangles of the quad need a third corner. The
  // four old UVs no longer match two vertices and are cleared, not cut down.
  EXPECT_TRUE(q->triangles().empty());
  EXPECT_TRUE(q->uv().empty());
}

}  // namespace
}  // namespace engine
