#pragma once
// The surface painter: turns the pointer held over a textured mesh into brush strokes on a
// CPU-side copy of the mesh's texture (alpha only), shows that copy as the mesh's texture and
// reports the painted share on every pointer release.
//
// Inert until _Awake runs (ChangeSprites calls it each time it puts a new texture on the
// material). Each _Awake replaces the drawing texture and both buffers from the material's
// current texture.
//
// Ownership: the painter owns its drawing texture and buffers; the source image and the brush
// images belong to the scene. References that outlive a call are handles.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"
#include "game/masking/MaskBuffer.h"

namespace engine {
class Camera;
class EventSystem;
class MeshRenderer;
class Texture2D;
}  // namespace engine

class Masking : public engine::Component {
  GLOSSMEND_DECLARE(Masking) {
    GLOSSMEND_MEMBERS(stop, paintAlphaValue, isInitialAlphaZero, isFollowObject, objectToFollow, paintLayerMask,
                      drawMode, customBrushes, selectedBrush, useAdditiveColors, brushSize, realTimeTexUpdate,
                      textureUpdateSpeed, OnPixelsChange, _Awake, SetBrushSize, SetPaintColor, ClearImageWithImage,
                      ClearImageWithAlphaZero, ReadClearingImage, ReadCurrentCustomBrush)
        .Method<void()>("ClearImage", &Masking::ClearImage)
        .Method<void(int)>("DrawPoint", &Masking::DrawPoint);
  }

 public:
  enum class EarsingMode { Default = 0, CustomBrush = 1 };
  // Subscribers receive the percentage of texels whose alpha is not 0 (precentageDone).
  using OnAplhaChange = engine::SceneEventT<float>;

  // The painter set up last.
  static inline engine::Handle<Masking> instance;

  // Settings, in the order the editor shows them.
  bool stop = false;                // neither paints nor uploads while set
  uint8_t paintAlphaValue = 0;      // 0 erases, 255 restores the source image's alpha
  bool isInitialAlphaZero = false;  // reveal mode: the image starts invisible
  bool isFollowObject = false;
  engine::Handle<engine::SceneObject> objectToFollow;  // the brush sits under its screen position
  int paintLayerMask = 1;
  EarsingMode drawMode = EarsingMode::Default;
  std::vector<std::shared_ptr<engine::Texture2D>> customBrushes;
  int selectedBrush = 0;
  bool useAdditiveColors = false;  // brush images blend a tenth of the way toward the paint alpha
  int brushSize = 24;              // circular brush radius in texels, 1..999
  bool realTimeTexUpdate = true;
  float textureUpdateSpeed = 0.1f;  // seconds between uploads when realTimeTexUpdate is off

  OnAplhaChange OnPixelsChange;

  static constexpr const char* texturePropertyName = "_MainTex";
  static constexpr float brushAlphaLerpVal = 0.1f;

  // Set-up from the material's current texture.
  void _Awake();

  void SetBrushSize(int newSize);
  void SetPaintColor(int newColor);  // clamped to a byte
  void ClearImage();
  void ClearImage(bool updateUndoBuffer);
  void ClearImageWithImage();
  void ClearImageWithAlphaZero();
  void ReadClearingImage();
  void ReadCurrentCustomBrush();
  void DrawCircle(int x, int y);
  void DrawLine(int startX, int startY, int endX, int endY);
  void DrawLine(engine::Vector2 start, engine::Vector2 end);
  void DrawPoint(int x, int y);
  void DrawPoint(int pixel);
  engine::Vector3 PixelToWorld(int x, int y);

  // Run-time state, read-only.
  const std::vector<uint8_t>& pixels() const { return buffer_.pixels(); }
  const std::vector<uint8_t>& clearPixels() const { return buffer_.clearPixels(); }
  int64_t pixelsLength() const { return buffer_.length(); }
  int texWidth() const { return texWidth_; }
  int texHeight() const { return texHeight_; }
  bool usingClearingImage() const { return usingClearingImage_; }
  const std::shared_ptr<engine::Texture2D>& drawingTexture() const { return drawingTexture_; }
  engine::Vector2 pixelUV() const { return pixelUV_; }
  engine::Vector2 pixelUVOld() const { return pixelUVOld_; }
  bool wentOutside() const { return wentOutside_; }
  bool textureNeedsUpdate() const { return textureNeedsUpdate_; }
  float nextTextureUpdate() const { return nextTextureUpdate_; }
  int brushSizeDiv4() const { return brushSizeDiv4_; }
  int customBrushWidth() const { return customBrush_.width; }
  int customBrushHeight() const { return customBrush_.height; }
  // The share that a release would report now.
  float PaintedPercentage() const { return buffer_.PaintedPercentage(); }

  std::vector<const engine::TypeInfo*> RequiredComponents() const override;
  // Until the first _Awake the material still holds whatever the scene gave it, not the
  // level's picture: the renderer draws nothing until then.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandlePointer();
  // Ray from the main camera through the screen point; true only on a hit of this painter's
  // own collider, with the texel position of the hit.
  bool RaycastCanvas(engine::Vector2 screenPoint, engine::Vector2& texel) const;
  void Stamp(int x, int y);  // the stroke's stamp for drawMode
  void StrokeLine(engine::Vector2 from, engine::Vector2 to);
  void UploadChanges();  // the changed rectangle to the drawing texture
  void UploadNow();
  void StartBars();
  void ReportPercentage();

  bool awake_ = false;
  bool hidUntilSetUp_ = false;  // this painter switched its renderer off until the first _Awake
  masking::MaskBuffer buffer_;
  masking::CircleBrush circle_{24};
  masking::BrushImage customBrush_;
  int brushSizeDiv4_ = 6;
  int texWidth_ = 0, texHeight_ = 0;
  bool usingClearingImage_ = false;
  std::shared_ptr<engine::Texture2D> drawingTexture_;
  engine::Vector2 pixelUV_, pixelUVOld_;
  bool wentOutside_ = false;
  bool textureNeedsUpdate_ = false;
  float nextTextureUpdate_ = 0.0f;
  engine::Vector2 pointerPosition_;
  engine::Handle<engine::Camera> cam_;
  engine::Handle<engine::MeshRenderer> myRenderer_;
  engine::Handle<engine::EventSystem> eventSystem_;
};
