/*
 * Turns quads, partly filled quads and text into triangles and adds them to the RenderModule's
 * overlay. A draw call looks up its target first and does nothing without one, while measuring and
 * building geometry work without a target. Text runs are decoded to code points, broken into lines
 * and placed as one batch of quads per glyph atlas. Clip rectangles live on the module's stack and
 * apply to what is submitted while they are on it, so pushes and pops must pair up around the
 * draws.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderModule.h"

namespace engine {

namespace {

// A module without a surface counts as no target, the same as a missing module.
RenderModule* Target() {
  RenderModule* m = Engine::FindModule<RenderModule>();
  return m && m->surface() ? m : nullptr;
}

void Submit(RenderModule& m, const std::shared_ptr<Texture2D>& tex, std::span<const UIVertex> v,
            std::span<const int> i) {
  // Passing only the top rectangle is enough, because PushClipRect has already cut it to the ones
  // beneath.
  auto& clips = m.clipStack();
  if (clips.empty()) m.overlay().AddTriangles(tex, v, i, false, {});
  else m.overlay().AddTriangles(tex, v, i, true, clips.back());
}

// Position and texture coordinate of the point (s, t) of a quad (bilinear in its corners).
UIVertex QuadPoint(const Quad& q, Color color, const Rect& uv, float s, float t) {
  // Corners run clockwise from the bottom left. Weighting all four lets the same code serve
  // rotated or skewed quads: s = 0.25, t = 0 gives 0.75 of bl plus 0.25 of br.
  const Vector2& bl = q[0];
  const Vector2& tl = q[1];
  const Vector2& tr = q[2];
  const Vector2& br = q[3];
  Vector2 p = bl * ((1 - s) * (1 - t)) + br * (s * (1 - t)) + tl * ((1 - s) * t) + tr * (s * t);
  return {p, color, {uv.x + s * uv.width, uv.y + t * uv.height}};
}

// Where a ray from c (inside or on the unit square) at `degrees` leaves the square.
Vector2 ExitPoint(Vector2 c, float degrees) {
  // Finds the smallest step t that reaches a side the ray is heading for.
  float a = degrees * Mathf::Deg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  // Rounding can leave cos(90 degrees) near -4e-8 instead of 0. From the pivot (0, 0) that would
  // count as heading for the left side with t = 0, and the ray would end on the pivot instead of
  // at (0, 1).
  if (std::fabs(d.x) < 1e-6f) d.x = 0;
  if (std::fabs(d.y) < 1e-6f) d.y = 0;
  float t = 1e30f;
  if (d.x > 0) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < 0) t = std::min(t, -c.x / d.x);
  if (d.y > 0) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < 0) t = std::min(t, -c.y / d.y);
  Vector2 p = c + d * t;
  return {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
}

float Wrap360(float a) {
  // fmod keeps the sign of its input, so -405 becomes -45 and then 315.
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

bool Graphics::active() { return Target() != nullptr; }

void Graphics::DrawQuad(const Rect& r, const std::shared_ptr<Texture2D>& texture, Color color, Rect uv) {
  DrawQuad(Quad{Vector2{r.x, r.y}, Vector2{r.x, r.YMax()}, Vector2{r.XMax(), r.YMax()}, Vector2{r.XMax(), r.y}},
           texture, color, uv);
}

void Graphics::DrawQuad(const Quad& q, const std::shared_ptr<Texture2D>& texture, Color color, Rect uv) {
  RenderModule* m = Target();
  if (!m) return;
  const UIVertex v[4] = {{q[0], color, {uv.x, uv.y}},
                         {q[1], color, {uv.x, uv.YMax()}},
                         {q[2], color, {uv.XMax(), uv.YMax()}},
                         {q[3], color, {uv.XMax(), uv.y}}};
  static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
  Submit(*m, texture, v, idx);
}

void Graphics::DrawFilledQuad(const Quad& q, const std::shared_ptr<Texture2D>& texture, Color color, Rect uv,
                              const FillSpec& fill) {
  RenderModule* m = Target();
  if (!m) return;
  std::vector<UIVertex> v;
  std::vector<int> idx;
  BuildFilledQuad(q, color, uv, fill, v, idx);
  Submit(*m, texture, v, idx);
}

void Graphics::DrawTriangles(const std::shared_ptr<Texture2D>& texture, std::span<const UIVertex> vertices,
                             std::span<const int> indices) {
  RenderModule* m = Target();
  if (!m) return;
  Submit(*m, texture, vertices, indices);
}

// Stores the overlap with the current top, so nesting can only narrow the area: x 80..130 inside
// 0..100 becomes 80..100. Rectangles that do not meet give a zero size but are still pushed, which
// keeps the matching pop correct.
void Graphics::PushClipRect(const Rect& r) {
  RenderModule* m = Target();
  if (!m) return;
  auto& clips = m->clipStack();
  Rect c = r;
  if (!clips.empty()) {
    const Rect& o = clips.back();
    float x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
    float x1 = std::min(o.XMax(), r.XMax()), y1 = std::min(o.YMax(), r.YMax());
    c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips.push_back(c);
}

// A pop on an empty stack is ignored.
void Graphics::PopClipRect() {
  RenderModule* m = Target();
  if (!m || m->clipStack().empty()) return;
  m->clipStack().pop_back();
}

// Replaces whatever the two output vectors held. An amount of 0 or less leaves both empty, and 1
// or more gives the whole quad whatever the method and origin.
void Graphics::BuildFilledQuad(const Quad& q, Color color, Rect uv, const FillSpec& fill,
                               std::vector<UIVertex>& vertices, std::vector<int>& indices) {
  vertices.clear();
  indices.clear();
  const float amount = Mathf::Clamp01(fill.amount);
  if (amount <= 0.0f) return;
  auto rect = [&](float s0, float t0, float s1, float t1) {
    vertices = {QuadPoint(q, color, uv, s0, t0), QuadPoint(q, color, uv, s0, t1), QuadPoint(q, color, uv, s1, t1),
                QuadPoint(q, color, uv, s1, t0)};
    indices = {0, 1, 2, 0, 2, 3};
  };
  if (amount >= 1.0f) {
    rect(0, 0, 1, 1);
    return;
  }
  switch (fill.method) {
    case FillMethod::Horizontal:
      // Amount 0.25 with origin 1 covers s from 0.75 to 1, and any other origin covers 0 to 0.25.
      // The uv is cut along with the shape, so the texture is cropped and not squeezed.
      if (fill.origin == 1) rect(1 - amount, 0, 1, 1);
      else rect(0, 0, amount, 1);
      return;
    case FillMethod::Vertical:
      if (fill.origin == 1) rect(0, 1 - amount, 1, 1);
      else rect(0, 0, 1, amount);
      return;
    default: break;
  }
  // Radial fills: a wedge around a pivot (a corner, an edge's middle or the centre), starting at
  // one edge of the fill's range and sweeping `amount` of it. Origins go round the image
  // clockwise for 90 and 180 degrees and counter-clockwise for 360, as the fill methods define.
  const int o = ((fill.origin % 4) + 4) % 4;
  Vector2 c;
  float lo = 0, total = 0;  // range of angles [lo, lo + total]
  float start = 0;          // angle of the starting edge
  // Each entry of `los` is the angle where the inside of the square begins as seen from that
  // corner: from the top left (0, 1) it spans 270 to 360. A clockwise fill starts at the far end
  // of the range, so origin 0 begins at 90 degrees, along the left edge.
  if (fill.method == FillMethod::Radial90) {
    static constexpr Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float los[4] = {0, 270, 180, 90};
    c = pivots[o];
    lo = los[o];
    total = 90;
    start = fill.clockwise ? lo + total : lo;
  } else if (fill.method == FillMethod::Radial180) {
    // From the middle of an edge the inside spans half a turn. The left pivot (0, 0.5) covers 270
    // to 450, passing through 0, which the sine and cosine take without wrapping.
    static constexpr Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static constexpr float los[4] = {0, 270, 180, 90};
    c = pivots[o];
    lo = los[o];
    total = 180;
    start = fill.clockwise ? lo + total : lo;
  } else {
    // A full turn has no range to keep to, so only the starting direction matters: down, right,
    // up, left for origins 0 to 3.
    static constexpr float starts[4] = {270, 0, 90, 180};
    c = {0.5f, 0.5f};
    total = 360;
    start = starts[o];
  }
  const float sign = fill.clockwise ? -1.0f : 1.0f;
  const float sweep = amount * total;
  // The outline begins with the pivot, which is shared by all the triangles, and the point where
  // the starting edge leaves the square.
  std::vector<Vector2> pts{c, ExitPoint(c, start)};
  struct Corner {
    float rel;
    Vector2 p;
  };
  // Corners of the square inside the wedge must join the outline, or the fan would cut straight
  // across them. For a centre pivot, start 270, counter-clockwise and amount 0.5, the sweep is
  // 180; (1, 0) lies at 45 and (1, 1) at 135 and both are kept, while 225 and 315 fall outside.
  std::vector<Corner> corners;
  for (Vector2 k : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
    Vector2 d = k - c;
    // The pivot can itself be a corner, and has no angle from itself.
    if (d.SqrMagnitude() < 1e-12f) continue;
    float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    float rel = Wrap360(sign * (ang - start));
    // The margins leave out corners lying on the first or last edge, which ExitPoint already
    // supplies; keeping them would add triangles without area.
    if (rel > 1e-4f && rel < sweep - 1e-4f) corners.push_back({rel, k});
  }
  // The loop visits corners in a fixed order, but the fan needs them in the order of the sweep.
  std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.rel < b.rel; });
  for (const Corner& k : corners) pts.push_back(k.p);
  pts.push_back(ExitPoint(c, start + sign * sweep));
  for (const Vector2& p : pts) vertices.push_back(QuadPoint(q, color, uv, p.x, p.y));
  // n points make n - 2 triangles around point 0. The 180-degree example above has five points and
  // so three triangles.
  for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
}

// ---- text ----

namespace {

struct Glyphed {
  char32_t cp;
  Color color;
};

// Reads UTF-8 and gives each code point its run's colour. Bytes E2 82 AC build up as 0x2, 0x82,
// 0x20AC. A bad lead or continuation byte yields U+FFFD and moves on by one byte, so reading picks
// up again at the next valid lead. Runs are decoded separately, so a sequence cannot continue from
// one into the next.
std::vector<Glyphed> Decode(std::span<const TextRun> runs) {
  std::vector<Glyphed> out;
  for (const TextRun& run : runs) {
    const std::string& s = run.text;
    for (size_t i = 0; i < s.size();) {
      unsigned char b = static_cast<unsigned char>(s[i]);
      char32_t cp = 0xFFFD;
      int len = 1;
      if (b < 0x80) cp = b;
      else if ((b >> 5) == 0x6) {
        len = 2;
        cp = b & 0x1F;
      } else if ((b >> 4) == 0xE) {
        len = 3;
        cp = b & 0x0F;
      } else if ((b >> 3) == 0x1E) {
        len = 4;
        cp = b & 0x07;
      } else {
        out.push_back({0xFFFD, run.color});
        ++i;
        continue;
      }
      // Checked before the continuation bytes are read, which keeps the index inside the string.
      // The rest of this run becomes one U+FFFD, and decoding goes on with the next run.
      if (i + len > s.size()) {
        out.push_back({0xFFFD, run.color});
        break;
      }
      bool ok = true;
      for (int k = 1; k < len; ++k) {
        unsigned char cb = static_cast<unsigned char>(s[i + k]);
        if ((cb >> 6) != 0x2) {
          ok = false;
          break;
        }
        cp = (cp << 6) | (cb & 0x3F);
      }
      if (!ok) {
        out.push_back({0xFFFD, run.color});
        ++i;
        continue;
      }
      out.push_back({cp, run.color});
      i += len;
    }
  }
  return out;
}

struct Line {
  size_t begin, end;  // into the glyph list; `end` excludes a consumed break or space
  float width;
};

// Breaks at '\n', and when wrapping, at the last space that keeps the line within maxWidth (a
// word longer than the line is broken between characters).
std::vector<Line> Layout(const std::vector<Glyphed>& g, Font& font, int size, bool wrap, float maxWidth) {
  std::vector<Line> lines;
  size_t begin = 0;
  float width = 0;
  // SIZE_MAX means the current line has no space to break at. widthAtSpace is the width before
  // that space, so a dropped space does not shift centred or right-aligned lines.
  size_t lastSpace = SIZE_MAX;
  float widthAtSpace = 0;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i].cp == U'\n') {
      lines.push_back({begin, i, width});
      begin = i + 1;
      width = 0;
      lastSpace = SIZE_MAX;
      continue;
    }
    float adv = font.Glyph(size, g[i].cp).advance;
    // Requiring i > begin puts at least one character on a line, even when it is wider than
    // maxWidth. A space never triggers a break and may hang past the edge. With advances of 10 and
    // maxWidth 50, "ab cdefg" overflows at 'e', so the first line is "ab" with width 20.
    if (wrap && maxWidth > 0 && width + adv > maxWidth && i > begin && g[i].cp != U' ') {
      if (lastSpace != SIZE_MAX) {
        lines.push_back({begin, lastSpace, widthAtSpace});
        begin = lastSpace + 1;
        width = 0;
        // Characters after the space have already been passed and move to the new line, so their
        // width is added up again; in the example "cd" gives 20 before 'e' is added.
        for (size_t k = begin; k < i; ++k) width += font.Glyph(size, g[k].cp).advance;
      } else {
        lines.push_back({begin, i, width});
        begin = i;
        width = 0;
      }
      lastSpace = SIZE_MAX;
    }
    if (g[i].cp == U' ') {
      lastSpace = i;
      widthAtSpace = width;
    }
    width += adv;
  }
  // The last line is added even when empty, so text ending in a line break is one line taller.
  lines.push_back({begin, g.size(), width});
  return lines;
}

std::shared_ptr<Font> FontOf(const TextStyle& style) { return style.font ? style.font : Font::Default(); }

}  // namespace

// Uses the same Layout as BuildText, so a box as wide as maxWidth breaks its lines in the same
// places. Three lines of height 20 with a spacing of 1.5 measure 90 high; text without characters
// measures zero.
Vector2 Graphics::MeasureText(std::span<const TextRun> runs, const TextStyle& style, float maxWidth) {
  auto font = FontOf(style);
  const int size = std::clamp(style.pixelSize, 1, 512);
  auto g = Decode(runs);
  if (g.empty()) return {0, 0};
  auto lines = Layout(g, *font, size, style.wrap, maxWidth);
  float w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  return {w, font->LineHeight(size) * style.lineSpacing * static_cast<float>(lines.size())};
}

Vector2 Graphics::MeasureText(const std::string& text, const TextStyle& style, float maxWidth) {
  TextRun run{text, Color::White()};
  return MeasureText(std::span<const TextRun>(&run, 1), style, maxWidth);
}

std::vector<Graphics::GlyphBatch> Graphics::BuildText(const Rect& box, std::span<const TextRun> runs,
                                                      const TextStyle& style) {
  std::vector<GlyphBatch> batches;
  auto font = FontOf(style);
  const int size = std::clamp(style.pixelSize, 1, 512);
  auto g = Decode(runs);
  if (g.empty()) return batches;
  auto lines = Layout(g, *font, size, style.wrap, box.width);
  const float lineHeight = font->LineHeight(size) * style.lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // Relies on the alignment values counting left to right, then top to bottom: 5 gives column 2
  // and row 1, the right middle.
  const int a = static_cast<int>(style.alignment);
  const int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  // y points up, so lines are placed downwards from `top`. A block 40 high in the middle of a box
  // from 0 to 100 gets top 70 and fills 30 to 70; a block taller than the box sticks out equally
  // on both sides.
  float top = box.YMax();
  if (row == 1) top = box.y + (box.height + blockHeight) * 0.5f;
  else if (row == 2) top = box.y + blockHeight;
  const float ascent = font->Ascent(size);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float x = box.x;
    if (col == 1) x = box.x + (box.width - line.width) * 0.5f;
    else if (col == 2) x = box.XMax() - line.width;
    // Whole pixels keep point-filtered glyphs crisp.
    x = std::round(x);
    // Each baseline is computed from the unrounded top, so rounding errors do not add up from line
    // to line.
    const float baseline = std::round(top - lineHeight * static_cast<float>(li) - ascent);
    for (size_t i = line.begin; i < line.end; ++i) {
      const GlyphInfo& gi = font->Glyph(size, g[i].cp);
      if (gi.atlas) {
        // Quads can share a batch only when they share a texture. The pointer is taken again after
        // push_back, since growing the vector may move the batches.
        GlyphBatch* b = nullptr;
        for (auto& e : batches)
          if (e.atlas == gi.atlas) b = &e;
        if (!b) {
          batches.push_back({gi.atlas, {}, {}});
          b = &batches.back();
        }
        // Indices count within their own batch, so each glyph offsets them by the vertices already
        // there.
        const int base = static_cast<int>(b->vertices.size());
        const float x0 = x + gi.minX, x1 = x + gi.maxX, y0 = baseline + gi.minY, y1 = baseline + gi.maxY;
        const Rect& uv = gi.uv;
        b->vertices.push_back({{x0, y0}, g[i].color, {uv.x, uv.y}});
        b->vertices.push_back({{x0, y1}, g[i].color, {uv.x, uv.YMax()}});
        b->vertices.push_back({{x1, y1}, g[i].color, {uv.XMax(), uv.YMax()}});
        b->vertices.push_back({{x1, y0}, g[i].color, {uv.XMax(), uv.y}});
        b->indices.insert(b->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
      // Runs for glyphs without an atlas as well, which is how a space leaves its gap.
      x += gi.advance;
    }
  }
  return batches;
}

// The box steers wrapping and alignment but does not cut off text that overflows; that takes a
// clip rectangle.
void Graphics::DrawText(const Rect& box, std::span<const TextRun> runs, const TextStyle& style) {
  RenderModule* m = Target();
  if (!m) return;
  for (const GlyphBatch& b : BuildText(box, runs, style)) Submit(*m, b.atlas, b.vertices, b.indices);
}

// Alignment 0 makes the text extend right and down from the point, and alignment 4 centres it
// there.
void Graphics::DrawText(Vector2 position, std::span<const TextRun> runs, const TextStyle& style) {
  if (!Target()) return;
  TextStyle s = style;
  s.wrap = false;
  // A zero-size box at the point: alignment picks which point of the text sits there.
  DrawText(Rect{position.x, position.y, 0, 0}, runs, s);
}

void Graphics::DrawText(const Rect& box, const std::string& text, Color color, const TextStyle& style) {
  if (!Target()) return;
  TextRun run{text, color};
  DrawText(box, std::span<const TextRun>(&run, 1), style);
}

}  // namespace engine
