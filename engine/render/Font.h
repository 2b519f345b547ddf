#pragma once
// A TrueType font asset (Assets::Load<Font>("fonts/DejaVuSans.ttf")). Glyphs are rasterised
// once per pixel size into atlas textures and reused (the glyph cache); the atlases are ordinary
// textures, so text draws like any other textured quad.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Assets.h"

namespace engine {

struct GlyphInfo {
  std::shared_ptr<Texture2D> atlas;              // nullptr for glyphs without ink (space)
  Rect uv;                                       // in the atlas, texture coordinates (v up)
  float minX = 0, maxX = 0, minY = 0, maxY = 0;  // box relative to the pen on the baseline
  float advance = 0;
};

class Font : public Asset {
 public:
  // Opens a font file; throws SceneLoadError naming `relPath` (or the file) when it cannot.
  static std::shared_ptr<Font> Open(const std::string& fullPath, const std::string& relPath);
  // DejaVu Sans from content/fonts, else the system copy. Throws SceneLoadError when neither
  // exists.
  static std::shared_ptr<Font> Default();
  ~Font() override;

  // Metrics at a pixel size (sizes are clamped to 1..512).
  float Ascent(int pixelSize);
  float Descent(int pixelSize);  // negative: below the baseline
  float LineHeight(int pixelSize);
  // The glyph of a code point (missing glyphs come back as the font's replacement box).
  const GlyphInfo& Glyph(int pixelSize, char32_t codepoint);

 private:
  struct Sized;
  Sized& AtSize(int pixelSize);
  std::string fullPath_;
  std::map<int, std::unique_ptr<Sized>> sizes_;
};

}  // namespace engine
