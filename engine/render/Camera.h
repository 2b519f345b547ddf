#pragma once
// Cameras: orthographic or perspective, looking along their transform's forward (+Z), y up.
// Screen points are pixels with the origin at the bottom-left of the screen (like Input), their
// z the distance in world units in front of the camera along its forward axis. Viewport
// points are the same normalised to 0..1.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Declaration.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
  GLOSSMEND_DECLARE(Camera) {
    GLOSSMEND_MEMBERS(orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, clearFlags,
                      backgroundColor, depth, cullingMask);
  }

 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;  // Skybox clears like SolidColor
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  float depth = 0.0f;    // cameras render in ascending depth
  int cullingMask = -1;  // layers drawn (bit per layer)

  // The first enabled camera, on an active object tagged "MainCamera", in the order cameras
  // were enabled; nullptr when there is none.
  static Camera* main();
  // Enabled cameras on active objects, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;  // the screen's size (Screen)
  int pixelHeight() const;
  float aspect() const;  // width / height

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the screen point (orthographic: parallel to forward).
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // Camera space: x right, y up, z forward (distance in front of the camera).
  Vector3 WorldToCameraPoint(Vector3 world) const;
  Vector3 CameraToWorldPoint(Vector3 cam) const;
  // Whether a world box lies at least partly inside the view volume.
  bool IsVisible(const Bounds& worldBounds) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
