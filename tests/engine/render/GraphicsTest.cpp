/*
 * Checks the geometry that Graphics builds for partly filled images and for text, without opening
 * a window. The fill tests turn the generated triangles into an area and a centroid, so they hold
 * however the shape is cut up: the area tells how much is filled, the centroid tells which part.
 * The text tests compare measured sizes with each other and look at the bounds of the glyph quads,
 * with loose limits so that exact font metrics do not matter. The y axis points up throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {
namespace {

// Corners run bottom-left, top-left, top-right, bottom-right. BuildFilledQuad reads them in that
// order, so other quads must follow it.
const Quad kUnit{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};

// Area and centroid of the filled triangles (in the unit quad).
struct Coverage {
  float area = 0;
  Vector2 centroid;
};

// Adds up the triangles by cross product. Taking the absolute value makes winding irrelevant, but
// overlapping triangles count twice, which is how a doubled piece would show up as too much area.
Coverage Cover(const FillSpec& fill, const Quad& q = kUnit) {
  std::vector<UIVertex> v;
  std::vector<int> idx;
  Graphics::BuildFilledQuad(q, Color::White(), {0, 0, 1, 1}, fill, v, idx);
  Coverage c;
  Vector2 weighted;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
    float area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    c.area += area;
    // A triangle's centroid is the mean of its corners. Weighting it by area and dividing by the
    // total below gives the centroid of the whole shape.
    weighted += (a + b + d) * (area / 3.0f);
  }
  // An empty fill has no centroid, and dividing by its zero area would give NaN.
  if (c.area > 0) c.centroid = weighted / c.area;
  return c;
}

TEST(FilledQuadTest, EveryMethodAndOriginCoversTheFilledShare) {
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180,
                       FillMethod::Radial360})
    for (int origin = 0; origin < 4; ++origin)
      for (bool cw : {true, false})
        for (float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.6f, 0.875f, 1.0f}) {
          // The straight fills are tried from two sides, the radial ones from four.
          if ((m == FillMethod::Horizontal || m == FillMethod::Vertical) && origin > 1) continue;
          SCOPED_TRACE(testing::Message()
                       << "method " << int(m) << " origin " << origin << " cw " << cw << " amount " << amount);
          Coverage c = Cover({m, origin, amount, cw});
          // Radial shares are of the angle, which equals the area share only at the key angles.
          bool exact = m == FillMethod::Horizontal || m == FillMethod::Vertical || amount == 0.0f || amount == 1.0f ||
                       amount == 0.5f || (m == FillMethod::Radial360 && amount == 0.25f) ||
                       (m == FillMethod::Radial360 && amount == 0.875f);
          if (exact) {
            EXPECT_NEAR(c.area, amount, 1e-4f);
          }
          EXPECT_LE(c.area, 1.0f + 1e-4f);
        }
}

TEST(FilledQuadTest, WhereTheFillStarts) {
  struct Case {
    FillSpec fill;
    Vector2 centroid;
  };
  // Origins of the full circle run bottom, right, top, left for 0 to 3, as far as the cases go:
  // from the right, half a turn clockwise fills the lower half. Radial90 clockwise at 0.5 leaves
  // the triangle (0,0), (0,1), (1,1), whose centroid is (1/3, 2/3).
  const std::vector<Case> cases = {
      {{FillMethod::Horizontal, 0, 0.5f, true}, {0.25f, 0.5f}},
      {{FillMethod::Horizontal, 1, 0.5f, true}, {0.75f, 0.5f}},
      {{FillMethod::Vertical, 0, 0.5f, true}, {0.5f, 0.25f}},
      {{FillMethod::Vertical, 1, 0.5f, true}, {0.5f, 0.75f}},
      // A clock hand from the top, clockwise: the first quarter is the upper right.
      {{FillMethod::Radial360, 2, 0.25f, true}, {0.75f, 0.75f}},
      {{FillMethod::Radial360, 2, 0.25f, false}, {0.25f, 0.75f}},
      {{FillMethod::Radial360, 0, 0.25f, true}, {0.25f, 0.25f}},
      {{FillMethod::Radial360, 1, 0.5f, true}, {0.5f, 0.25f}},
      // Half of a corner pie from the bottom-left: clockwise starts at the left edge.
      {{FillMethod::Radial90, 0, 0.5f, true}, {1.0f / 3, 2.0f / 3}},
      {{FillMethod::Radial90, 0, 0.5f, false}, {2.0f / 3, 1.0f / 3}},
      {{FillMethod::Radial180, 0, 0.5f, true}, {0.25f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << int(c.fill.method) << " origin " << c.fill.origin << " cw "
                                    << c.fill.clockwise);
    Coverage got = Cover(c.fill);
    EXPECT_NEAR(got.centroid.x, c.centroid.x, 1e-3f);
    EXPECT_NEAR(got.centroid.y, c.centroid.y, 1e-3f);
  }
}

TEST(FilledQuadTest, FollowsTheQuadCornersAndTextureRect) {
  const Quad q{Vector2{10, 20}, Vector2{10, 60}, Vector2{110, 60}, Vector2{110, 20}};
  std::vector<UIVertex> v;
  std::vector<int> idx;
  // Half of the quad's 100 units from the left edge at 10 ends at x 60. The texture rect starts at
  // 0.5 and is 0.5 wide, so the same cut falls at u 0.5 + 0.25 = 0.75.
  Graphics::BuildFilledQuad(q, Color::Red(), {0.5f, 0, 0.5f, 1}, {FillMethod::Horizontal, 0, 0.5f, true}, v, idx);
  ASSERT_EQ(v.size(), 4u);
  float maxX = 0, maxU = 0;
  for (auto& p : v) maxX = std::max(maxX, p.position.x), maxU = std::max(maxU, p.uv.x);
  EXPECT_FLOAT_EQ(maxX, 60);
  EXPECT_FLOAT_EQ(maxU, 0.75f);
  EXPECT_EQ(v[0].color, Color::Red());
  EXPECT_NEAR(Cover({FillMethod::Radial360, 0, 0.5f, true}, q).area, 4000 * 0.5f, 0.5f);
  // An amount outside 0..1 is clamped.
  EXPECT_NEAR(Cover({FillMethod::Vertical, 0, 7.0f, true}).area, 1.0f, 1e-5f);
  EXPECT_NEAR(Cover({FillMethod::Vertical, 0, -2.0f, true}).area, 0.0f, 1e-5f);
}

TEST(TextLayoutTest, MeasureGrowsWithTextLinesAndSize) {
  TextStyle style;
  style.pixelSize = 20;
  Vector2 one = Graphics::MeasureText("Hello", style);
  Vector2 two = Graphics::MeasureText("Hello Hello", style);
  EXPECT_GT(one.x, 20);
  // Two words and a space must be wider than two words; the 1 allows for rounding.
  EXPECT_GT(two.x, one.x * 2 - 1);
  EXPECT_GT(one.y, 19);
  Vector2 lines = Graphics::MeasureText("Hello\nHello", style);
  EXPECT_FLOAT_EQ(lines.y, one.y * 2);
  EXPECT_FLOAT_EQ(lines.x, one.x);
  // Wrapping at a width just wider than one word puts each word on its own line.
  Vector2 wrapped = Graphics::MeasureText("Hello Hello Hello", style, one.x + 2);
  EXPECT_FLOAT_EQ(wrapped.y, one.y * 3);
  // The space at which a line breaks must not add to its width, or this would exceed the limit.
  EXPECT_LE(wrapped.x, one.x + 2);
  // With wrapping off the width limit has no effect, and the text stays on one line.
  style.wrap = false;
  EXPECT_FLOAT_EQ(Graphics::MeasureText("Hello Hello Hello", style, one.x + 2).y, one.y);
  style.pixelSize = 40;
  EXPECT_GT(Graphics::MeasureText("Hello", style).x, one.x * 1.8f);
  EXPECT_EQ(Graphics::MeasureText("", style), (Vector2{0, 0}));
}

TEST(TextLayoutTest, RunsKeepTheirColoursAndAlignmentPlacesTheBlock) {
  TextStyle style;
  style.pixelSize = 16;
  std::vector<TextRun> runs{{"ab", Color::Red()}, {"c", Color::Blue()}};
  auto batches = Graphics::BuildText({0, 0, 300, 100}, runs, style);
  // Runs of different colours share a batch, because colour is carried by the vertices.
  ASSERT_EQ(batches.size(), 1u);
  const auto& v = batches[0].vertices;
  ASSERT_EQ(v.size(), 12u);  // three glyph quads
  EXPECT_EQ(v[0].color, Color::Red());
  // Four vertices per glyph put the third one, "c", at 8 to 11. The size check above has to stop
  // the test first if there are fewer.
  EXPECT_EQ(v[11].color, Color::Blue());
  auto extent = [](const std::vector<Graphics::GlyphBatch>& b) {
    // Starts inside out, so the first vertex replaces all four limits.
    Rect r{1e9f, 1e9f, 0, 0};
    float x1 = -1e9f, y1 = -1e9f;
    for (auto& g : b)
      for (auto& p : g.vertices) {
        r.x = std::min(r.x, p.position.x), r.y = std::min(r.y, p.position.y);
        x1 = std::max(x1, p.position.x), y1 = std::max(y1, p.position.y);
      }
    r.width = x1 - r.x, r.height = y1 - r.y;
    return r;
  };
  Rect upperLeft = extent(batches);
  EXPECT_GE(upperLeft.x, 0);
  EXPECT_LE(upperLeft.YMax(), 100.5f);
  EXPECT_GT(upperLeft.y, 60) << "upper: the text hugs the box top";
  // The box is 300 by 100 with y up, so lower text has small y values and text at the right has x
  // close to 300.
  style.alignment = TextAnchor::LowerRight;
  Rect lowerRight = extent(Graphics::BuildText({0, 0, 300, 100}, runs, style));
  EXPECT_LE(lowerRight.XMax(), 301);
  EXPECT_GT(lowerRight.x, 250);
  EXPECT_LT(lowerRight.y, 20);
  style.alignment = TextAnchor::MiddleCenter;
  Rect centre = extent(Graphics::BuildText({0, 0, 300, 100}, runs, style));
  EXPECT_NEAR(centre.x + centre.width / 2, 150, 3);
  EXPECT_NEAR(centre.y + centre.height / 2, 50, 6);
}

TEST(TextLayoutTest, BrokenUtf8AndMissingGlyphsStillLayOut) {
  TextStyle style;
  // 0xff never occurs in UTF-8, and 0xc3 needs a continuation byte that "b" is not. The literal is
  // split because "\xc3b" would be read as one longer hex escape. The last three bytes are a valid
  // euro sign.
  std::vector<TextRun> runs{{std::string("a\xff\xc3") + "b\xe2\x82\xac", Color::White()}};
  EXPECT_GT(Graphics::MeasureText(runs, style).x, 0);
  EXPECT_FALSE(Graphics::BuildText({0, 0, 100, 40}, runs, style).empty());
  // Drawing without a surface is a no-op.
  EXPECT_FALSE(Graphics::active());
  Graphics::DrawText({0, 0, 100, 40}, runs, style);
  Graphics::DrawQuad(Rect{0, 0, 10, 10}, nullptr, Color::White());
  // Popping with nothing pushed must be harmless as well.
  Graphics::PopClipRect();
}

}  // namespace
}  // namespace engine
