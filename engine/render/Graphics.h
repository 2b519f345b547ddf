#pragma once
// Immediate drawing in screen space, over the world: the UI, test ads and overlays draw
// through this in the Render phase. Positions are screen pixels with the origin at the
// bottom-left (like Input and Camera screen points); texture coordinates count v upwards.
//
// Calls are queued and drawn, in call order, after every camera has drawn the world in the
// same frame. Without an attached surface (headless tests that attach none) every draw call
// returns at once and costs nothing; MeasureText and the Build* helpers always work.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct UIVertex {
  Vector2 position;              // screen pixels
  Color color = Color::White();  // clamped to 0..1 when drawn
  Vector2 uv;
};

// Corners in the order bottom-left, top-left, top-right, bottom-right.
using Quad = std::array<Vector2, 4>;

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Origins: Horizontal 0 left, 1 right. Vertical 0 bottom, 1 top. Radial90 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right. Radial180 0 bottom, 1 left, 2 top, 3 right.
// Radial360 0 bottom, 1 right, 2 top, 3 left.
struct FillSpec {
  FillMethod method = FillMethod::Horizontal;
  int origin = 0;
  float amount = 1.0f;    // clamped to 0..1
  bool clockwise = true;  // radial methods
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A piece of text in one colour (UTF-8; '\n' breaks the line).
struct TextRun {
  std::string text;
  Color color = Color::White();
};

struct TextStyle {
  std::shared_ptr<Font> font;  // nullptr: Font::Default()
  int pixelSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;          // break lines at spaces to fit the box width
  float lineSpacing = 1.0f;  // multiple of the font's line height
};

class Graphics {
 public:
  // True while a surface is attached: draw calls are worth making.
  static bool active();

  // A quad of `texture` (nullptr: plain colour) showing the `uv` part of it, tinted by `color`.
  static void DrawQuad(const Rect& screenRect, const std::shared_ptr<Texture2D>& texture, Color color,
                       Rect uv = {0, 0, 1, 1});
  static void DrawQuad(const Quad& corners, const std::shared_ptr<Texture2D>& texture, Color color,
                       Rect uv = {0, 0, 1, 1});
  // A quad cut to the filled share of an image (Image fill): see FillSpec.
  static void DrawFilledQuad(const Quad& corners, const std::shared_ptr<Texture2D>& texture, Color color, Rect uv,
                             const FillSpec& fill);
  // Triangles: `indices` in threes into `vertices` (out-of-range triples are skipped).
  static void DrawTriangles(const std::shared_ptr<Texture2D>& texture, std::span<const UIVertex> vertices,
                            std::span<const int> indices);

  // Clipping of the following draw calls to a screen rectangle; nested clips intersect.
  static void PushClipRect(const Rect& screenRect);
  static void PopClipRect();

  // Lays the runs out inside `box` (wrapping at its width when style.wrap) and aligns the
  // block in it. Text that does not fit is drawn anyway (overflows the box).
  static void DrawText(const Rect& box, std::span<const TextRun> runs, const TextStyle& style);
  // At a point: the anchor names which point of the text's box lies at `position`; no wrapping.
  static void DrawText(Vector2 position, std::span<const TextRun> runs, const TextStyle& style);
  static void DrawText(const Rect& box, const std::string& text, Color color, const TextStyle& style);
  // Width and height of the laid-out text; maxWidth > 0 wraps (when style.wrap) at that width.
  static Vector2 MeasureText(std::span<const TextRun> runs, const TextStyle& style, float maxWidth = 0.0f);
  static Vector2 MeasureText(const std::string& text, const TextStyle& style, float maxWidth = 0.0f);

  // Geometry helpers behind the calls above (testable without a surface).
  static void BuildFilledQuad(const Quad& corners, Color color, Rect uv, const FillSpec& fill,
                              std::vector<UIVertex>& vertices, std::vector<int>& indices);
  // One textured quad per glyph (grouped by atlas texture) laid out inside `box`.
  struct GlyphBatch {
    std::shared_ptr<Texture2D> atlas;
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
  };
  static std::vector<GlyphBatch> BuildText(const Rect& box, std::span<const TextRun> runs, const TextStyle& style);
};

}  // namespace engine
