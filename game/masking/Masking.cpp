/*
 * Turns pointer input on a mesh into alpha stamps in a MaskBuffer and copies the changed part into
 * the texture its material shows. Awake only hides the renderer; _Awake does the real set-up, can
 * run again for a new picture, and has to run before Update does anything. While the button is
 * held, Update casts a ray at the canvas, stamps where it hits and joins distant points with a
 * line. Buffer writes and uploads are separate steps, linked by textureNeedsUpdate_ and the
 * buffer's changed rectangle. Pressing starts the task bars, and releasing reports the painted
 * percentage.
 */
#include "game/masking/Masking.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "game/masking/Level2Loadingbaranim.h"
#include "game/masking/Loadingbaranim.h"
#include "game/masking/Loadingbaranim1.h"

using engine::Log;
using engine::Vector2;
using engine::Vector3;

GLOSSMEND_ENUM(Masking::EarsingMode, "EarsingMode",
               {{"Default", Masking::EarsingMode::Default}, {"CustomBrush", Masking::EarsingMode::CustomBrush}});

GLOSSMEND_DEFINE(Masking);

std::vector<const engine::TypeInfo*> Masking::RequiredComponents() const {
  return {&engine::TypeOf<engine::MeshFilter>(), &engine::TypeOf<engine::MeshRenderer>()};
}

void Masking::Awake() {
  // If _Awake has already run, the canvas is set up and must not be hidden again.
  if (awake_) return;
  engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
  if (renderer && renderer->enabled()) {
    renderer->SetEnabled(false);
    // Records that the renderer was switched off here, so that _Awake does not switch on one that
    // was already disabled.
    hidUntilSetUp_ = true;
  }
}

void Masking::_Awake() {
  instance = this;
  engine::Camera* cam = engine::Camera::main();
  cam_ = cam;
  engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
  myRenderer_ = renderer;
  if (hidUntilSetUp_) {
    hidUntilSetUp_ = false;
    if (renderer) renderer->SetEnabled(true);
  }
  engine::EventSystem* events = engine::EventSystem::current();
  // Looks for an existing event system in two ways before creating one, since HandlePointer asks
  // it whether the pointer is over the interface.
  if (!events) events = engine::SceneObject::FindObjectOfType<engine::EventSystem>();
  if (!events) {
    Log::Warning("EventSystem is missing from the scene: creating a new one");
    engine::SceneObject* go = engine::SceneObject::Create("EventSystem");
    events = go->AddComponent<engine::EventSystem>();
    go->AddComponent<engine::StandaloneInputModule>();
  }
  eventSystem_ = events;

  if (!cam) Log::Error("Main camera is missing: one active camera tagged \"MainCamera\" is needed");
  if (drawMode == EarsingMode::CustomBrush && customBrushes.empty()) {
    Log::Warning("CustomBrushes is enabled, but no custombrushes assigned to array, disabling customBrushes");
    drawMode = EarsingMode::Default;
  }
  std::shared_ptr<engine::Material> material = renderer ? renderer->material() : nullptr;
  if (!material || !material->HasProperty(texturePropertyName))
    Log::Error(std::string("Fatal error: Current shader doesn't have a property: '") + texturePropertyName + "'");
  if (paintLayerMask == 0)
    Log::Warning("paintLayerMask is set to 'nothing', assign same layer where the drawing canvas is");

  // Passing the stored size through the setter clamps it and derives the line spacing and the
  // circle from it.
  SetBrushSize(brushSize);

  if (!GetComponent<engine::MeshCollider>())
    Log::Error("MeshCollider is missing: ray casts onto the drawing canvas will fail");
  engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
  if (!filter || !filter->mesh)
    Log::Warning("MeshFilter or its mesh is missing: the drawing canvas will not be visible");

  std::shared_ptr<engine::Texture2D> source = material ? material->GetTexture(texturePropertyName) : nullptr;
  if (source && (source->width() <= 0 || source->height() <= 0)) source = nullptr;
  if (source && !source->isReadable()) {
    Log::Error("Texture '" + source->name + "' is not readable: the painter cannot copy it");
    source = nullptr;
  }
  drawingTexture_.reset();
  if (source) {
    usingClearingImage_ = true;
    texWidth_ = source->width();
    texHeight_ = source->height();
    buffer_.Allocate(texWidth_, texHeight_);
    drawingTexture_ = std::make_shared<engine::Texture2D>(texWidth_, texHeight_);
    // Needs the buffer and the drawing texture at their final size, and has to come before the
    // material's texture is replaced below, because it fetches the source from the material again.
    ReadClearingImage();
  } else if (usingClearingImage_ && buffer_.HasClearingImage()) {
    // The material lost its texture: start again from the source image read before.
    std::vector<uint8_t> kept = buffer_.clearPixels();
    // Allocate drops the clearing image, which is why a copy was taken first and is handed back
    // afterwards.
    buffer_.Allocate(texWidth_, texHeight_);
    buffer_.SetClearingImage(std::move(kept));
    drawingTexture_ = std::make_shared<engine::Texture2D>(texWidth_, texHeight_);
  } else {
    // Nothing to paint on: no zero-size texture, an empty buffer that reports 0.
    Log::Warning("Masking on '" + GetName() + "' has no texture to paint on");
    texWidth_ = texHeight_ = 0;
    buffer_.Allocate(0, 0);
  }
  if (drawingTexture_) {
    drawingTexture_->name = "MaskingTexture";
    drawingTexture_->filterMode = engine::FilterMode::Point;
    drawingTexture_->wrapMode = engine::TextureWrapMode::Clamp;
    if (material && material->HasProperty(texturePropertyName))
      material->SetTexture(texturePropertyName, drawingTexture_);
  }
  customBrush_ = {};
  // Runs once the texture size is known, because the brush is compared with it.
  if (drawMode == EarsingMode::CustomBrush) ReadCurrentCustomBrush();

  pixelUV_ = pixelUVOld_ = Vector2{};
  wentOutside_ = false;
  textureNeedsUpdate_ = false;
  awake_ = true;
  // Until now the buffer holds zero bytes, as the clearing image was only stored. This copies it
  // into the pixels, or fills them with white, and uploads the result.
  ClearImage(false);
  // Follows the clear so that the colours are in place and only the alpha goes to 0; the painted
  // share then starts at 0.
  if (isInitialAlphaZero) ClearImageWithAlphaZero();
  sceneObject().SetActive(true);
}

void Masking::SetBrushSize(int newSize) {
  int size = std::min(newSize, 999);
  size = std::max(size, 1);
  brushSize = size;
  // A quarter of the size sets the stamp spacing on lines: size 20 gives 5, a stamp on every sixth
  // point, and sizes below 4 give 0, a stamp on every point.
  brushSizeDiv4_ = size >> 2;
  if (circle_.size() != size) circle_ = masking::CircleBrush(size);
}

// Out-of-range values are clamped rather than wrapped: 300 becomes 255 and -5 becomes 0. With the
// circle brush, 255 restores the clearing image's alpha.
void Masking::SetPaintColor(int newColor) { paintAlphaValue = static_cast<uint8_t>(std::clamp(newColor, 0, 255)); }

void Masking::ClearImage() { ClearImage(false); }

void Masking::ClearImage(bool /*updateUndoBuffer*/) {
  if (buffer_.HasClearingImage()) buffer_.RestoreClearingImage();
  else buffer_.Fill(masking::Rgba{255, 255, 255, 255});
  UploadChanges();
}

void Masking::ClearImageWithImage() {
  // Without a source image the clear state is the clear colour.
  ClearImage(false);
}

void Masking::ClearImageWithAlphaZero() {
  buffer_.ClearAlpha();
  UploadChanges();
}

void Masking::ReadClearingImage() {
  std::shared_ptr<engine::Material> material = myRenderer_ ? myRenderer_->material() : nullptr;
  std::shared_ptr<engine::Texture2D> source = material ? material->GetTexture(texturePropertyName) : nullptr;
  if (!source || !drawingTexture_) {
    Log::Warning("Masking on '" + GetName() + "' has no texture to read the clearing image from");
    return;
  }
  // The buffer accepts only a clearing image of its own size, so a source that differs is turned
  // away before its bytes are read.
  if (source->width() != texWidth_ || source->height() != texHeight_ || !source->isReadable()) {
    Log::Error("Masking on '" + GetName() + "': texture '" + source->name +
               "' cannot be read as the clearing image (size or readability)");
    return;
  }
  std::span<const uint8_t> raw = source->GetRawTextureData();
  // The span only views the texture's bytes; the buffer needs a copy of its own to keep.
  std::vector<uint8_t> bytes(raw.begin(), raw.end());
  if (source != drawingTexture_) {
    drawingTexture_->LoadRawTextureData(raw);
    drawingTexture_->Apply(false);
    // The texture now shows the source, not the buffer: the next upload sends everything.
    buffer_.MarkAllChanged();
  }
  buffer_.SetClearingImage(std::move(bytes));
  usingClearingImage_ = true;
}

void Masking::ReadCurrentCustomBrush() {
  // Emptied first, so each early return leaves an empty brush, with which StampImage writes
  // nothing.
  customBrush_ = {};
  if (customBrushes.empty()) return;
  if (selectedBrush < 0 || selectedBrush >= static_cast<int>(customBrushes.size())) {
    Log::Warning("selectedBrush {0} is out of range of customBrushes ({1}): no brush image", selectedBrush,
                 customBrushes.size());
    return;
  }
  const std::shared_ptr<engine::Texture2D>& brush = customBrushes[selectedBrush];
  if (!brush || !brush->isReadable()) {
    Log::Warning("customBrushes[{0}] is missing or not readable: no brush image", selectedBrush);
    return;
  }
  std::span<const uint8_t> raw = brush->GetRawTextureData();
  customBrush_ = masking::BrushImage::FromRgba(brush->width(), brush->height(), {raw.begin(), raw.end()});
  // The height limit is one less than the texture's because image stamps never touch row 0: a
  // texture 64 high takes a brush of up to 63.
  if (texWidth_ > 0 && (customBrush_.width > texWidth_ || customBrush_.height > texHeight_ - 1))
    Log::Warning("customBrushes[{0}] ({1} x {2}) does not fit the {3} x {4} texture: it is clipped", selectedBrush,
                 customBrush_.width, customBrush_.height, texWidth_, texHeight_);
}

// Writes to the buffer only; the texture shows the circle after the next upload.
void Masking::DrawCircle(int x, int y) { buffer_.StampCircle(x, y, circle_, paintAlphaValue); }

// Stamps the circle whatever drawMode says, unlike StrokeLine, which follows the mode.
void Masking::DrawLine(int startX, int startY, int endX, int endY) {
  masking::WalkLine(startX, startY, endX, endY, brushSizeDiv4_,
                    [this](int x, int y) { buffer_.StampCircle(x, y, circle_, paintAlphaValue); });
}

void Masking::DrawLine(Vector2 start, Vector2 end) {
  DrawLine(static_cast<int>(start.x), static_cast<int>(start.y), static_cast<int>(end.x), static_cast<int>(end.y));
}

void Masking::DrawPoint(int x, int y) { buffer_.SetAlpha(x, y, paintAlphaValue); }

// The argument is a byte index, not a texel number: 8 means the third texel, and 9 is ignored.
void Masking::DrawPoint(int pixel) { buffer_.SetAlphaAtByte(pixel, paintAlphaValue); }

Vector3 Masking::PixelToWorld(int x, int y) {
  if (texWidth_ <= 0 || texHeight_ <= 0) return Vector3::Zero();
  engine::MeshRenderer* renderer = myRenderer_.Get();
  const Vector3 size = renderer ? renderer->bounds().size : Vector3::Zero();
  // Gives an offset from the middle of the canvas: with 256 texels across a width of 4, x = 64
  // gives (0.25 - 0.5) * 4 = -1.
  return {(static_cast<float>(x) / static_cast<float>(texWidth_) - 0.5f) * size.x,
          (static_cast<float>(y) / static_cast<float>(texHeight_) - 0.5f) * size.y, 0.0f};
}

void Masking::Update() {
  if (!awake_ || stop) return;
  HandlePointer();
  // Stamps gather in the buffer between uploads; without realTimeTexUpdate they wait until the
  // time set by the last upload has passed.
  if (textureNeedsUpdate_ && (realTimeTexUpdate || engine::Time::time() > nextTextureUpdate_)) UploadNow();
}

void Masking::HandlePointer() {
  using engine::Input;
  if (Input::GetMouseButton(0)) {
    engine::EventSystem* events = eventSystem_.Get();
    if (!events) events = engine::EventSystem::current();
    // Leaves the whole method, so a press on the interface neither paints nor starts the bars.
    if (events && (events->IsPointerOverGameObject() || events->currentSelectedGameObject())) return;
    if (isFollowObject) {
      engine::SceneObject* followed = objectToFollow.Get();
      engine::Camera* cam = cam_.Get();
      if (!followed || !cam) {
        wentOutside_ = true;
        return;
      }
      pointerPosition_ = cam->WorldToScreenPoint(followed->transform().position()).XY();
    } else {
      pointerPosition_ = Input::mousePosition().XY();
    }
    Vector2 texel;
    if (!RaycastCanvas(pointerPosition_, texel)) {
      // Remembers the miss so that the next hit begins a new stretch instead of joining up across
      // the gap.
      wentOutside_ = true;
      return;
    }
    pixelUVOld_ = pixelUV_;
    pixelUV_ = texel;
    if (wentOutside_) {
      wentOutside_ = false;
      // Both ends now sit on the re-entry point, so the distance is 0 and no line is drawn from
      // where the pointer left.
      pixelUVOld_ = pixelUV_;
    }
    Stamp(static_cast<int>(pixelUV_.x), static_cast<int>(pixelUV_.y));
    textureNeedsUpdate_ = true;
  }
  if (Input::GetMouseButtonDown(0)) {
    Vector2 texel;
    if (!RaycastCanvas(pointerPosition_, texel)) return;
    // The held branch above has just put the end of the previous stroke into pixelUVOld_.
    // Overwriting it keeps the new stroke from being joined to the old one.
    pixelUVOld_ = pixelUV_;
    StartBars();
  }
  if (Input::GetMouseButtonUp(0)) ReportPercentage();
  // Fills the gaps a fast pointer leaves. With brushSize 10, points 40 texels apart get a line
  // stamped on every third point, while points up to 10 apart are left to their own stamps.
  if (Vector2::Distance(pixelUV_, pixelUVOld_) > static_cast<float>(brushSize) && textureNeedsUpdate_) {
    StrokeLine(pixelUVOld_, pixelUV_);
    textureNeedsUpdate_ = true;
    // Closes the segment so that it is not drawn again in the next frame.
    pixelUVOld_ = pixelUV_;
  }
}

bool Masking::RaycastCanvas(Vector2 screenPoint, Vector2& texel) const {
  engine::Camera* cam = cam_.Get();
  if (!cam) return false;
  engine::RaycastHit hit;
  const engine::Ray ray = cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  if (!engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, paintLayerMask)) return false;
  // Another painter in front is a miss for this one, not a stroke at its coordinates.
  engine::Collider* collider = hit.collider.Get();
  if (!collider || &collider->sceneObject() != &sceneObject()) return false;
  // Scales texture coordinates to texels: 0.5 across 512 gives 256. A coordinate of 1 gives 512,
  // one past the last column, which the stamps clip or shift back.
  texel = {hit.textureCoord.x * static_cast<float>(texWidth_), hit.textureCoord.y * static_cast<float>(texHeight_)};
  return true;
}

void Masking::Stamp(int x, int y) {
  if (drawMode == EarsingMode::CustomBrush) buffer_.StampImage(x, y, customBrush_, paintAlphaValue, useAdditiveColors);
  else buffer_.StampCircle(x, y, circle_, paintAlphaValue);
}

void Masking::StrokeLine(Vector2 from, Vector2 to) {
  masking::WalkLine(static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x), static_cast<int>(to.y),
                    brushSizeDiv4_, [this](int x, int y) { Stamp(x, y); });
}

// Sets the flag on whichever bars currently have an instance; an empty Instance is skipped.
void Masking::StartBars() {
  if (Loadingbaranim* bar = Loadingbaranim::Instance.Get()) {
    bar->checkbarvalue = true;
    Log::Info("True");
  }
  if (Loadingbaranim1* bar = Loadingbaranim1::Instance.Get()) {
    bar->checkbarvalue = true;
    Log::Info("True");
  }
  if (Level2Loadingbaranim* bar = Level2Loadingbaranim::Instance.Get()) {
    bar->checkbarvalue = true;
    Log::Info("True");
  }
}

void Masking::ReportPercentage() {
  // With nobody listening, the percentage is not worked out at all.
  if (OnPixelsChange.ListenerCount() == 0 && OnPixelsChange.PersistentCallCount() == 0) return;
  OnPixelsChange.Invoke(buffer_.PaintedPercentage());
}

void Masking::UploadNow() {
  // textureUpdateSpeed is added to the clock, so it acts as a delay: a larger value means fewer
  // uploads.
  nextTextureUpdate_ = engine::Time::time() + textureUpdateSpeed;
  UploadChanges();
  textureNeedsUpdate_ = false;
}

void Masking::UploadChanges() {
  // Taking the rectangle also empties it, so the next upload carries only later changes.
  const masking::TexelRect r = buffer_.TakeChangedRect();
  if (!drawingTexture_ || r.Empty()) return;
  // The buffer differs from the texture only inside the changed rectangle: only that part is
  // copied into the texture and sent up.
  drawingTexture_->LoadRawTextureData(buffer_.pixels(), engine::RectInt{r.xMin, r.yMin, r.Width(), r.Height()});
  drawingTexture_->Apply(false);
}

void Masking::OnDestroy() {
  engine::MeshRenderer* renderer = myRenderer_.Get();
  if (renderer && drawingTexture_) {
    std::shared_ptr<engine::Material> material = renderer->material();
    // The material's slot is cleared only while it still holds this painter's texture; one set
    // since then stays.
    if (material && material->GetTexture(texturePropertyName) == drawingTexture_)
      material->SetTexture(texturePropertyName, nullptr);
  }
  drawingTexture_.reset();
  buffer_.Allocate(0, 0);
  customBrush_ = {};
  // Stops Update from handling input until _Awake runs again.
  awake_ = false;
}
