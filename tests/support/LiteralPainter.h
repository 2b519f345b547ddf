#pragma once
// The painter's drawing steps written out exactly as the painting rules state them: the square
// walk of the circular stamp, the brush-image placement, the stamp spacing along a line and the
// percentage counted by a scan. The game paints with MaskBuffer; this plain version stays as
// the reference that tests and benchmarks hold the fast one against.
//
// It checks nothing beyond what the rules check: callers give it a clearing image when they
// paint with alpha 255 and brushes that fit inside the texture.
#include <cstdint>
#include <vector>

namespace masking {

class LiteralPainter {
 public:
  LiteralPainter(int texWidth, int texHeight, std::vector<uint8_t> pixels, std::vector<uint8_t> clearPixels);

  void SetBrushSize(int newSize);  // clamped to 1..999, derived sizes recomputed
  void SetCustomBrush(int width, int height, std::vector<uint8_t> rgba);

  uint8_t paintAlphaValue = 0;
  bool useAdditiveColors = false;
  bool customBrushMode = false;  // lines stamp the brush image instead of the circle

  void DrawCircle(int x, int y);
  void DrawCustomBrush(int px, int py);
  void DrawLine(int startX, int startY, int endX, int endY);
  void DrawPoint(int x, int y);
  void ClearImageWithAlphaZero();
  void ClearImageWithImage();
  float CountPercentage() const;  // scans every alpha byte

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  int brushSize() const { return brushSize_; }
  int brushSizeDiv4() const { return brushSizeDiv4_; }

 private:
  int texWidth_, texHeight_;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> clearPixels_;
  int brushSize_ = 24;
  int brushSizeX1_ = 48;
  int brushSizeXbrushSize_ = 576;
  int brushSizeX4_ = 2304;
  int brushSizeDiv4_ = 6;
  std::vector<uint8_t> customBrushBytes_;
  int customBrushWidth_ = 0, customBrushHeight_ = 0, customBrushWidthHalf_ = 0;
  int texWidthMinusCustomBrushWidth_ = 0, texHeightMinusCustomBrushHeight_ = 0;
};

}  // namespace masking
