/*
 * Paints by rewriting the alpha byte of an RGBA buffer, at offset 3 of each 4-byte pixel, and
 * leaves colour bytes alone except when the whole clearing image is copied back. Lines are walked
 * point by point and stamp either the circle or the brush image at intervals taken from the brush
 * size. The setters precompute the sizes that the stamps rely on, so those fields must change
 * together.
 */
#include "support/LiteralPainter.h"

#include <cstdlib>

namespace masking {

LiteralPainter::LiteralPainter(int texWidth, int texHeight, std::vector<uint8_t> pixels,
                               std::vector<uint8_t> clearPixels)
    : texWidth_(texWidth), texHeight_(texHeight), pixels_(std::move(pixels)), clearPixels_(std::move(clearPixels)) {}

// Size 24 gives a square side of 48, a squared radius of 576, 2304 cells to walk (48 * 48) and a
// spacing of 6. Sizes 1 to 3 give spacing 0, so a line stamps at every point.
void LiteralPainter::SetBrushSize(int newSize) {
  int size = newSize > 999 ? 999 : newSize;
  if (size < 1) size = 1;
  brushSize_ = size;
  brushSizeX1_ = size * 2;
  brushSizeXbrushSize_ = size * size;
  brushSizeX4_ = brushSizeXbrushSize_ * 4;
  brushSizeDiv4_ = size >> 2;
}

void LiteralPainter::SetCustomBrush(int width, int height, std::vector<uint8_t> rgba) {
  customBrushWidth_ = width;
  customBrushHeight_ = height;
  customBrushBytes_ = std::move(rgba);
  customBrushWidthHalf_ = static_cast<int>(width * 0.5);
  texWidthMinusCustomBrushWidth_ = texWidth_ - width;
  texHeightMinusCustomBrushHeight_ = texHeight_ - height;
}

void LiteralPainter::DrawCircle(int x, int y) {
  int pixel = 0;
  for (int i = 0; i < brushSizeX4_; i++) {
    // Cell i becomes an offset from -brushSize_ to brushSize_ - 1 on both axes; at size 24, cell 0
    // is (-24, -24) and cell 2303 is (23, 23).
    int tx = (i % brushSizeX1_) - brushSize_;
    int ty = (i / brushSizeX1_) - brushSize_;
    if (tx * tx + ty * ty > brushSizeXbrushSize_) continue;
    if (x + tx < 0 || y + ty < 0 || x + tx >= texWidth_ || y + ty >= texHeight_) continue;
    pixel = (texWidth_ * (y + ty) + x + tx) * 4;
    // Alpha 255 means restore: the pixel gets back the clearing image's own alpha, which may be
    // lower than 255.
    if (paintAlphaValue == 255) pixels_[pixel + 3] = clearPixels_[pixel + 3];
    else pixels_[pixel + 3] = paintAlphaValue;
  }
}

void LiteralPainter::DrawCustomBrush(int px, int py) {
  px -= customBrushWidthHalf_;
  py -= customBrushWidthHalf_;
  // Near an edge the brush is shifted inward, not cut off: 20 wide at x 95 in a 100-wide texture,
  // it starts at 85, would end at 105, and so moves to 80.
  if (px < 0) px = 0;
  else if (px + customBrushWidth_ >= texWidth_) px = texWidthMinusCustomBrushWidth_;
  if (py < 1) py = 1;
  else if (py + customBrushHeight_ >= texHeight_) py = texHeightMinusCustomBrushHeight_;
  int pixel = 0;
  int brushPixel = 0;
  for (int y = 0; y < customBrushHeight_; y++) {
    for (int x = 0; x < customBrushWidth_; x++) {
      brushPixel = (customBrushWidth_ * y + x) * 4;
      if (customBrushBytes_[brushPixel + 3] == 0) continue;
      pixel = (texWidth_ * (py + y) + px + x) * 4;
      if (useAdditiveColors) {
        float old = pixels_[pixel + 3];
        // Moves a tenth of the way per stamp and drops the fraction: 200 towards 0 gives 180. A
        // rise stops once the gap is below 10, as 250 towards 255 gives 250.5, stored as 250.
        pixels_[pixel + 3] = static_cast<uint8_t>(old + (static_cast<float>(paintAlphaValue) - old) * 0.1f);
      } else {
        pixels_[pixel + 3] = paintAlphaValue;
      }
    }
  }
}

void LiteralPainter::DrawLine(int startX, int startY, int endX, int endY) {
  int x0 = startX, y0 = startY, x1 = endX, y1 = endY;
  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx - dy;
  int pixelCount = 0;
  for (;;) {
    pixelCount++;
    // The count starts afresh with each call, so at spacing 6 the 7th, 14th and 21st points are
    // stamped and a line of fewer than 7 points leaves no mark.
    if (pixelCount > brushSizeDiv4_) {
      pixelCount = 0;
      if (customBrushMode) DrawCustomBrush(x0, y0);
      else DrawCircle(x0, y0);
    }
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    // Only one axis moves per pass, so a diagonal is walked as a staircase and counts more points
    // than its longer side.
    if (e2 > -dy) {
      err = err - dy;
      x0 = x0 + sx;
    } else if (e2 < dx) {
      err = err + dx;
      y0 = y0 + sy;
    }
  }
}

void LiteralPainter::DrawPoint(int x, int y) {
  int pixel = (texWidth_ * y + x) * 4;
  pixels_[pixel + 3] = paintAlphaValue;
}

void LiteralPainter::ClearImageWithAlphaZero() {
  for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 0;
}

void LiteralPainter::ClearImageWithImage() { pixels_ = clearPixels_; }

float LiteralPainter::CountPercentage() const {
  const int pixelsLength = static_cast<int>(pixels_.size());
  int zeroAlphas = 0;
  for (int i = 3; i < pixelsLength; i += 4)
    if (pixels_[i] == 0) zeroAlphas++;
  // Each transparent pixel takes 4 bytes off the total: 4 of 16 pixels give (64 - 16) / 64, or 75
  // percent.
  return static_cast<float>(pixelsLength - zeroAlphas * 4) / static_cast<float>(pixelsLength) * 100.0f;
}

}  // namespace masking
