#pragma once
// CPU-side RGBA8 texture. The texels live here, 4 bytes per texel (red, green, blue, alpha),
// row by row from row 0, which is the bottom row (texture coordinates count v upwards; the
// backend flips at draw time).
//
// Changes are tracked as one dirty rectangle: every write grows the pending rectangle, Apply()
// hands it to the backend, and the backend uploads only that rectangle the next time the
// texture is drawn. LoadRawTextureData(bytes) cannot know what changed and marks the whole
// texture; a caller that rewrites the whole buffer but changed only a small area says so with
// LoadRawTextureData(bytes, changed) or MarkDirty(rect).
//
// Lifetime: textures are shared (std::shared_ptr); assets loaded from files are cached by
// Assets, run-time textures belong to whoever holds them. The backend's copy (gpuTexture) is
// owned by the texture and freed with it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Assets.h"

namespace engine {

enum class TextureFormat { RGBA32 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

// The backend's per-texture resource (an SDL texture). Opaque here.
class GpuResource {
 public:
  virtual ~GpuResource() = default;
};

class Texture2D : public Asset {
 public:
  // Every texel starts as transparent black (0, 0, 0, 0). Negative sizes
  // throw std::invalid_argument; 0 × 0 is allowed and holds nothing.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
  ~Texture2D() override;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return TextureFormat::RGBA32; }

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  // Reading texels of a texture that is not readable throws std::logic_error naming it.
  // Textures made at run time and loaded from files are readable.
  bool isReadable() const { return readable_; }
  void SetReadable(bool readable) { readable_ = readable; }

  // Single texels. Coordinates outside the texture follow wrapMode (repeat or clamp) when
  // reading; writes outside are ignored.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  void SetPixel32(int x, int y, Color32 color);
  // Bilinear sample at texture coordinates (u, v in 0..1, v up), honouring wrapMode.
  Color GetPixelBilinear(float u, float v) const;

  // All texels, row by row from the bottom. SetPixels32 needs exactly width × height colours
  // (else std::invalid_argument); the block form writes a blockWidth × blockHeight block at
  // (x, y), which must lie inside the texture.
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(std::span<const Color32> colors);
  void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors);

  // Raw bytes, 4 × width × height, same layout. The span stays valid until the texture is
  // destroyed (the size never changes).
  std::span<const uint8_t> GetRawTextureData() const;
  // Replaces all texels. `data` must hold exactly 4 × width × height bytes (else
  // std::invalid_argument, texture unchanged) and marks the whole texture changed. With
  // `changed` (clipped to the texture), the caller vouches that the bytes differ from the
  // texture only inside that rectangle: only it is copied and marked, so a brush-sized change
  // to a large buffer costs the brush, not the texture.
  void LoadRawTextureData(std::span<const uint8_t> data);
  void LoadRawTextureData(std::span<const uint8_t> data, RectInt changed);
  // Marks a rectangle changed without writing (clipped to the texture).
  void MarkDirty(RectInt rect);

  // Publishes the changes made since the last Apply: they reach the screen at the next draw.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

  // Changed since the last Apply (empty when none).
  RectInt pendingRect() const { return pending_; }
  // Applied but not yet uploaded by the backend (empty when none).
  RectInt uploadRect() const { return upload_; }
  // Backend: returns the rectangle to upload now and clears it. (A first upload, when
  // gpuTexture is empty, sends the whole texture whatever this says.)
  RectInt TakeUploadRect();
  // Counts Apply calls that published a change (tests, caches).
  uint64_t applyCount() const { return applyCount_; }

  std::unique_ptr<GpuResource> gpuTexture;  // backend's copy; reset to force a full upload

  size_t MemoryBytes() const override { return data_.size(); }

 private:
  static RectInt Union(RectInt a, RectInt b);
  RectInt Clip(RectInt r) const;
  void CheckReadable() const;
  void CheckRawSize(size_t bytes) const;
  int WrapX(int x) const;
  int WrapY(int y) const;

  int width_ = 0;
  int height_ = 0;
  bool readable_ = true;
  std::vector<uint8_t> data_;
  RectInt pending_{};
  RectInt upload_{};
  uint64_t applyCount_ = 0;
};

}  // namespace engine
