// The painter's hot paths, each beside the plain square-walk / full-scan version it replaces.
// Pairs share a name stem: "Literal" is the reference, "Fast" is what the game runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/Texture2D.h"
#include "game/masking/MaskBuffer.h"
#include "support/LiteralPainter.h"

using masking::CircleBrush;
using masking::LiteralPainter;
using masking::MaskBuffer;

namespace {

std::vector<uint8_t> OpaqueBytes(int w, int h) { return std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255); }

MaskBuffer OpaqueBuffer(int w, int h) {
  MaskBuffer b;
  b.Allocate(w, h);
  b.SetClearingImage(OpaqueBytes(w, h));
  b.RestoreClearingImage();
  return b;
}

// Texture side for a brush size: 512 for the default brush, 1024 for the largest.
int SideFor(int size) { return size >= 512 ? 1024 : 512; }

// Alternates between erasing and restoring so that every stamp really changes its texels.
void CircleLiteral(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0)), side = SideFor(size);
  LiteralPainter p(side, side, OpaqueBytes(side, side), OpaqueBytes(side, side));
  p.SetBrushSize(size);
  uint8_t alpha = 0;
  for (auto _ : state) {
    p.paintAlphaValue = alpha;
    p.DrawCircle(side / 2, side / 2);
    alpha = alpha == 0 ? 255 : 0;
    benchmark::DoNotOptimize(p.pixels().data());
    benchmark::ClobberMemory();
  }
}

void CircleFast(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0)), side = SideFor(size);
  MaskBuffer b = OpaqueBuffer(side, side);
  const CircleBrush brush(size);
  uint8_t alpha = 0;
  for (auto _ : state) {
    b.StampCircle(side / 2, side / 2, brush, alpha);
    alpha = alpha == 0 ? 255 : 0;
    benchmark::DoNotOptimize(b.pixels().data());
    benchmark::ClobberMemory();
  }
}

// A stroke across the texture: the line walk with a stamp on every seventh point.
void StrokeLiteral(benchmark::State& state) {
  const int side = 512;
  LiteralPainter p(side, side, OpaqueBytes(side, side), OpaqueBytes(side, side));
  p.SetBrushSize(24);
  for (auto _ : state) {
    p.DrawLine(30, 40, 480, 470);
    benchmark::DoNotOptimize(p.pixels().data());
    benchmark::ClobberMemory();
  }
}

void StrokeFast(benchmark::State& state) {
  const int side = 512;
  MaskBuffer b = OpaqueBuffer(side, side);
  const CircleBrush brush(24);
  for (auto _ : state) {
    masking::WalkLine(30, 40, 480, 470, 24 >> 2, [&](int x, int y) { b.StampCircle(x, y, brush, 0); });
    benchmark::DoNotOptimize(b.pixels().data());
    benchmark::ClobberMemory();
  }
}

// The share painted, read on release of a 2048 × 2048 painter with a few strokes in it.
void PercentageLiteral(benchmark::State& state) {
  const int side = 2048;
  LiteralPainter p(side, side, OpaqueBytes(side, side), OpaqueBytes(side, side));
  p.SetBrushSize(200);
  p.DrawLine(100, 100, 1900, 1700);
  for (auto _ : state) benchmark::DoNotOptimize(p.CountPercentage());
}

void PercentageFast(benchmark::State& state) {
  const int side = 2048;
  MaskBuffer b = OpaqueBuffer(side, side);
  const CircleBrush brush(200);
  masking::WalkLine(100, 100, 1900, 1700, 200 >> 2, [&](int x, int y) { b.StampCircle(x, y, brush, 0); });
  for (auto _ : state) {
    benchmark::DoNotOptimize(b.PaintedPercentage());
    benchmark::ClobberMemory();
  }
}

// One painting frame on a 2048 × 2048 painter: a stamp, then the texture brought up to date.
// The literal way loads the whole buffer into the texture; the game copies the changed
// rectangle only and hands that rectangle on for upload.
void UploadLiteral(benchmark::State& state) {
  const int side = 2048;
  MaskBuffer b = OpaqueBuffer(side, side);
  engine::Texture2D tex(side, side);
  const CircleBrush brush(24);
  uint8_t alpha = 0;
  for (auto _ : state) {
    b.StampCircle(1000, 1000, brush, alpha);
    alpha = alpha == 0 ? 255 : 0;
    tex.LoadRawTextureData(b.pixels());
    tex.Apply(false);
    benchmark::DoNotOptimize(tex.TakeUploadRect());
  }
}

void UploadFast(benchmark::State& state) {
  const int side = 2048;
  MaskBuffer b = OpaqueBuffer(side, side);
  engine::Texture2D tex(side, side);
  const CircleBrush brush(24);
  uint8_t alpha = 0;
  for (auto _ : state) {
    b.StampCircle(1000, 1000, brush, alpha);
    alpha = alpha == 0 ? 255 : 0;
    const masking::TexelRect r = b.TakeChangedRect();
    tex.LoadRawTextureData(b.pixels(), engine::RectInt{r.xMin, r.yMin, r.Width(), r.Height()});
    tex.Apply(false);
    benchmark::DoNotOptimize(tex.TakeUploadRect());
  }
}

}  // namespace

BENCHMARK(CircleLiteral)->Name("CircleStamp/Literal")->Arg(24)->Arg(999);
BENCHMARK(CircleFast)->Name("CircleStamp/Fast")->Arg(24)->Arg(999);
BENCHMARK(StrokeLiteral)->Name("Stroke512/Literal");
BENCHMARK(StrokeFast)->Name("Stroke512/Fast");
BENCHMARK(PercentageLiteral)->Name("Percentage2048/Literal");
BENCHMARK(PercentageFast)->Name("Percentage2048/Fast");
BENCHMARK(UploadLiteral)->Name("PaintFrameUpload2048/Literal");
BENCHMARK(UploadFast)->Name("PaintFrameUpload2048/Fast");
