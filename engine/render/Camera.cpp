/*
 * Converts points between world, camera, viewport and pixel space, builds picking rays and culls
 * boxes. A world point goes through camera space and is divided by the half extents of the view at
 * its depth; the way back runs the same steps in reverse. Enabled cameras enter themselves in the
 * RenderModule's list, which the static lookups read, so without that module there are no cameras
 * to find.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_ENUM(CameraClearFlags, "CameraClearFlags",
               {{"Skybox", CameraClearFlags::Skybox},
                {"SolidColor", CameraClearFlags::SolidColor},
                {"Depth", CameraClearFlags::Depth},
                {"Nothing", CameraClearFlags::Nothing}});

GLOSSMEND_DEFINE(Camera);

Camera* Camera::main() {
  auto* m = Engine::FindModule<RenderModule>();
  if (!m) return nullptr;
  for (Camera* c : m->cameras())
    if (c->sceneObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

// Returned by value, so a caller may enable or disable cameras while looping over the result.
std::vector<Camera*> Camera::allCameras() {
  auto* m = Engine::FindModule<RenderModule>();
  return m ? m->cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() {
  if (auto* m = Engine::FindModule<RenderModule>()) m->Add(this);
}

void Camera::OnDisable() {
  if (auto* m = Engine::FindModule<RenderModule>()) m->Remove(this);
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
// Both sides become float before dividing: 1920 by 1080 gives about 1.78, not the integer 1.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// Subtracts the position before undoing the rotation, the exact reverse of CameraToWorldPoint. The
// transform's scale plays no part in either.
Vector3 Camera::WorldToCameraPoint(Vector3 world) const {
  const Transform& t = transform();
  return t.rotation().Inverse() * (world - t.position());
}

Vector3 Camera::CameraToWorldPoint(Vector3 cam) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * cam;
}

namespace {
// Half extents of the view at distance z in front of the camera.
void HalfExtents(const Camera& c, float z, float& hw, float& hh) {
  // The orthographic view is equally large at any z. In perspective it grows with z: 60 degrees at
  // z = 10 gives hh = 10 * tan(30) = 5.77. A negative z gives negative extents, so a point behind
  // the camera comes out mirrored; check the returned z before using x and y.
  if (c.orthographic) {
    hh = c.orthographicSize;
  } else {
    hh = z * std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
  }
  hw = hh * c.aspect();
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 v = WorldToCameraPoint(world);
  float hw, hh;
  HalfExtents(*this, v.z, hw, hh);
  return {v.x / (2.0f * hw) + 0.5f, v.y / (2.0f * hh) + 0.5f, v.z};
}

// The caller's z sets the depth. In perspective, z = 0 has no extent, so any viewport point then
// lands on the camera's own position.
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  float hw, hh;
  HalfExtents(*this, vp.z, hw, hh);
  return CameraToWorldPoint({(vp.x - 0.5f) * 2.0f * hw, (vp.y - 0.5f) * 2.0f * hh, vp.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
  return {vp.x * static_cast<float>(pixelWidth()), vp.y * static_cast<float>(pixelHeight()), vp.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// The input's z is ignored. Because the ray starts on the near plane, hit distances count from
// there and not from the camera. The perspective direction is the offset from the camera to that
// origin, so it relies on a nonzero near plane.
Ray Camera::ViewportPointToRay(Vector3 vp) const {
  Vector3 origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  if (orthographic) return Ray(origin, transform().forward());
  return Ray(origin, origin - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// Tests the eight corners in camera space; the bits of i choose min or max per axis, so i = 5
// takes max x, min y, max z. The test is conservative: a box near an edge of the view may pass
// without overlapping it, but one that overlaps is not rejected.
bool Camera::IsVisible(const Bounds& b) const {
  Vector3 mn = b.min(), mx = b.max();
  Vector3 c[8];
  for (int i = 0; i < 8; ++i)
    c[i] = WorldToCameraPoint({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z});
  float tanH = orthographic ? 0.0f : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float asp = aspect();
  // A box is outside when all its corners lie beyond one plane of the view volume.
  auto allOutside = [&](auto outside) {
    for (const Vector3& p : c)
      if (!outside(p)) return false;
    return true;
  };
  if (allOutside([&](Vector3 p) { return p.z < nearClipPlane; })) return false;
  if (allOutside([&](Vector3 p) { return p.z > farClipPlane; })) return false;
  // In perspective this is a plane through the camera for either sign of z, so the side tests hold
  // for corners behind the camera too.
  auto hh = [&](const Vector3& p) { return orthographic ? orthographicSize : p.z * tanH; };
  if (allOutside([&](Vector3 p) { return p.x > hh(p) * asp; })) return false;
  if (allOutside([&](Vector3 p) { return p.x < -hh(p) * asp; })) return false;
  if (allOutside([&](Vector3 p) { return p.y > hh(p); })) return false;
  if (allOutside([&](Vector3 p) { return p.y < -hh(p); })) return false;
  return true;
}

}  // namespace engine
