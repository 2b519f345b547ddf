// Texture upload after a brush-sized change versus a whole-texture change, and a ray cast
// onto a paintable quad.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;

constexpr int kSize = 1024;
constexpr int kBrush = 48;  // the default circular brush spans 2 × 24 texels

struct UploadFixture {
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create({.headless = true, .width = 64, .height = 64});
  Texture2D tex{kSize, kSize};
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize * 4, 255);
  UploadFixture() {
    tex.LoadRawTextureData(pixels);
    tex.Apply();
    backend->UploadTexture(tex);  // the first upload sends everything
  }
};

// The painter's way: the whole buffer is loaded, but only the brush's square changed.
void BM_UploadBrushSizedChange(benchmark::State& state) {
  UploadFixture f;
  int i = 0;
  long long texels = 0;
  for (auto _ : state) {
    int x = (i * 37) % (kSize - kBrush), y = (i * 53) % (kSize - kBrush);
    ++i;
    f.pixels[(static_cast<size_t>(y) * kSize + x) * 4 + 3] ^= 0xFF;
    f.tex.LoadRawTextureData(f.pixels, {x, y, kBrush, kBrush});
    f.tex.Apply();
    texels += f.backend->UploadTexture(f.tex);
  }
  state.counters["texels/upload"] = benchmark::Counter(static_cast<double>(texels) / state.iterations());
}
BENCHMARK(BM_UploadBrushSizedChange);

// The same loop when the change is not known: the whole texture goes up.
void BM_UploadWholeTexture(benchmark::State& state) {
  UploadFixture f;
  long long texels = 0;
  for (auto _ : state) {
    f.pixels[3] ^= 0xFF;
    f.tex.LoadRawTextureData(f.pixels);
    f.tex.Apply();
    texels += f.backend->UploadTexture(f.tex);
  }
  state.counters["texels/upload"] = benchmark::Counter(static_cast<double>(texels) / state.iterations());
}
BENCHMARK(BM_UploadWholeTexture);

void BM_RaycastQuad(benchmark::State& state) {
  Engine::Options o;
  o.clock = std::make_shared<ManualClock>();
  Engine engine(o);
  Scene& scene = engine.CreateScene("Bench");
  SceneObject* canvas = scene.CreateObject("Canvas");
  canvas->transform().SetPosition({0.3f, -0.2f, 0});
  canvas->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad(6, 4);
  canvas->AddComponent<MeshCollider>();
  RaycastHit hit;
  float x = 0;
  for (auto _ : state) {
    x = x > 2.5f ? -2.5f : x + 0.01f;
    bool any = Physics::Raycast(Ray({x, 0.5f, -10}, {0, 0, 1}), hit, Physics::Infinity, 1);
    benchmark::DoNotOptimize(any);
    benchmark::DoNotOptimize(hit.textureCoord);
  }
}
BENCHMARK(BM_RaycastQuad);

}  // namespace
