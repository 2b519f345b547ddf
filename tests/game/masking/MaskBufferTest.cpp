// The painter's buffer: stamp shapes, placement, clipping, the line walk, the zero-alpha count
// and the changed rectangle, checked on small fixtures and against the literal painter.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "game/masking/MaskBuffer.h"
#include "support/LiteralPainter.h"

using masking::BrushImage;
using masking::CircleBrush;
using masking::LiteralPainter;
using masking::MaskBuffer;
using masking::Rgba;
using masking::TexelRect;

namespace {

// An opaque white w × h buffer with the same bytes as its clearing image.
MaskBuffer Opaque(int w, int h) {
  // Allocate leaves every alpha at 0, so the buffer must be filled before its pixels can serve as
  // an opaque clearing image. With that image in place, a later circle stamp with alpha 255 brings
  // texels back to 255.
  MaskBuffer b;
  b.Allocate(w, h);
  b.Fill(Rgba{});
  b.SetClearingImage(b.pixels());
  // Drops the rectangle left by the setup writes, so that changedRect() in a test reports only the
  // test's own stamps.
  b.TakeChangedRect();
  return b;
}

// Every colour byte is 200, a value unlike the 255 of a filled buffer, and every fourth byte,
// starting at index 3, is the alpha.
std::vector<uint8_t> Solid(int w, int h, uint8_t alpha) {
  std::vector<uint8_t> v(static_cast<size_t>(w) * h * 4, 200);
  for (size_t i = 3; i < v.size(); i += 4) v[i] = alpha;
  return v;
}

// Texels whose alpha is 0.
std::set<std::pair<int, int>> Erased(const MaskBuffer& b) {
  std::set<std::pair<int, int>> s;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.AlphaAt(x, y) == 0) s.insert({x, y});
  return s;
}

}  // namespace

// A texel belongs to the disc when dx² + dy² <= size², with both offsets running from -size to
// size - 1. For size 1 that leaves (0,-1), (-1,0) and (0,0), hence 3 texels. The largest case,
// size 24 around (32, 32), spans 8 to 55 and is not clipped at 64, so the erased count can be
// compared with Area().
TEST(CircleStamp, ChangesTheTexelsOfTheHalfOpenDisc) {
  struct Case {
    int size;
    size_t texels;
  };
  for (Case c : {Case{1, 3}, Case{2, 11}, Case{3, 27}, Case{24, 1791}}) {
    MaskBuffer b = Opaque(64, 64);
    b.StampCircle(32, 32, CircleBrush(c.size), 0);
    EXPECT_EQ(Erased(b).size(), c.texels) << "size " << c.size;
    EXPECT_EQ(CircleBrush(c.size).Area(), static_cast<int64_t>(c.texels));
  }
}

TEST(CircleStamp, OffsetsRunFromMinusSizeToSizeMinusOne) {
  MaskBuffer b = Opaque(16, 16);
  b.StampCircle(8, 8, CircleBrush(2), 0);
  // The rows hold 1 + 3 + 4 + 3 = 11 texels, the area expected for size 2 above. At dy = ±1 an
  // offset of dx = -2 gives 4 + 1 = 5, which is more than 4 and so outside.
  const std::set<std::pair<int, int>> expected = {
      {8, 6},                          // dy = -2: only dx = 0
      {7, 7}, {8, 7}, {9, 7},          // dy = -1
      {6, 8}, {7, 8}, {8, 8}, {9, 8},  // dy = 0: dx = +2 is outside the square
      {7, 9}, {8, 9}, {9, 9},          // dy = +1; dy = +2 is outside the square
  };
  EXPECT_EQ(Erased(b), expected);
}

TEST(CircleStamp, SameTexelsAsTheSquareWalkForEverySizeAndPlacement) {
  // Centres inside, on and beyond every edge and corner.
  const int w = 23, h = 17;
  // Sizes go past both buffer dimensions. From size 14 on, the stamp at (11, 8) covers the whole
  // buffer, since the farthest corner is 11² + 8² = 185 away against 14² = 196. The centre (-40,
  // -40) never reaches the buffer, even at size 30.
  for (int size = 1; size <= 30; ++size) {
    for (auto [x, y] : std::vector<std::pair<int, int>>{{11, 8},
                                                        {0, 0},
                                                        {w - 1, h - 1},
                                                        {w - 1, 0},
                                                        {0, h - 1},
                                                        {-3, 5},
                                                        {w + 2, 4},
                                                        {6, -4},
                                                        {7, h + 3},
                                                        {-40, -40}}) {
      MaskBuffer fast = Opaque(w, h);
      // Both painters start from the same opaque bytes. The literal painter's paint alpha is not
      // set here, so the comparison relies on its default being the 0 that StampCircle is given.
      LiteralPainter literal(w, h, fast.pixels(), fast.pixels());
      literal.SetBrushSize(size);
      literal.DrawCircle(x, y);
      fast.StampCircle(x, y, CircleBrush(size), 0);
      ASSERT_EQ(fast.pixels(), literal.pixels()) << "size " << size << " at " << x << "," << y;
    }
  }
}

TEST(CircleStamp, ClipsAtTheEdges) {
  MaskBuffer b = Opaque(10, 8);
  // Offsets run from -3 to 2, so around (0, 0) only columns and rows 0 to 2 remain after clipping.
  // Around the far corner (9, 7) the same offsets leave columns from 6 and rows from 4.
  b.StampCircle(0, 0, CircleBrush(3), 0);
  for (auto [x, y] : Erased(b)) EXPECT_TRUE(x >= 0 && y >= 0 && x <= 2 && y <= 2);
  // Without this check the loop above would also pass if the stamp had erased nothing.
  EXPECT_TRUE(Erased(b).count({0, 0}));

  MaskBuffer top = Opaque(10, 8);
  top.StampCircle(9, 7, CircleBrush(3), 0);
  for (auto [x, y] : Erased(top)) EXPECT_TRUE(x >= 6 && y >= 4);
  EXPECT_EQ(top.ZeroAlphaCount(), top.CountZeroAlphaByScan());
}

TEST(CircleStamp, Alpha255RestoresTheClearingImage) {
  // Left half of the source is transparent, right half half-opaque.
  MaskBuffer b;
  b.Allocate(8, 4);
  std::vector<uint8_t> src = Solid(8, 4, 128);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src[(y * 8 + x) * 4 + 3] = 0;
  ASSERT_TRUE(b.SetClearingImage(src));
  b.RestoreClearingImage();
  // Wiping the alpha first means that a 128 found later can only have come from the clearing
  // image.
  b.ClearAlpha();
  // Size 5 around (4, 2) reaches all 32 texels: the farthest is at dx = -4, dy = -2, and 16 + 4 =
  // 20 is within 25. The left half gets its 0 back, not 255, which is why 16 texels still count as
  // zero.
  b.StampCircle(4, 2, CircleBrush(5), 255);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(b.AlphaAt(x, y), x < 4 ? 0 : 128) << x << "," << y;
  EXPECT_EQ(b.ZeroAlphaCount(), 16);
  EXPECT_EQ(b.pixels()[0], 200) << "colour bytes never change";
}

TEST(CircleStamp, Alpha255WithoutClearingImageWritesOpaque) {
  MaskBuffer b;
  b.Allocate(6, 6);
  b.StampCircle(3, 3, CircleBrush(2), 255);
  EXPECT_EQ(b.AlphaAt(3, 3), 255);
  // All 36 texels start at alpha 0 after Allocate, and the unclipped size 2 disc makes 11 of them
  // opaque.
  EXPECT_EQ(b.ZeroAlphaCount(), 36 - 11);
}

namespace {
// A w × h brush, opaque except where `hole` says.
BrushImage Brush(int w, int h, std::set<std::pair<int, int>> holes = {}) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
  for (auto [i, j] : holes) rgba[(j * w + i) * 4 + 3] = 0;
  return BrushImage::FromRgba(w, h, std::move(rgba));
}
TexelRect ErasedBounds(const MaskBuffer& b) {
  // Starts empty and grows by one-texel rectangles. The upper bounds are exclusive, hence x + 1
  // and y + 1, which makes the result comparable with changedRect().
  TexelRect r;
  for (auto [x, y] : Erased(b)) r.Include({x, y, x + 1, y + 1});
  return r;
}
}  // namespace

TEST(BrushStamp, PlacementFollowsTheBrushWidthAndStaysInside) {
  struct Case {
    int px, py;
    TexelRect placed;  // where a 4 × 2 brush lands on a 20 × 10 texture
  };
  // Half the brush width is subtracted from both coordinates, then the corner is clamped: px - 2
  // to 0..16 and py - 2 to 1..8. For (19, 5) that gives 17, clamped to 16, and 3. For (10, 12) it
  // gives 8, and 10 clamped to 8.
  const Case cases[] = {
      {10, 5, {8, 3, 12, 5}},    // half the width (2) to the left and below, even vertically
      {0, 5, {0, 3, 4, 5}},      // shifted right to column 0
      {19, 5, {16, 3, 20, 5}},   // shifted back from the right edge
      {17, 5, {15, 3, 19, 5}},   // still inside: not shifted
      {10, 0, {8, 1, 12, 3}},    // row 0 is never stamped
      {10, 2, {8, 1, 12, 3}},    // bottom 0 becomes 1
      {10, 9, {8, 7, 12, 9}},    // still inside: not shifted
      {10, 12, {8, 8, 12, 10}},  // shifted down from the top
  };
  for (const Case& c : cases) {
    MaskBuffer b = Opaque(20, 10);
    b.StampImage(c.px, c.py, Brush(4, 2), 0, false);
    EXPECT_EQ(ErasedBounds(b), c.placed) << c.px << "," << c.py;
    // Eight erased texels within 4 × 2 bounds show that the placed brush has no gaps, and that
    // shifting it at an edge cuts nothing off.
    EXPECT_EQ(b.ZeroAlphaCount(), 8);
    EXPECT_EQ(b.changedRect(), c.placed);
  }
}

TEST(BrushStamp, SkipsTransparentBrushTexelsAndWrites255Unchanged) {
  MaskBuffer b;
  b.Allocate(8, 8);
  b.SetClearingImage(Solid(8, 8, 0));  // 255 must not restore from here
  // Half of width 3 is 1 in integer division, so the brush covers columns and rows 3 to 5 and its
  // hole (1, 1) falls on texel (4, 4).
  b.StampImage(4, 4, Brush(3, 3, {{1, 1}}), 255, false);
  EXPECT_EQ(b.AlphaAt(3, 3), 255);
  EXPECT_EQ(b.AlphaAt(4, 4), 0) << "the brush's hole";
  EXPECT_EQ(b.ZeroAlphaCount(), 64 - 8);
}

TEST(BrushStamp, AdditiveMovesATenthOfTheWayInSinglePrecision) {
  // Repeated stamps toward 255 from 0: 0 + 25.5 -> 25, 25 + 23.0 -> 48, 48 + 20.7 -> 68, ...
  MaskBuffer b;
  b.Allocate(8, 8);
  std::vector<int> seen;
  for (int k = 0; k < 4; ++k) {
    b.StampImage(4, 4, Brush(2, 2), 255, true);
    seen.push_back(b.AlphaAt(3, 3));
  }
  // The fraction is dropped on every stamp and the next one starts from the stored byte, so errors
  // add up: 68 + 18.7 = 86.7 is kept as 86.
  EXPECT_EQ(seen, (std::vector<int>{25, 48, 68, 86}));
  // Toward 0 from 255 a tenth is taken off and the rest truncated: 255 - 25.5 -> 229.
  MaskBuffer down = Opaque(8, 8);
  down.StampImage(4, 4, Brush(2, 2), 0, true);
  EXPECT_EQ(down.AlphaAt(3, 3), 229);
  // Near the target it never quite gets there: 9 - 0.9 = 8.1 -> 8, ... 1 - 0.1 -> 0.
  for (int k = 0; k < 60; ++k) down.StampImage(4, 4, Brush(2, 2), 0, true);
  // Truncation takes at least 1 off any alpha above 0, and exactly 1 from 9 downwards, so 60 more
  // stamps are enough to reach 0. All four brush texels then enter the zero count.
  EXPECT_EQ(down.AlphaAt(3, 3), 0);
  EXPECT_EQ(down.ZeroAlphaCount(), 4);
}

TEST(BrushStamp, BrushLargerThanTheTextureIsClippedAndKeepsRowZero) {
  struct Case {
    int bw, bh;
  };
  // The 3 × 5 brush is as tall as the texture but still does not fit, because row 0 is kept free
  // and only four rows remain. The stamps pile up in one buffer, so row 0 has to survive all of
  // them.
  for (Case c : {Case{12, 3}, Case{3, 8}, Case{3, 5}, Case{30, 30}}) {
    MaskBuffer b = Opaque(6, 5);
    for (auto [px, py] : std::vector<std::pair<int, int>>{{0, 0}, {3, 2}, {5, 4}, {-20, 40}}) {
      b.StampImage(px, py, Brush(c.bw, c.bh), 0, false);
      for (int x = 0; x < 6; ++x) EXPECT_EQ(b.AlphaAt(x, 0), 255) << c.bw << "x" << c.bh;
      EXPECT_EQ(b.ZeroAlphaCount(), b.CountZeroAlphaByScan());
    }
  }
}

TEST(BrushStamp, MatchesTheLiteralStampForBrushesThatFit) {
  // The fixed seed, with plain remainders of the generator's output and no library distribution,
  // makes the rounds repeat exactly, so a reported round number can be reproduced.
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    const int w = 8 + rng() % 30, h = 8 + rng() % 30;
    // The brush height stops at h - 1 because row 0 is never stamped; a brush of full height would
    // have to be clipped, which the previous test covers.
    const int bw = 1 + rng() % w, bh = 1 + rng() % (h - 1);
    std::vector<uint8_t> rgba(static_cast<size_t>(bw) * bh * 4);
    for (auto& v : rgba) v = rng() % 3 == 0 ? 0 : rng() % 256;
    MaskBuffer fast;
    fast.Allocate(w, h);
    std::vector<uint8_t> start(static_cast<size_t>(w) * h * 4);
    for (auto& v : start) v = rng() % 256;
    fast.SetClearingImage(start);
    fast.RestoreClearingImage();
    LiteralPainter literal(w, h, start, start);
    literal.SetCustomBrush(bw, bh, rgba);
    const BrushImage brush = BrushImage::FromRgba(bw, bh, rgba);
    const uint8_t alpha = rng() % 256;
    const bool additive = rng() % 2;
    literal.paintAlphaValue = alpha;
    literal.useAdditiveColors = additive;
    // Centres range from 5 texels before the first column or row to 4 beyond the last index plus
    // one, so shifting at every edge is exercised.
    const int px = static_cast<int>(rng() % (w + 10)) - 5, py = static_cast<int>(rng() % (h + 10)) - 5;
    fast.StampImage(px, py, brush, alpha, additive);
    literal.DrawCustomBrush(px, py);
    ASSERT_EQ(fast.pixels(), literal.pixels()) << "round " << round;
    ASSERT_EQ(fast.ZeroAlphaCount(), fast.CountZeroAlphaByScan());
  }
}

TEST(LineWalk, StepsOneAxisAtATimeAndStampsEveryFewPoints) {
  struct Case {
    int x0, y0, x1, y1, every;
  };
  const Case cases[] = {
      {0, 0, 20, 0, 6}, {0, 0, 0, -13, 6},  {3, 4, 17, 9, 0}, {5, 5, 5, 5, 0},
      {5, 5, 5, 5, 6},  {10, 2, -7, 30, 2}, {0, 0, 7, 7, 1},  {-3, 9, 40, -11, 249},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> path, stamps;
    // The walk visits the start point too, so counting from -1 gives moves, not points.
    int steps = -1;
    masking::WalkLine(c.x0, c.y0, c.x1, c.y1, c.every, [&](int x, int y) { stamps.push_back({x, y}); });
    // Replay the walk through a stamp on every point to see the whole path.
    masking::WalkLine(c.x0, c.y0, c.x1, c.y1, 0, [&](int x, int y) {
      if (!path.empty()) {
        EXPECT_EQ(std::abs(x - path.back().first) + std::abs(y - path.back().second), 1);
      }
      path.push_back({x, y});
      ++steps;
    });
    // Since each move changes one axis by one, a diagonal such as (0, 0) to (7, 7) takes 14 moves.
    EXPECT_EQ(steps, std::abs(c.x1 - c.x0) + std::abs(c.y1 - c.y0));
    EXPECT_EQ(path.back(), std::make_pair(c.x1, c.y1));
    std::vector<std::pair<int, int>> expected;
    // `every` is the number of points skipped before each stamp. From (0, 0) to (20, 0) with 6,
    // the stamps fall on points 6, 13 and 20, and the start gets none. A walk with too few points,
    // like a single point with 6, stamps nothing.
    for (size_t k = c.every; k < path.size(); k += c.every + 1) expected.push_back(path[k]);
    EXPECT_EQ(stamps, expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

TEST(Points, OutsideTheBufferAreIgnored) {
  MaskBuffer b = Opaque(4, 3);
  // Coordinates have to be checked before an index is formed: (4, 0) would otherwise land on texel
  // (0, 1), and 1 << 30 would overflow 32-bit arithmetic.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {4, 0}, {0, 3}, {0, -1}, {1 << 30, 1 << 30}})
    EXPECT_FALSE(b.SetAlpha(x, y, 0));
  // The buffer has 4 × 3 × 4 = 48 bytes. Indices 1 and 7 are in range but not at the start of a
  // texel, and 1 << 40 would turn into a valid 0 if cut to 32 bits.
  for (int64_t i : {-4LL, 48LL, 49LL, 1LL, 7LL, 1LL << 40}) EXPECT_FALSE(b.SetAlphaAtByte(i, 0)) << i;
  EXPECT_EQ(b.ZeroAlphaCount(), 0);
  EXPECT_TRUE(b.changedRect().Empty());

  EXPECT_TRUE(b.SetAlpha(3, 2, 0));
  EXPECT_TRUE(b.SetAlphaAtByte(4, 0));  // texel (1, 0)
  EXPECT_EQ(b.AlphaAt(1, 0), 0);
  EXPECT_EQ(b.ZeroAlphaCount(), 2);
  EXPECT_EQ(b.changedRect(), (TexelRect{1, 0, 4, 3}));
}

TEST(Percentage, ShareOfTexelsWhoseAlphaIsNotZero) {
  MaskBuffer none;
  none.Allocate(0, 0);
  EXPECT_EQ(none.PaintedPercentage(), 0.0f) << "no texels: no division by zero";
  none.StampCircle(0, 0, CircleBrush(5), 0);
  none.StampImage(0, 0, Brush(2, 2), 0, false);
  none.ClearAlpha();
  EXPECT_EQ(none.PaintedPercentage(), 0.0f);

  MaskBuffer b = Opaque(3, 3);
  EXPECT_EQ(b.PaintedPercentage(), 100.0f);
  b.SetAlpha(0, 0, 0);
  // The comparison is exact, so the division must come before the multiplication, in single
  // precision, as it does here.
  EXPECT_EQ(b.PaintedPercentage(), 8.0f / 9.0f * 100.0f);
  b.ClearAlpha();
  EXPECT_EQ(b.PaintedPercentage(), 0.0f);
  b.StampCircle(1, 1, CircleBrush(5), 255);
  EXPECT_EQ(b.PaintedPercentage(), 100.0f);
}

TEST(ChangedRect, CoversEveryWriteAndStartsOverWhenTaken) {
  MaskBuffer b = Opaque(100, 80);
  EXPECT_TRUE(b.changedRect().Empty());
  b.StampCircle(10, 20, CircleBrush(3), 0);
  EXPECT_EQ(b.changedRect(), (TexelRect{7, 17, 13, 23}));
  b.StampCircle(50, 60, CircleBrush(2), 0);
  // The second disc covers columns 48 to 51 and rows 58 to 61. The result is one rectangle around
  // both discs, including the untouched texels between them.
  EXPECT_EQ(b.TakeChangedRect(), (TexelRect{7, 17, 52, 62}));
  EXPECT_TRUE(b.changedRect().Empty());
  b.StampCircle(-100, 5, CircleBrush(3), 0);  // wholly outside: nothing changed
  EXPECT_TRUE(b.changedRect().Empty());
  b.StampCircle(-2, 5, CircleBrush(3), 0);  // only the rows that reach column 0
  // Column 0 lies at dx = 2 from the centre, so dy² may be at most 9 - 4 = 5. That leaves dy from
  // -2 to 2, which is rows 3 to 7.
  EXPECT_EQ(b.TakeChangedRect(), (TexelRect{0, 3, 1, 8}));
  // Writing what is already there changes nothing: a pointer held still uploads nothing.
  b.StampCircle(-2, 5, CircleBrush(3), 0);
  b.StampImage(0, 5, Brush(1, 1), 0, false);
  b.SetAlpha(0, 5, 0);
  EXPECT_TRUE(b.changedRect().Empty());
  b.StampCircle(-2, 5, CircleBrush(3), 255);  // restores from the clearing image
  EXPECT_EQ(b.changedRect(), (TexelRect{0, 3, 1, 8}));
  b.ClearAlpha();
  EXPECT_EQ(b.changedRect(), (TexelRect{0, 0, 100, 80}));
}

TEST(Clears, RestoreFillAndClearKeepTheCount) {
  MaskBuffer b;
  b.Allocate(4, 4);
  EXPECT_EQ(b.ZeroAlphaCount(), 16);
  b.RestoreClearingImage();  // none set: nothing happens
  EXPECT_EQ(b.ZeroAlphaCount(), 16);
  EXPECT_FALSE(b.SetClearingImage(Solid(3, 3, 9))) << "wrong size";
  EXPECT_FALSE(b.HasClearingImage());
  std::vector<uint8_t> src = Solid(4, 4, 90);
  // Bytes 3 and 7 are the alphas of the first two texels, which gives the count of 2 after the
  // restore.
  src[3] = src[7] = 0;
  ASSERT_TRUE(b.SetClearingImage(src));
  b.RestoreClearingImage();
  EXPECT_EQ(b.pixels(), src);
  EXPECT_EQ(b.ZeroAlphaCount(), 2);
  b.Fill(Rgba{1, 2, 3, 0});
  EXPECT_EQ(b.ZeroAlphaCount(), 16);
  b.Fill(Rgba{});
  EXPECT_EQ(b.ZeroAlphaCount(), 0);
  EXPECT_EQ(b.pixels()[4], 255);
}

// Any mix of writes gives the literal painter's bytes, and the kept count equals a scan.
TEST(RandomMix, MatchesTheLiteralPainterAndTheScan) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 60; ++round) {
    // The height is at least 2 because the brush height below is drawn modulo h - 1, which must
    // not be 0.
    const int w = 1 + rng() % 70, h = 2 + rng() % 70;
    std::vector<uint8_t> src(static_cast<size_t>(w) * h * 4);
    for (auto& v : src) v = rng() % 4 == 0 ? 0 : rng() % 256;
    MaskBuffer fast;
    fast.Allocate(w, h);
    fast.SetClearingImage(src);
    fast.RestoreClearingImage();
    LiteralPainter literal(w, h, src, src);
    const int bw = 1 + rng() % w, bh = 1 + rng() % (h - 1);
    std::vector<uint8_t> brushRgba(static_cast<size_t>(bw) * bh * 4);
    for (auto& v : brushRgba) v = rng() % 2 ? 0 : 255;
    literal.SetCustomBrush(bw, bh, brushRgba);
    const BrushImage brush = BrushImage::FromRgba(bw, bh, brushRgba);
    for (int op = 0; op < 40; ++op) {
      const int size = 1 + rng() % 40;
      literal.SetBrushSize(size);
      // The size is read back from the literal painter, so both sides use the value it really
      // holds after SetBrushSize.
      const CircleBrush circle(literal.brushSize());
      const uint8_t alphas[] = {0, 255, static_cast<uint8_t>(rng() % 256)};
      // 0 and 255 are each picked at least a third of the time, since erasing and restoring would
      // be rare among purely random alphas.
      const uint8_t alpha = alphas[rng() % 3];
      const bool additive = rng() % 2;
      literal.paintAlphaValue = alpha;
      literal.useAdditiveColors = additive;
      auto coord = [&](int n) { return static_cast<int>(rng() % (n + 20)) - 10; };
      const int x0 = coord(w), y0 = coord(h), x1 = coord(w), y1 = coord(h);
      // The copy is taken and the rectangle emptied before every operation, so the check at the
      // end of the loop concerns this operation alone.
      const std::vector<uint8_t> before = fast.pixels();
      fast.TakeChangedRect();
      switch (rng() % 6) {
        case 0:
          fast.StampCircle(x0, y0, circle, alpha);
          literal.DrawCircle(x0, y0);
          break;
        case 1:
          fast.StampImage(x0, y0, brush, alpha, additive);
          literal.DrawCustomBrush(x0, y0);
          break;
        case 2:
          // The mode decides what DrawLine stamps and persists between operations, so both line
          // cases set it. The spacing comes from the circle size in both, even when the image
          // brush is drawn.
          literal.customBrushMode = false;
          masking::WalkLine(x0, y0, x1, y1, literal.brushSizeDiv4(),
                            [&](int x, int y) { fast.StampCircle(x, y, circle, alpha); });
          literal.DrawLine(x0, y0, x1, y1);
          break;
        case 3:
          literal.customBrushMode = true;
          masking::WalkLine(x0, y0, x1, y1, literal.brushSizeDiv4(),
                            [&](int x, int y) { fast.StampImage(x, y, brush, alpha, additive); });
          literal.DrawLine(x0, y0, x1, y1);
          break;
        case 4:
          // The literal painter is called only for points inside, while SetAlpha gets every point
          // and must report the outside ones by returning false.
          if (x0 >= 0 && y0 >= 0 && x0 < w && y0 < h) literal.DrawPoint(x0, y0);
          EXPECT_EQ(fast.SetAlpha(x0, y0, alpha), x0 >= 0 && y0 >= 0 && x0 < w && y0 < h);
          break;
        case 5:
          if (rng() % 4 == 0) {
            fast.ClearAlpha();
            literal.ClearImageWithAlphaZero();
          } else if (rng() % 3 == 0) {
            fast.RestoreClearingImage();
            literal.ClearImageWithImage();
          }
          break;
      }
      ASSERT_EQ(fast.pixels(), literal.pixels()) << "round " << round << " op " << op;
      ASSERT_EQ(fast.ZeroAlphaCount(), fast.CountZeroAlphaByScan());
      ASSERT_EQ(fast.PaintedPercentage(), literal.CountPercentage());
      const TexelRect r = fast.changedRect();
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (before[(y * w + x) * 4 + 3] != fast.AlphaAt(x, y)) {
            // The check goes one way only: each changed alpha must lie inside the rectangle, but
            // the rectangle may also hold texels that did not change.
            ASSERT_TRUE(x >= r.xMin && x < r.xMax && y >= r.yMin && y < r.yMax) << "changed outside the rect";
          }
    }
  }
}
