/*
 * Rasterises glyphs with SDL_ttf on first request and packs them into atlas textures, one cache
 * per pixel size. Glyph and the metric functions go through AtSize, which opens the font file
 * again for a size not used before, so the file must stay in place while the font is in use. A
 * cached glyph holds a share of its atlas, which keeps the texture alive after the cache has moved
 * on to a new one.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// The flag is set only after a successful start, so a failed one throws and the next call tries
// again.
void EnsureTtf() {
  static bool ready = false;
  if (!ready) {
    if (TTF_Init() != 0) throw SceneLoadError(std::string("cannot start the font library: ") + TTF_GetError());
    ready = true;
  }
}

constexpr int kAtlasSize = 512;

}  // namespace

// The packing state of one size. Glyphs fill shelves from left to right: penX and penY mark the
// next free spot, and shelfHeight is the tallest glyph on the current shelf.
struct Font::Sized {
  TTF_Font* font = nullptr;
  std::unordered_map<char32_t, GlyphInfo> glyphs;
  std::shared_ptr<Texture2D> atlas;
  int penX = 0, penY = 0, shelfHeight = 0;
  ~Sized() {
    if (font) TTF_CloseFont(font);
  }
};

std::shared_ptr<Font> Font::Open(const std::string& fullPath, const std::string& relPath) {
  const std::string shown = relPath.empty() ? fullPath : relPath;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fullPath, ec)) throw SceneLoadError(shown + ": font file not found");
  EnsureTtf();
  // Opening at one size proves the file is a usable font. The handle is then kept as the entry for
  // size 16, so it is not opened twice.
  TTF_Font* probe = TTF_OpenFont(fullPath.c_str(), 16);
  if (!probe) throw SceneLoadError(shown + ": cannot load font: " + TTF_GetError());
  auto f = std::make_shared<Font>();
  f->fullPath_ = fullPath;
  f->path = relPath;
  f->name = std::filesystem::path(fullPath).stem().string();
  auto s = std::make_unique<Sized>();
  s->font = probe;
  f->sizes_[16] = std::move(s);
  return f;
}

// The first candidate that exists is opened and kept for later calls; if that one cannot be
// loaded, Open's error goes to the caller. A failure leaves `font` null, so the next call searches
// again.
std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font;
  if (font) return font;
  std::vector<std::string> candidates;
  if (Engine::Exists()) candidates.push_back(Engine::Current().contentDir() + "/fonts/DejaVuSans.ttf");
  if (const char* dir = std::getenv("GLOSSMEND_CONTENT_DIR"))
    candidates.push_back(std::string(dir) + "/fonts/DejaVuSans.ttf");
  candidates.push_back(std::string(GLOSSMEND_SOURCE_DIR) + "/content/fonts/DejaVuSans.ttf");
  candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  std::error_code ec;
  for (const auto& c : candidates)
    if (std::filesystem::is_regular_file(c, ec)) return font = Open(c, "fonts/DejaVuSans.ttf");
  throw SceneLoadError("fonts/DejaVuSans.ttf: font file not found");
}

// Defined here because destroying the map's unique_ptrs needs the full definition of Sized.
Font::~Font() = default;

Font::Sized& Font::AtSize(int pixelSize) {
  // Clamping before the lookup makes out-of-range requests share an entry: 600 and 512 both use
  // 512.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return *it->second;
  EnsureTtf();
  auto s = std::make_unique<Sized>();
  s->font = TTF_OpenFont(fullPath_.c_str(), pixelSize);
  if (!s->font) throw SceneLoadError((path.empty() ? fullPath_ : path) + ": cannot load font: " + TTF_GetError());
  return *(sizes_[pixelSize] = std::move(s));
}

float Font::Ascent(int pixelSize) { return static_cast<float>(TTF_FontAscent(AtSize(pixelSize).font)); }
float Font::Descent(int pixelSize) { return static_cast<float>(TTF_FontDescent(AtSize(pixelSize).font)); }
float Font::LineHeight(int pixelSize) { return static_cast<float>(TTF_FontLineSkip(AtSize(pixelSize).font)); }

// The returned reference stays valid as more glyphs are added, since unordered_map does not move
// its elements and each Sized sits behind its own pointer.
const GlyphInfo& Font::Glyph(int pixelSize, char32_t cp) {
  Sized& s = AtSize(pixelSize);
  if (auto it = s.glyphs.find(cp); it != s.glyphs.end()) return it->second;
  GlyphInfo info;
  Uint32 ch = static_cast<Uint32>(cp);
  // The substitute is stored under the requested code point, so the fallback is worked out once
  // per missing character.
  if (!TTF_GlyphIsProvided32(s.font, ch)) ch = TTF_GlyphIsProvided32(s.font, 0xFFFD) ? 0xFFFD : '?';
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(s.font, ch, &minx, &maxx, &miny, &maxy, &advance) == 0)
    info.advance = static_cast<float>(advance);
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(s.font, ch, SDL_Color{255, 255, 255, 255});
  // RGBA32 fixes the byte order in memory, which lets the loops below read alpha at byte x * 4 +
  // 3.
  SDL_Surface* surf = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (surf) {
    const int w = surf->w, h = surf->h;
    // A surface with no visible pixel takes no atlas space; the glyph keeps a null atlas and still
    // advances the pen.
    bool ink = false;
    for (int y = 0; y < h && !ink; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(surf->pixels) + y * surf->pitch;
      for (int x = 0; x < w; ++x)
        if (row[x * 4 + 3] != 0) {
          ink = true;
          break;
        }
    }
    if (ink) {
      // The size doubles until the glyph and its border fit: a glyph 511 wide needs 513, so the
      // atlas becomes 1024.
      int atlasSize = kAtlasSize;
      while (atlasSize < w + 2 || atlasSize < h + 2) atlasSize *= 2;
      // Starts an empty atlas. Glyphs already cached keep the old one and their uv, so one size
      // can span several textures.
      auto fresh = [&] {
        s.atlas = std::make_shared<Texture2D>(atlasSize, atlasSize);
        s.atlas->name = name + " glyphs " + std::to_string(pixelSize);
        s.atlas->filterMode = FilterMode::Point;
        s.atlas->wrapMode = TextureWrapMode::Clamp;
        s.penX = s.penY = s.shelfHeight = 0;
      };
      if (!s.atlas || s.atlas->width() < atlasSize) fresh();
      if (s.penX + w + 2 > s.atlas->width()) {  // next shelf
        s.penX = 0;
        s.penY += s.shelfHeight;
        s.shelfHeight = 0;
      }
      if (s.penY + h + 2 > s.atlas->height()) fresh();
      const int x0 = s.penX + 1, y0 = s.penY + 1;  // a blank texel around each glyph
      std::vector<Color32> block(static_cast<size_t>(w) * h);
      for (int y = 0; y < h; ++y) {
        // Surface rows run top-down; texture rows bottom-up.
        const uint8_t* row = static_cast<const uint8_t*>(surf->pixels) + (h - 1 - y) * surf->pitch;
        for (int x = 0; x < w; ++x) block[static_cast<size_t>(y) * w + x] = {255, 255, 255, row[x * 4 + 3]};
      }
      s.atlas->SetPixels32(x0, y0, w, h, block);
      s.atlas->Apply();
      // The pen stops at the glyph's right edge and the next glyph starts one texel further on, so
      // neighbours share a single blank column.
      s.penX = x0 + w;
      s.shelfHeight = std::max(s.shelfHeight, h + 1);
      const float A = static_cast<float>(s.atlas->width());
      info.atlas = s.atlas;
      info.uv = {x0 / A, y0 / A, w / A, h / A};
      // The surface is laid out like one character of a line: its left edge at the pen, its
      // top at the ascent above the baseline.
      const float ascent = static_cast<float>(TTF_FontAscent(s.font));
      // With an ascent of 15 and a surface 19 rows high, the box runs from 15 down to -4 around
      // the baseline.
      info.minX = 0;
      info.maxX = static_cast<float>(w);
      info.maxY = ascent;
      info.minY = ascent - static_cast<float>(h);
    }
    SDL_FreeSurface(surf);
  }
  return s.glyphs[cp] = info;
}

}  // namespace engine
