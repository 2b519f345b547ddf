// One frame of a level while the player drags a tool over a painter and contact dirt: the
// pointer moves, the painter casts its ray and strokes into a 1024 × 1024 texture, a physics
// step delivers the tool's contacts with the dirt, and the changed rectangle is uploaded.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/gameplay/CarManager.h"
#include "game/gameplay/CollisionScript.h"
#include "game/gameplay/DragSprite1.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MaskingEventHandler.h"
#include "game/gameplay/SoundController.h"
#include "game/masking/Loadingbaranim.h"
#include "game/masking/Loadingbaranim1.h"
#include "game/masking/Masking.h"

using namespace engine;

namespace {

constexpr int kSide = 1024;
constexpr double kFrame = 0.02;  // one physics step per frame
constexpr int kFramesPerLap = 60;

struct Level {
  Level() {
    char pattern[] = "/tmp/glossmend-bench-XXXXXX";
    dir = mkdtemp(pattern);
    Engine::Options o;
    o.clock = clock = std::make_shared<ManualClock>();
    o.dataDir = dir;
    eng = std::make_unique<Engine>(o);
    Log::SetEnabled(false);  // the contact scripts log every step
    Log::SetConsole(false);
    eng->SetActiveScene(eng->CreateScene("Bench"));
    Scene& s = eng->activeScene();

    SceneObject* camObj = s.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    camera = cam;
    s.CreateObject("EventSystem")->AddComponent<EventSystem>();

    s.CreateObject("GameManager")->AddComponent<GameManager>();
    auto* cars = s.CreateObject("CarManager")->AddComponent<CarManager>();
    auto* sounds = s.CreateObject("SoundController")->AddComponent<SoundController>();
    SceneObject* toolSound = s.CreateObject("toolsound");
    toolSound->AddComponent<AudioSource>()->playOnAwake = false;
    sounds->GameSounds.emplace_back(toolSound);
    for (const char* name : {"Bar", "Bar1"}) {
      SceneObject* bar = s.CreateObject(name);
      bar->AddComponent<Image>()->type = Image::Type::Filled;
      if (std::string(name) == "Bar") bar->AddComponent<Loadingbaranim>();
      else bar->AddComponent<Loadingbaranim1>();
    }

    // The painter: a 4 × 4 quad at the origin showing the 1024 × 1024 dirt layer.
    SceneObject* dirtLayer = s.CreateObject("DirtLayer");
    dirtLayer->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad(4, 4);
    auto* renderer = dirtLayer->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = std::make_shared<Material>("Unlit/Transparent");
    auto tex = std::make_shared<Texture2D>(kSide, kSide);
    tex->SetPixels32(std::vector<Color32>(static_cast<size_t>(kSide) * kSide, Color32{120, 90, 60, 255}));
    tex->Apply();
    renderer->sharedMaterial->SetMainTexture(tex);
    dirtLayer->AddComponent<MeshCollider>();
    painter = dirtLayer->AddComponent<Masking>();
    dirtLayer->AddComponent<MaskingEventHandler>();  // listening; the task is never completed here
    painter->_Awake();

    // The tools parent with the finger-following tool and a scrubbing tool under it.
    SceneObject* parent = s.CreateObject("ToolsParent");
    parent->AddComponent<DragSprite1>();
    cars->ToolsParent = parent;
    SceneObject* tool = s.CreateObject("tool0", &parent->transform());
    auto* box = tool->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.5f, 0.5f};
    tool->AddComponent<CollisionScript>();
    cars->Tools.emplace_back(tool);

    // Contact dirt along the tool's path (1.5 above the pointer): the patches never all clear.
    auto dirtSprite = Sprite::Create(std::make_shared<Texture2D>(4, 4), Rect(0, 0, 4, 4), {0.5f, 0.5f}, 8.0f);
    for (int i = 0; i < 24; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
      SceneObject* mud = s.CreateObject("mud1");
      mud->transform().SetPosition({1.2f * std::cos(a), 1.5f + 1.2f * std::sin(a), 0});
      mud->AddComponent<SpriteRenderer>()->sprite = dirtSprite;
      mud->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
      dirt.push_back(mud->GetComponent<SpriteRenderer>());
    }

    Input::FeedPointerDown(PointerAt(0));
    Frame();
    Frame();
  }
  ~Level() {
    eng.reset();
    std::filesystem::remove_all(dir);
  }
  // The pointer on a circle over the painter; the tool rides 1.5 above it, over the dirt ring.
  Vector2 PointerAt(int frame) const {
    const float a = 6.2831853f * static_cast<float>(frame % kFramesPerLap) / kFramesPerLap;
    return camera->WorldToScreenPoint({1.2f * std::cos(a), 1.2f * std::sin(a), 0}).XY();
  }
  void Frame() {
    clock->Advance(kFrame);
    eng->Frame();
  }

  std::string dir;
  std::shared_ptr<ManualClock> clock;
  std::unique_ptr<Engine> eng;
  Camera* camera = nullptr;
  Masking* painter = nullptr;
  std::vector<SpriteRenderer*> dirt;
};

void DragFrame(benchmark::State& state) {
  Level level;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // Each lap turns the stroke from erasing to restoring and back, so every frame really
    // changes texels.
    if (frame % kFramesPerLap == 0) level.painter->paintAlphaValue = level.painter->paintAlphaValue == 0 ? 255 : 0;
    Input::FeedPointerMove(level.PointerAt(frame));
    level.Frame();
  }
  state.counters["paintedShare"] = level.painter->PaintedPercentage();
  int scrubbed = 0;
  for (SpriteRenderer* d : level.dirt) scrubbed += d->color.a < 1.0f;
  state.counters["dirtScrubbed"] = scrubbed;
}
BENCHMARK(DragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
