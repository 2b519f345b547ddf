/*
 * Stores texels in one byte buffer and follows changes through two rectangles. Writes grow
 * pending_, Apply moves it into upload_, and TakeUploadRect hands that over and empties it. The
 * texel getters check readable_ first, while the writers work whether or not the texture is
 * readable.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat, bool) {
  if (width < 0 || height < 0)
    throw std::invalid_argument("Texture2D: negative size " + std::to_string(width) + " x " + std::to_string(height));
  width_ = width;
  height_ = height;
  // Widening before multiplying keeps the product out of int range limits; 2 x 3 texels take 24
  // bytes.
  data_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
}

Texture2D::~Texture2D() = default;

// Smallest rectangle around both, so it also covers what lies between them: single texels at (0,
// 0) and (9, 9) give 10 x 10. An empty input is skipped, since its origin would otherwise stretch
// the result.
RectInt Texture2D::Union(RectInt a, RectInt b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The part of r inside the texture: on 10 x 10 texels, {-5, 2, 8, 4} becomes {0, 2, 3, 4}.
RectInt Texture2D::Clip(RectInt r) const {
  // Widen to 64 bits so that huge rectangles from callers cannot overflow.
  long long x0 = std::max<long long>(r.x, 0), y0 = std::max<long long>(r.y, 0);
  long long x1 = std::min<long long>(static_cast<long long>(r.x) + r.width, width_);
  long long y1 = std::min<long long>(static_cast<long long>(r.y) + r.height, height_);
  if (x1 <= x0 || y1 <= y0) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

void Texture2D::CheckReadable() const {
  if (!readable_) throw std::logic_error("Texture '" + name + "' is not readable");
}

// Needs width_ above 0, or the modulo divides by zero and the clamp range is inverted; GetPixel32
// returns early for empty textures before calling this.
int Texture2D::WrapX(int x) const {
  if (wrapMode == TextureWrapMode::Clamp) return std::clamp(x, 0, width_ - 1);
  int m = x % width_;
  // The C++ remainder takes the sign of x: at width 4, x = -1 gives -1, which is then moved up to
  // 3.
  return m < 0 ? m + width_ : m;
}

int Texture2D::WrapY(int y) const {
  if (wrapMode == TextureWrapMode::Clamp) return std::clamp(y, 0, height_ - 1);
  int m = y % height_;
  return m < 0 ? m + height_ : m;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  CheckReadable();
  if (width_ == 0 || height_ == 0) return {0, 0, 0, 0};
  const uint8_t* p = &data_[(static_cast<size_t>(WrapY(y)) * width_ + WrapX(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y); }

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
  pending_ = Union(pending_, {x, y, 1, 1});
}

void Texture2D::SetPixel(int x, int y, Color color) { SetPixel32(x, y, static_cast<Color32>(color)); }

Color Texture2D::GetPixelBilinear(float u, float v) const {
  CheckReadable();
  if (width_ == 0 || height_ == 0) return Color::Clear();
  // Texel centres sit at half-integers.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  // floor rather than a plain cast, which would round negative positions towards zero. At u = 0,
  // fx is -0.5, so x0 = -1 and tx = 0.5; wrapMode then maps column -1 to the last column or back
  // to column 0.
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
  Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
  // Blends along x within each of the two rows, then along y between the results.
  return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

std::vector<Color32> Texture2D::GetPixels32() const {
  CheckReadable();
  std::vector<Color32> out(static_cast<size_t>(width_) * height_);
  for (size_t i = 0; i < out.size(); ++i) out[i] = {data_[i * 4], data_[i * 4 + 1], data_[i * 4 + 2], data_[i * 4 + 3]};
  return out;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
  // Checked before the first write, so a wrong count leaves the texture untouched.
  if (colors.size() != static_cast<size_t>(width_) * height_)
    throw std::invalid_argument("SetPixels32: " + std::to_string(colors.size()) + " colours for a " +
                                std::to_string(width_) + " x " + std::to_string(height_) + " texture");
  for (size_t i = 0; i < colors.size(); ++i) {
    data_[i * 4] = colors[i].r;
    data_[i * 4 + 1] = colors[i].g;
    data_[i * 4 + 2] = colors[i].b;
    data_[i * 4 + 3] = colors[i].a;
  }
  pending_ = Union(pending_, {0, 0, width_, height_});
}

void Texture2D::SetPixels32(int x, int y, int bw, int bh, std::span<const Color32> colors) {
  if (bw < 0 || bh < 0 || x < 0 || y < 0 || x + bw > width_ || y + bh > height_)
    throw std::invalid_argument("SetPixels32: block outside the texture");
  if (colors.size() != static_cast<size_t>(bw) * bh)
    throw std::invalid_argument("SetPixels32: " + std::to_string(colors.size()) + " colours for a " +
                                std::to_string(bw) + " x " + std::to_string(bh) + " block");
  for (int j = 0; j < bh; ++j)
    for (int i = 0; i < bw; ++i) {
      const Color32& c = colors[static_cast<size_t>(j) * bw + i];
      // The source is packed at bw colours per row while the texture steps by its full width,
      // hence the two different row strides.
      uint8_t* p = &data_[(static_cast<size_t>(y + j) * width_ + (x + i)) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  pending_ = Union(pending_, {x, y, bw, bh});
}

std::span<const uint8_t> Texture2D::GetRawTextureData() const {
  CheckReadable();
  return {data_.data(), data_.size()};
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> data) {
  CheckRawSize(data.size());
  // `data` may be this texture's own buffer. memcpy must not get overlapping ranges, so the copy
  // is skipped and only the marking remains.
  if (!data.empty() && data.data() != data_.data()) std::memcpy(data_.data(), data.data(), data.size());
  pending_ = Union(pending_, {0, 0, width_, height_});
}

void Texture2D::CheckRawSize(size_t bytes) const {
  if (bytes != data_.size())
    throw std::invalid_argument("LoadRawTextureData: " + std::to_string(bytes) + " bytes for a " +
                                std::to_string(width_) + " x " + std::to_string(height_) + " texture (" +
                                std::to_string(data_.size()) + " needed)");
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> data, RectInt changed) {
  CheckRawSize(data.size());
  RectInt r = Clip(changed);
  // With the texture's own buffer the bytes are already in place, so marking is enough.
  if (r.Empty() || data.data() == data_.data()) {
    pending_ = Union(pending_, r);
    return;
  }
  // Only the changed rows of the rectangle are copied: the rest is the same by the caller's word.
  const size_t stride = static_cast<size_t>(width_) * 4;
  for (int y = r.y; y < r.y + r.height; ++y) {
    // Both buffers have the same layout, so one byte offset serves source and destination. In a
    // texture 10 texels wide, r.x = 2 and y = 3 give 3 * 40 + 8 = 128.
    const size_t at = y * stride + static_cast<size_t>(r.x) * 4;
    std::memcpy(data_.data() + at, data.data() + at, static_cast<size_t>(r.width) * 4);
  }
  pending_ = Union(pending_, r);
}

void Texture2D::MarkDirty(RectInt rect) { pending_ = Union(pending_, Clip(rect)); }

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
  if (!pending_.Empty()) {
    // Added to upload_ rather than replacing it, so several Apply calls between two uploads lose
    // no area.
    upload_ = Union(upload_, pending_);
    pending_ = {};
    ++applyCount_;
  }
  // Takes effect even when nothing was pending. The texels stay in data_; only the getters start
  // to throw.
  if (makeNoLongerReadable) readable_ = false;
}

RectInt Texture2D::TakeUploadRect() {
  // Cleared as it is taken, so the caller must upload the returned area; a second call gets an
  // empty rectangle until Apply publishes more.
  RectInt r = upload_;
  upload_ = {};
  return r;
}

}  // namespace engine
