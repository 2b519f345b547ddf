/*
 * Checks the camera's conversions between world, viewport and screen, its picking rays, and how
 * the main camera is chosen. The fixture fixes the screen at 540 by 960 and places cameras at z
 * -10 looking along +z, so expected pixels and depths can be worked out by hand. Screen points
 * carry the distance in front of the camera in z, and that depth is what lets a conversion be
 * undone.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public test::EngineTest {
 protected:
  void SetUp() override { Screen::SetSize(540, 960); }
  Camera* MakeCamera(const std::string& tag = "MainCamera") {
    auto* cam = Create<Camera>("Camera");
    cam->sceneObject().tag = tag;
    cam->transform().SetPosition({0, 0, -10});
    return cam;
  }
};

TEST_F(CameraTest, OrthographicMapsTheViewOntoTheScreen) {
  Camera* cam = MakeCamera();
  cam->orthographic = true;
  cam->orthographicSize = 5;
  // 540 × 960: 10 units high, 5.625 wide; origin bottom-left.
  struct Case {
    Vector3 world, screen;
  };
  // 960 pixels over 10 units is 96 pixels per unit. For x 1.40625 that gives 270 + 135 = 405, for
  // y 2.5 it gives 480 + 240 = 720, and the depth is -5 + 10 = 5.
  for (const Case& c : {Case{{0, 0, 0}, {270, 480, 10}}, Case{{0, 5, 0}, {270, 960, 10}},
                        Case{{-2.8125f, -5, 3}, {0, 0, 13}}, Case{{1.40625f, 2.5f, -5}, {405, 720, 5}}}) {
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST_F(CameraTest, ConversionsRoundTripForEveryKindOfCamera) {
  Camera* cam = MakeCamera();
  struct Setup {
    bool ortho;
    Vector3 pos, euler;
  };
  const Vector3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 7, 20}};
  for (const Setup& s : {Setup{true, {0, 0, -10}, {0, 0, 0}}, Setup{false, {0, 0, -10}, {0, 0, 0}},
                         Setup{false, {3, -1, -8}, {10, 20, 30}}, Setup{true, {1, 2, -6}, {0, 0, 45}}}) {
    cam->orthographic = s.ortho;
    cam->transform().SetPosition(s.pos);
    cam->transform().SetEulerAngles(s.euler);
    for (Vector3 p : points) {
      Vector3 screen = cam->WorldToScreenPoint(p);
      // A point behind the camera has no usable perspective position, so the setups must keep the
      // points in front. A new setup or point has to respect that.
      ASSERT_GT(screen.z, 0.0f);
      ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f);
      ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 2e-3f);
      // The ray through the point's screen position passes through the point.
      Ray ray = cam->ScreenPointToRay(screen);
      Vector3 toPoint = p - ray.origin;
      // With a unit direction this is the distance along the ray to the spot nearest p, so
      // GetPoint lands on p only if the ray really passes through it.
      float along = Vector3::Dot(toPoint, ray.direction);
      ExpectNear(ray.GetPoint(along), p, 5e-3f);
    }
  }
}

TEST_F(CameraTest, PerspectiveCentreAndEdges) {
  Camera* cam = MakeCamera();
  // At distance 10 the top edge is therefore y 10, and at distance 20 the bottom edge is y -20.
  cam->fieldOfView = 90;  // half-height equals the distance
  ExpectNear(cam->WorldToScreenPoint({0, 10, 0}), {270, 960, 10});
  ExpectNear(cam->WorldToScreenPoint({0, -20, 10}), {270, 0, 20});
  Ray centre = cam->ScreenPointToRay({270, 480, 0});
  ExpectNear(centre.direction, {0, 0, 1});
  // Rays start on the near plane, not at the camera itself.
  ExpectNear(centre.origin, {0, 0, -10 + cam->nearClipPlane});
}

TEST_F(CameraTest, OrthographicRaysRunAlongTheViewDirection) {
  Camera* cam = MakeCamera();
  cam->orthographic = true;
  Ray r = cam->ScreenPointToRay({0, 960, 0});
  ExpectNear(r.direction, {0, 0, 1});
  // The top-left pixel. The half-height of 5 is the camera's default size here, and the half-width
  // is 5 * 540 / 960 = 2.8125.
  ExpectNear(r.origin, {-2.8125f, 5, -10 + cam->nearClipPlane});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera();
  Camera* second = MakeCamera();
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->sceneObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
  SceneObject::DestroyImmediate(&first->sceneObject());
  // The second camera is still inactive, so nothing takes over. It is missing from allCameras for
  // the same reason.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged}));
}

TEST_F(CameraTest, PixelSizeFollowsTheScreen) {
  Camera* cam = MakeCamera();
  // Resized after the camera exists, which shows that the size is read when asked for and not kept
  // from creation.
  Screen::SetSize(800, 600);
  EXPECT_EQ(cam->pixelWidth(), 800);
  EXPECT_EQ(cam->pixelHeight(), 600);
  EXPECT_NEAR(cam->aspect(), 800.0f / 600.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
