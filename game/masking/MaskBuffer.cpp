/*
 * Stamps brushes into a flat RGBA byte array. StampCircle clips the disc row by row and hands each
 * row to one of two span writers, which swap the alpha inside whole 32-bit words; StampImage and
 * SetAlpha write the alpha bytes directly. Brush writes adjust zeroAlpha_ by the difference they
 * cause and widen changed_, while whole-buffer writes set both outright. PaintedPercentage and
 * TakeChangedRect rely on that state, so a new write path has to maintain both.
 */
#include "game/masking/MaskBuffer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace masking {

static_assert(std::endian::native == std::endian::little,
              "span writes treat a texel as one 32-bit word with alpha in the top byte");

namespace {

// A texel as one word: alpha is the top byte on a little-endian machine. memcpy keeps this
// free of aliasing trouble and compiles to plain loads and stores.
inline uint32_t LoadTexel(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
inline void StoreTexel(uint8_t* p, uint32_t w) { std::memcpy(p, &w, 4); }
constexpr uint32_t kColourBits = 0x00FFFFFFu;
constexpr uint32_t kAlphaOne = 0x01000000u;  // words below this have alpha 0

int ISqrt(int n) {
  // The floating-point root is only a first guess; the two loops settle it on the exact floor, so
  // 24 gives 4 and 25 gives 5.
  int s = static_cast<int>(std::sqrt(static_cast<double>(n)));
  while (s > 0 && s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  return s;
}

}  // namespace

void TexelRect::Include(const TexelRect& o) {
  if (o.Empty()) return;
  if (Empty()) {
    *this = o;
    return;
  }
  xMin = std::min(xMin, o.xMin);
  yMin = std::min(yMin, o.yMin);
  xMax = std::max(xMax, o.xMax);
  yMax = std::max(yMax, o.yMax);
}

CircleBrush::CircleBrush(int size) : size_(size < 1 ? 1 : size), half_(2 * static_cast<size_t>(size_)) {
  const int sq = size_ * size_;
  for (int r = 0; r < 2 * size_; ++r) {
    const int dy = r - size_;
    // For size 2 the rows dy = -2, -1, 0, 1 give 0, 1, 2, 1. DxMax caps the 2 at 1, so the rows
    // cover 1, 3, 4 and 3 texels.
    half_[r] = ISqrt(sq - dy * dy);
  }
}

int64_t CircleBrush::Area() const {
  int64_t n = 0;
  for (int r = 0; r < 2 * size_; ++r) n += DxMax(r) - DxMin(r) + 1;
  return n;
}

BrushImage BrushImage::FromRgba(int width, int height, std::vector<uint8_t> rgba) {
  BrushImage b;
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return b;
  b.width = width;
  b.height = height;
  b.rgba = std::move(rgba);
  return b;
}

void MaskBuffer::Allocate(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // One zero side makes both zero, so the reported size agrees with the empty pixel array.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  clear_.clear();
  zeroAlpha_ = texelCount();
  clearZeroAlpha_ = 0;
  changed_ = {};
}

bool MaskBuffer::SetClearingImage(std::vector<uint8_t> rgba) {
  if (rgba.size() != pixels_.size() || rgba.empty()) {
    DropClearingImage();
    return false;
  }
  clear_ = std::move(rgba);
  int64_t z = 0;
  for (size_t i = 3; i < clear_.size(); i += 4) z += clear_[i] == 0;
  clearZeroAlpha_ = z;
  return true;
}

void MaskBuffer::DropClearingImage() {
  clear_.clear();
  clearZeroAlpha_ = 0;
}

bool MaskBuffer::WriteSpanConstant(size_t firstByte, int count, uint8_t alpha) {
  uint8_t* p = pixels_.data() + firstByte;
  const uint32_t a = static_cast<uint32_t>(alpha) << 24;
  int64_t wasZero = 0;
  uint32_t diff = 0;
  for (int k = 0; k < count; ++k) {
    const uint32_t w = LoadTexel(p + 4 * k);
    const uint32_t now = (w & kColourBits) | a;
    wasZero += w < kAlphaOne;
    diff |= w ^ now;
    StoreTexel(p + 4 * k, now);
  }
  // With alpha 0 the whole span ends at zero, otherwise none of it does. For 10 texels of which 3
  // were zero, alpha 0 adds 7 to the count and alpha 128 takes 3 away.
  zeroAlpha_ += alpha == 0 ? count - wasZero : -wasZero;
  return diff != 0;
}

bool MaskBuffer::WriteSpanRestore(size_t firstByte, int count) {
  if (clear_.empty()) return WriteSpanConstant(firstByte, count, 255);  // the clear colour is opaque white
  uint8_t* p = pixels_.data() + firstByte;
  const uint8_t* c = clear_.data() + firstByte;
  int64_t delta = 0;
  uint32_t diff = 0;
  for (int k = 0; k < count; ++k) {
    const uint32_t w = LoadTexel(p + 4 * k);
    // Only the alpha comes from the clearing image; the colour bits stay those of the buffer.
    const uint32_t now = (w & kColourBits) | (LoadTexel(c + 4 * k) & ~kColourBits);
    delta += static_cast<int64_t>(now < kAlphaOne) - static_cast<int64_t>(w < kAlphaOne);
    diff |= w ^ now;
    StoreTexel(p + 4 * k, now);
  }
  zeroAlpha_ += delta;
  return diff != 0;
}

void MaskBuffer::StampCircle(int x, int y, const CircleBrush& brush, uint8_t alpha) {
  if (pixels_.empty()) return;
  const int size = brush.size();
  // Rows of the disc that fall inside the buffer, clipped once.
  const int rFirst = std::max(0, -(y - size));
  // Row r lies on texel row y - size + r. With height 100, y = 98 and size 5, the last row is 6,
  // which is texel row 99.
  const int rLast = std::min(2 * size - 1, height_ - 1 - (y - size));
  if (rFirst > rLast) return;
  int xMin = width_, xMax = -1, yMin = height_, yMax = -1;
  for (int r = rFirst; r <= rLast; ++r) {
    const int ty = y - size + r;
    const int x0 = std::max(x + brush.DxMin(r), 0);
    const int x1 = std::min(x + brush.DxMax(r), width_ - 1);
    if (x0 > x1) continue;
    const size_t first = Index(x0, ty);
    const bool changed =
        alpha == 255 ? WriteSpanRestore(first, x1 - x0 + 1) : WriteSpanConstant(first, x1 - x0 + 1, alpha);
    if (!changed) continue;
    xMin = std::min(xMin, x0);
    xMax = std::max(xMax, x1);
    yMin = std::min(yMin, ty);
    yMax = ty;
  }
  // If no row changed, the limits still hold their starting values; they form an empty rectangle,
  // which Include ignores.
  changed_.Include({xMin, yMin, xMax + 1, yMax + 1});
}

void MaskBuffer::StampImage(int px, int py, const BrushImage& brush, uint8_t alpha, bool additive) {
  if (pixels_.empty() || brush.Empty()) return;
  const int w = brush.width, h = brush.height;
  const int half = static_cast<int>(w * 0.5);
  int left = px - half;
  int bottom = py - half;  // half the width here too: the brush sits by its width
  // A 16-wide brush at px = 60 in a 64-wide buffer starts at 52, would end past the edge, and is
  // moved to 48.
  if (left < 0) left = 0;
  else if (left + w >= width_) left = width_ - w;
  if (bottom < 1) bottom = 1;
  else if (bottom + h >= height_) bottom = height_ - h;
  // A brush larger than the texture cannot be shifted inside it: clip it, and keep row 0 out.
  const int i0 = std::max(0, -left), i1 = std::min(w, width_ - left);
  // With height 8 and a brush 10 high, bottom can be -2; j then runs from 3 to 9, which are buffer
  // rows 1 to 7.
  const int j0 = std::max(0, 1 - bottom), j1 = std::min(h, height_ - bottom);
  if (i0 >= i1 || j0 >= j1) return;

  uint8_t table[256];
  if (additive) {
    const float lerp = 0.1f;
    const float target = static_cast<float>(alpha);
    for (int old = 0; old < 256; ++old) {
      const float o = static_cast<float>(old);
      // Worked out once per possible old value. Toward 255, an old 0 becomes 25 (25.5 truncated)
      // and a 25 becomes 48.
      table[old] = static_cast<uint8_t>(o + (target - o) * lerp);
    }
  }
  int64_t delta = 0;
  bool changed = false;
  for (int j = j0; j < j1; ++j) {
    const uint8_t* src = brush.rgba.data() + static_cast<size_t>(j) * w * 4 + 3;
    uint8_t* dst = pixels_.data() + Index(left, bottom + j) + 3;
    for (int i = i0; i < i1; ++i) {
      // Any non-zero brush alpha counts in full; its strength does not scale the result.
      if (src[4 * i] == 0) continue;
      const uint8_t old = dst[4 * i];
      const uint8_t now = additive ? table[old] : alpha;
      delta += static_cast<int64_t>(now == 0) - static_cast<int64_t>(old == 0);
      changed |= now != old;
      dst[4 * i] = now;
    }
  }
  zeroAlpha_ += delta;
  // Covers the whole clipped brush area, which may be larger than the texels that changed.
  if (changed) changed_.Include({left + i0, bottom + j0, left + i1, bottom + j1});
}

bool MaskBuffer::SetAlpha(int x, int y, uint8_t alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  uint8_t& a = pixels_[Index(x, y) + 3];
  // True means the position was valid, not that something changed.
  if (a == alpha) return true;
  zeroAlpha_ += static_cast<int64_t>(alpha == 0) - static_cast<int64_t>(a == 0);
  a = alpha;
  changed_.Include({x, y, x + 1, y + 1});
  return true;
}

bool MaskBuffer::SetAlphaAtByte(int64_t byteIndex, uint8_t alpha) {
  // The range test also turns away every index on an empty buffer, where width_ would be a zero
  // divisor below.
  if (byteIndex < 0 || byteIndex >= length() || byteIndex % 4 != 0) return false;
  const int64_t texel = byteIndex / 4;
  return SetAlpha(static_cast<int>(texel % width_), static_cast<int>(texel / width_), alpha);
}

void MaskBuffer::RestoreClearingImage() {
  if (clear_.empty()) return;
  pixels_ = clear_;
  zeroAlpha_ = clearZeroAlpha_;
  MarkAllChanged();
}

void MaskBuffer::Fill(Rgba colour) {
  // Alpha is widened to unsigned before the shift because 255 << 24 does not fit in a signed int.
  const uint32_t w = colour.r | (colour.g << 8) | (colour.b << 16) | (static_cast<uint32_t>(colour.a) << 24);
  for (size_t i = 0; i < pixels_.size(); i += 4) StoreTexel(pixels_.data() + i, w);
  zeroAlpha_ = colour.a == 0 ? texelCount() : 0;
  MarkAllChanged();
}

void MaskBuffer::ClearAlpha() {
  for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 0;
  zeroAlpha_ = texelCount();
  MarkAllChanged();
}

int64_t MaskBuffer::CountZeroAlphaByScan() const {
  int64_t z = 0;
  for (size_t i = 3; i < pixels_.size(); i += 4) z += pixels_[i] == 0;
  return z;
}

float MaskBuffer::PaintedPercentage() const {
  if (pixels_.empty()) return 0.0f;
  const float length = static_cast<float>(pixels_.size());
  // zeroAlpha_ counts texels and the length counts bytes, hence the 4: 100 texels with 25 at zero
  // give 300 / 400, or 75.
  const float notZero = static_cast<float>(static_cast<int64_t>(pixels_.size()) - 4 * zeroAlpha_);
  return notZero / length * 100.0f;
}

TexelRect MaskBuffer::TakeChangedRect() {
  TexelRect r = changed_;
  changed_ = {};
  return r;
}

}  // namespace masking
