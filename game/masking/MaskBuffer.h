#pragma once
// The painter's pixel buffer and every write it makes, free of the engine so that it can be
// tested and measured on its own.
//
// Layout: 4 bytes per texel (red, green, blue, alpha), texels row by row from row 0 (the bottom
// row, as texture coordinates count). Brushes only ever change alpha bytes.
//
// Every write path keeps two things up to date, so that nothing needs a scan of the buffer:
//  - the number of texels whose alpha is exactly 0 (the painted share is read from it), and
//  - the rectangle of texels changed since the last TakeChangedRect (what has to be uploaded);
//    a stamp that rewrites the values already there (the pointer held still) changes nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace masking {

// Half-open texel rectangle [xMin, xMax) × [yMin, yMax). Empty when xMin >= xMax or yMin >= yMax.
struct TexelRect {
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool Empty() const { return xMin >= xMax || yMin >= yMax; }
  int Width() const { return Empty() ? 0 : xMax - xMin; }
  int Height() const { return Empty() ? 0 : yMax - yMin; }
  // Smallest rectangle holding both; an empty side is ignored.
  void Include(const TexelRect& o);
  bool operator==(const TexelRect&) const = default;
};

// The circular brush of one radius, as the horizontal extent of each of its 2·size rows.
// The disc is the set of offsets (dx, dy), each in [-size, size - 1], with dx² + dy² <= size².
class CircleBrush {
 public:
  explicit CircleBrush(int size = 1);  // sizes below 1 become 1
  int size() const { return size_; }
  // Row r (0 .. 2·size − 1) is dy = r − size; it covers dx in [DxMin(r), DxMax(r)] inclusive.
  int DxMin(int r) const { return -half_[r]; }
  int DxMax(int r) const { return half_[r] < size_ - 1 ? half_[r] : size_ - 1; }
  // Number of offsets in the disc (before clipping at a texture's edges).
  int64_t Area() const;

 private:
  int size_;
  std::vector<int> half_;  // floor(sqrt(size² − dy²)) per row
};

// A brush image reduced to what stamping needs: which of its texels have non-zero alpha.
struct BrushImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 4·width·height bytes, row by row
  // Builds one from raw RGBA bytes; returns an empty image when the sizes do not match.
  static BrushImage FromRgba(int width, int height, std::vector<uint8_t> rgba);
  bool Empty() const { return width <= 0 || height <= 0; }
};

struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

class MaskBuffer {
 public:
  // A width × height buffer of zero bytes, without a clearing image. Negative sizes become 0.
  void Allocate(int width, int height);
  // The source image the buffer restores from (4·width·height bytes). Returns false, and keeps
  // no clearing image, when the size does not match the buffer.
  bool SetClearingImage(std::vector<uint8_t> rgba);
  void DropClearingImage();
  bool HasClearingImage() const { return !clear_.empty(); }

  int width() const { return width_; }
  int height() const { return height_; }
  int64_t texelCount() const { return static_cast<int64_t>(width_) * height_; }
  int64_t length() const { return static_cast<int64_t>(pixels_.size()); }  // bytes
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  const std::vector<uint8_t>& clearPixels() const { return clear_; }
  uint8_t AlphaAt(int x, int y) const { return pixels_[Index(x, y) + 3]; }

  // One circular stamp centred on texel (x, y), clipped at the edges. Alpha 255 restores each
  // texel's alpha from the clearing image (from the clear colour's opaque alpha without one).
  void StampCircle(int x, int y, const CircleBrush& brush, uint8_t alpha);
  // One brush-image stamp at (px, py): placed at half the brush width to the left and below,
  // shifted back inside the texture and never onto row 0; a brush larger than the texture is
  // clipped to it. Writes `alpha` where the brush is opaque, or with `additive` moves the old
  // value a tenth of the way toward it (single precision, truncated).
  void StampImage(int px, int py, const BrushImage& brush, uint8_t alpha, bool additive);
  // One texel's alpha; positions outside the buffer are ignored (returns false).
  bool SetAlpha(int x, int y, uint8_t alpha);
  // The texel whose first byte is at `byteIndex`; an index that is not a texel's first byte
  // inside the buffer is ignored (returns false).
  bool SetAlphaAtByte(int64_t byteIndex, uint8_t alpha);

  // Whole-buffer writes.
  void RestoreClearingImage();  // copies the clearing image; without one, does nothing
  void Fill(Rgba colour);
  void ClearAlpha();  // every alpha 0, colours kept

  // Texels with alpha exactly 0, kept up to date by every write.
  int64_t ZeroAlphaCount() const { return zeroAlpha_; }
  // The same number by scanning the whole buffer (for checks).
  int64_t CountZeroAlphaByScan() const;
  // (T − Z) / T × 100 in single precision, T texels, Z of them with alpha 0; 0 without texels.
  float PaintedPercentage() const;

  // Texels changed since the last call; the tracking starts over empty.
  TexelRect TakeChangedRect();
  const TexelRect& changedRect() const { return changed_; }
  void MarkAllChanged() { changed_ = {0, 0, width_, height_}; }

 private:
  size_t Index(int x, int y) const { return (static_cast<size_t>(y) * width_ + x) * 4; }
  // Each returns whether any alpha byte actually changed.
  bool WriteSpanConstant(size_t firstByte, int count, uint8_t alpha);
  bool WriteSpanRestore(size_t firstByte, int count);

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> clear_;
  int64_t zeroAlpha_ = 0;
  int64_t clearZeroAlpha_ = 0;  // zero-alpha texels of the clearing image
  TexelRect changed_;
};

// Walks the line from (x0, y0) to (x1, y1) one texel along one axis per pass and calls
// stamp(x, y) on every (every + 1)-th point, the first after `every` steps. `every` is the
// brush's size / 4.
template <class Stamp>
void WalkLine(int x0, int y0, int x1, int y1, int every, Stamp&& stamp) {
  const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
  const int dy = y1 > y0 ? y1 - y0 : y0 - y1;
  const int sx = x1 > x0 ? 1 : -1;
  const int sy = y1 > y0 ? 1 : -1;
  int error = dx - dy;
  int counter = 0;
  int x = x0, y = y0;
  for (;;) {
    if (++counter > every) {
      stamp(x, y);
      counter = 0;
    }
    if (x == x1 && y == y1) return;
    const int e2 = 2 * error;
    if (e2 > -dy) {
      error -= dy;
      x += sx;
    } else if (e2 < dx) {
      error += dx;
      y += sy;
    }
  }
}

}  // namespace masking
