#pragma once
// A small level scene played headless: an orthographic main camera, the level's managers, the
// three task bars, a sound table, and a tools parent with the finger-following tool and a row
// of tools, each with its exit tween "s1" (counted, not played out). Dirt, targets and painters
// are added by each test.
//
// The screen is 540 × 960 pixels over 5.625 × 10 world units (96 pixels per unit) around the
// origin. Tests run frames of one physics step (0.02 s) where contacts are counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "game/gameplay/CarManager.h"
#include "game/gameplay/DragSprite1.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SoundController.h"
#include "game/masking/Level2Loadingbaranim.h"
#include "game/masking/Loadingbaranim.h"
#include "game/masking/Loadingbaranim1.h"
#include "game/masking/Masking.h"
#include "support/TestEngine.h"

namespace gameplay::test {

using namespace engine;

inline constexpr double kPhysicsStep = 0.02;

// A scratch content folder `name` whose build list is level select and the five levels, each an
// empty scene: enough to follow the scene moves at a level's end.
inline engine::test::TestEngine::Config EmptyLevelScenes(const std::string& name) {
  return engine::test::ScratchContent(name, [](const std::filesystem::path& d) {
    std::filesystem::create_directories(d / "scenes");
    std::string list = R"({"scenes": [)";
    for (const char* scene : {"Level_Selection", "Level_1", "Level_2", "Level_3", "Level_4", "Level_5"}) {
      std::ofstream(d / "scenes" / (std::string(scene) + ".json")) << R"({"objects": []})";
      list += std::string(list.back() == '[' ? "" : ", ") + "\"scenes/" + scene + ".json\"";
    }
    std::ofstream(d / "build.json") << list + "]}";
  });
}

class LevelTest : public engine::test::EngineTest {
 protected:
  explicit LevelTest(int toolCount = 8) : toolCount_(toolCount) {}
  LevelTest(engine::test::TestEngine::Config config, int toolCount) : EngineTest(config), toolCount_(toolCount) {}

  void SetUp() override {
    SceneObject* camObj = CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 0, -10});
    cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;

    game = Create<GameManager>("GameManager");
    cars = Create<CarManager>("CarManager");
    sounds = Create<SoundController>("SoundController");
    clip = AudioClip::Create("tone", std::vector<float>(44100, 0.0f), 1, 44100);  // one second
    for (int i = 0; i < 8; ++i) sounds->GameSounds.emplace_back(&SoundObject("sound" + std::to_string(i)));

    bar1 = MakeBar<Loadingbaranim1>("Bar1");
    bar = MakeBar<Loadingbaranim>("Bar");
    bar2 = MakeBar<Level2Loadingbaranim>("Bar2");

    SceneObject* parent = CreateObject("ToolsParent");
    drag = parent->AddComponent<DragSprite1>();
    cars->ToolsParent = parent;
    for (int i = 0; i < toolCount_; ++i)
      cars->Tools.emplace_back(MakeTool("tool" + std::to_string(i), &parent->transform(), "tool" + std::to_string(i)));
  }

  // An object with an audio source of the one-second clip, not playing.
  SceneObject& SoundObject(const std::string& name) {
    SceneObject* obj = CreateObject(name);
    auto* source = obj->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    return *obj;
  }
  AudioSource* Sound(int i) const { return sounds->GameSounds[i]->GetComponent<AudioSource>(); }

  template <class B>
  B* MakeBar(const std::string& name) {
    SceneObject* obj = CreateObject(name);
    auto* img = obj->AddComponent<Image>();
    img->type = Image::Type::Filled;
    return obj->AddComponent<B>();
  }
  static float Fill(const Component* b) { return b->GetComponent<Image>()->fillAmount(); }
  bool AnyBarOn() const { return bar1->checkbarvalue || bar->checkbarvalue || bar2->checkbarvalue; }
  bool AllBarsFull() const { return Fill(bar1) == 1.0f && Fill(bar) == 1.0f && Fill(bar2) == 1.0f; }

  // An object with a paused exit tween "s1"; each restart of it is counted in exits[key].
  SceneObject* MakeTool(const std::string& name, Transform* parent, const std::string& key) {
    // Inactive while the tween is set up: its creation hook makes the tween from these fields.
    SceneObject* tool = CreateObject(name, parent, false);
    auto* tween = tool->AddComponent<TweenAnimation>();
    tween->id = "s1";
    tween->autoPlay = false;
    tween->animationType = TweenAnimation::Kind::LocalMove;
    tween->endValueV3 = tool->transform().localPosition();
    tween->duration = 0.1f;
    tween->onStart.AddListener([this, key] { ++exits[key]; });
    tool->SetActive(true);
    return tool;
  }
  // Restarts of tool k's exit tween seen so far (a restart shows in the frame's tween phase).
  int Exits(int k) { return exits["tool" + std::to_string(k)]; }
  // Takes tool k out of the tools parent (a tool that moves by itself) and names it.
  SceneObject* Standalone(int k, const std::string& name, Vector3 position) {
    SceneObject* tool = cars->Tools[k].Get();
    tool->transform().SetParent(nullptr);
    tool->SetName(name);
    tool->transform().SetPosition(position);
    return tool;
  }

  // A sprite of `size` world units (one-texel white texture at 1 texel per `size` units).
  static std::shared_ptr<Sprite> BoxSprite(float size) {
    auto tex = std::make_shared<Texture2D>(4, 4);
    return Sprite::Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f / size);
  }
  // A dirt patch: a white sprite of the given alpha with a box collider, at the root.
  SceneObject* Dirt(const std::string& name, Vector3 position, float alpha = 1.0f, float size = 1.0f) {
    SceneObject* obj = CreateObject(name);
    obj->transform().SetPosition(position);
    auto* sr = obj->AddComponent<SpriteRenderer>();
    sr->sprite = BoxSprite(size);
    sr->color = Color(1, 1, 1, alpha);
    obj->AddComponent<BoxCollider2D>()->size = {size, size};
    return obj;
  }
  static float Alpha(const SceneObject* obj) { return obj->GetComponent<SpriteRenderer>()->color.a; }

  // Gives tool k a trigger box of `size` and the component T; returns the component.
  template <class T>
  T* ArmTool(int k, float size = 0.5f) {
    SceneObject* tool = cars->Tools[k].Get();
    auto* box = tool->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {size, size};
    return tool->AddComponent<T>();
  }

  // A painter on a `size` world-unit quad at `position`, showing a `side` × `side` opaque
  // texture; set up (as ChangeSprites does) unless told not to.
  Masking* MakePainter(const std::string& name, Vector3 position = {}, float size = 4.0f, int side = 64,
                       bool reveal = false, bool awake = true) {
    SceneObject* obj = CreateObject(name);
    obj->transform().SetPosition(position);
    obj->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad(size, size);
    auto* renderer = obj->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = std::make_shared<Material>("Unlit/Transparent");
    renderer->sharedMaterial->SetMainTexture(OpaqueTexture(side));
    obj->AddComponent<MeshCollider>();
    auto* m = obj->AddComponent<Masking>();
    if (reveal) {
      m->isInitialAlphaZero = true;
      m->paintAlphaValue = 255;
    }
    if (awake) m->_Awake();
    return m;
  }
  static std::shared_ptr<Texture2D> OpaqueTexture(int side) {
    auto t = std::make_shared<Texture2D>(side, side);
    t->SetPixels32(std::vector<Color32>(static_cast<size_t>(side) * side, Color32{120, 90, 60, 255}));
    t->Apply();
    return t;
  }

  Vector2 ScreenOf(Vector3 world) const { return cam->WorldToScreenPoint(world).XY(); }
  // Pointer position that puts the finger-following tool (pointer + 1.5 up) at `world`.
  Vector2 PointerFor(Vector3 world) const { return ScreenOf({world.x, world.y - 1.5f, 0}); }

  // Presses so that the dragged tool sits at `world`, then runs physics-step frames.
  void HoldToolAt(Vector3 world, int frames = 1) {
    PressPointer(PointerFor(world));
    Step(frames, kPhysicsStep);
  }
  void MoveToolTo(Vector3 world, int frames = 1) {
    MovePointer(PointerFor(world));
    Step(frames, kPhysicsStep);
  }
  void Release(int frames = 1) {
    ReleasePointer();
    Step(frames, kPhysicsStep);
  }

  Camera* cam = nullptr;
  GameManager* game = nullptr;
  CarManager* cars = nullptr;
  SoundController* sounds = nullptr;
  DragSprite1* drag = nullptr;
  Loadingbaranim1* bar1 = nullptr;
  Loadingbaranim* bar = nullptr;
  Level2Loadingbaranim* bar2 = nullptr;
  std::shared_ptr<AudioClip> clip;
  std::map<std::string, int> exits;

 private:
  int toolCount_;
};

}  // namespace gameplay::test
