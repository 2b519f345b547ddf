// Plays the game from its first scene the way people do with a mouse or a finger: a press and
// its first motion in one frame, fast sweeps and slow strokes, pauses with the button held,
// releases over the UI and off the car, taps and double clicks, parked tools taken again (also
// while their repair still plays), and in each level a stretch of restless random input before
// one of its tasks. It plays the five levels and two replays after them, with every log line
// switched on, and checks in every frame what a player would see go wrong:
//   - with the button up no tool follows the pointer and no bar creeps;
//   - every tool in use stays on the car's plane;
//   - a painter draws only the picture it paints on;
// and after each level that no warning or error was logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CarManager.h"
#include "game/gameplay/Drag.h"
#include "game/gameplay/DragSprite1.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Pumpclicked.h"
#include "game/masking/Level2Loadingbaranim.h"
#include "game/masking/Loadingbaranim.h"
#include "game/masking/Loadingbaranim1.h"
#include "game/masking/Masking.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;
using Morvane::SaveManager::SaveManager;

constexpr double kDt = 0.02;                 // one physics step per frame
constexpr float kCarY = 1.3f;                // where the level scenes put the car
constexpr float kFollowUp = 1.2f;            // finger-following tools are held this far above the finger
constexpr Vector2 kTaskBar{270.0f, 865.0f};  // screen point on the task bar (UI, no button)

class PersonPlayTest : public engine::test::EngineTest {
 protected:
  // ---- frames, and what every frame must show -------------------------------------------

  void Frame() {
    Step(1, kDt);
    // The first scene's ad manager switches every log line off; a player's run is judged on
    // all of them.
    Log::SetEnabled(true);
    Check();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Pause(double seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }

  // Each kind of fault is reported once per level, where it was first seen.
  void Fault(const std::string& what, const std::string& detail = "") {
    if (faultKinds_.insert(where_ + ": " + what).second)
      faults_.push_back(where_ + " (frame " + std::to_string(frame_) + ", tool " +
                        (arrivals_.empty() ? "none" : arrivals_.back()) + "): " + what + detail);
  }
  static std::string Where(Vector3 p) {
    char text[64];
    std::snprintf(text, sizeof text, " at (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
  }

  void Check() {
    ++frame_;
    const std::string scene = SceneManager::GetActiveScene().name;
    if (scene != scene_) {
      scene_ = scene;
      last_.clear();
      arrivals_.clear();
      wasActive_.clear();
    }
    if (scene.rfind("Level_", 0) != 0 || scene == "Level_Selection") return;
    const PointerState& p = Input::Pointer();
    const bool up = !p.held && !p.up;  // the button was up for the whole frame

    for (DragSprite1* d : SceneObject::FindObjectsOfType<DragSprite1>()) {
      const Vector3 pos = d->transform().position();
      auto [it, fresh] = last_.try_emplace("rig:" + d->GetName(), pos);
      if (up && d->enabled() && d->_isDragging) Fault(d->GetName() + " drags with the button up");
      // Parking at the origin is the release; anywhere else it follows.
      if (up && !fresh && it->second != pos && pos != Vector3::Zero())
        Fault(d->GetName() + " follows the pointer with the button up", Where(pos));
      it->second = pos;
    }
    auto bar = [&](const char* name, Component* b) {
      if (!b || !b->isActiveAndEnabled()) return;
      const float fill = b->GetComponent<Image>()->fillAmount();
      auto [it, fresh] = last_.try_emplace(std::string("bar:") + name, Vector3(fill, 0, 0));
      const float grew = fill - it->second.x;
      if (up && !fresh && grew > 0 && grew < 0.01f) Fault(std::string(name) + " creeps with the button up");
      it->second.x = fill;
    };
    bar("Loadingbaranim", Loadingbaranim::Instance.Get());
    bar("Loadingbaranim1", Loadingbaranim1::Instance.Get());
    bar("Level2Loadingbaranim", Level2Loadingbaranim::Instance.Get());

    if (CarManager* cars = CarManager::instance.Get()) {
      for (const auto& h : cars->Tools) {
        SceneObject* tool = h.Get();
        if (!tool) continue;
        const bool active = tool->activeInHierarchy();
        bool& was = wasActive_[tool->GetName()];
        if (active && !was) arrivals_.push_back(tool->GetName());
        was = active;
        if (!active) continue;
        const Vector3 pos = tool->transform().position();
        if (std::abs(pos.z) > 0.5f) Fault(tool->GetName() + " is off the car's plane", Where(pos));
        auto [it, fresh] = last_.try_emplace("tool:" + tool->GetName(), pos);
        if (!fresh && it->second == pos) ++still_[tool->GetName()];
        else still_[tool->GetName()] = 0;
        it->second = pos;
      }
    }
    for (Masking* m : SceneObject::FindObjectsOfType<Masking>()) {
      auto* r = m->GetComponent<MeshRenderer>();
      if (!r || !r->isActiveAndEnabled()) continue;
      auto tex = r->material()->mainTexture();
      if (!tex || tex->name != "MaskingTexture")
        Fault(m->GetName() + " draws " + (tex ? "\"" + tex->name + "\"" : "no texture") + ", not its picture");
    }
    if (SceneObject* tyre = SceneObject::Find("Tyre"))
      if (auto* sr = tyre->GetComponent<SpriteRenderer>();
          sr && (tyreLooks_.empty() || tyreLooks_.back() != sr->sprite))
        tyreLooks_.push_back(sr->sprite);
  }

  // Warnings and errors logged since the last call, as faults.
  void CheckLog() {
    const auto& entries = log().Entries();
    for (; logSeen_ < entries.size(); ++logSeen_)
      if (entries[logSeen_].level != LogLevel::Info)
        Fault(std::string(entries[logSeen_].level == LogLevel::Warning ? "warning" : "error") +
              " logged: " + entries[logSeen_].message);
  }

  // ---- the hand ---------------------------------------------------------------------------

  static Vector2 S(Vector3 world) { return Camera::main()->WorldToScreenPoint(world).XY(); }
  static Vector3 Pos(const SceneObject& o) { return o.transform().position(); }
  static SceneObject* Find(const std::string& name) { return SceneObject::Find(name); }
  static bool Active(const std::string& name) { return Find(name) != nullptr; }
  static float Alpha(const SceneObject& o) { return o.GetComponent<SpriteRenderer>()->color.a; }
  float Rand(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void Press(Vector2 p) {
    PressPointer(p);
    at_ = p;
  }
  void MoveTo(Vector2 p) {
    MovePointer(p);
    at_ = p;
  }
  void Release() { ReleasePointer(at_); }
  // Moves the hand to `to` at `speed` pixels a frame, one frame per step.
  void Glide(Vector2 to, float speed) {
    const Vector2 from = at_;
    const int n = std::max(1, static_cast<int>(std::ceil(Vector2::Distance(from, to) / speed)));
    for (int i = 1; i <= n; ++i) {
      MoveTo(from + (to - from) * (static_cast<float>(i) / n));
      Frame();
    }
  }
  // A quick drag: the press and the first motion toward `to` reach the same frame.
  void PressAndGo(Vector2 p, Vector2 to, float speed) {
    Press(p);
    const float d = Vector2::Distance(p, to);
    MoveTo(d > speed ? p + (to - p) * (speed / d) : to);
    Frame();
    Glide(to, speed);
  }
  void Tap(Vector2 p) {
    Press(p);
    Frame();
    Release();
    Frame();
  }
  // Two clicks inside a tenth of a second: both presses and releases before the next frames.
  void DoubleClick(Vector2 p) {
    Press(p);
    Release();
    Frames(2);
    Press(p);
    Release();
    Frames(3);
  }
  // Ends a press somewhere a player lets go: where the hand is, off the car or over the UI.
  void LetGo() {
    switch (Pick(3)) {
      case 0: break;
      case 1: Glide(S({Rand(-2.5f, 2.5f), -3.5f, 0}), 40); break;
      case 2: Glide(kTaskBar, 50); break;
    }
    Release();
    Frame();
  }
  // The hand moves about with the button up.
  void Hover(int frames) {
    for (int i = 0; i < frames; ++i) {
      MoveTo(at_ + Vector2(Rand(-25, 25), Rand(-25, 25)));
      at_ = {std::clamp(at_.x, 130.0f, 530.0f), std::clamp(at_.y, 10.0f, 830.0f)};
      Frame();
    }
  }
  // Anywhere on the screen but the Home button, which would leave the level.
  Vector2 Anywhere() {
    Vector2 p;
    do p = {Rand(0, 540), Rand(0, 960)};
    while (p.x < 130 && p.y > 830);
    return p;
  }

  // Seeded random input: taps, double clicks, presses dragged anywhere, hovering, pauses.
  void Restless(double seconds) {
    const int end = frame_ + static_cast<int>(seconds / kDt);
    while (frame_ < end && !Active("LevelComplete")) {
      switch (Pick(6)) {
        case 0: Tap(Anywhere()); break;
        case 1: DoubleClick(Anywhere()); break;
        case 2:
          PressAndGo(Anywhere(), Anywhere(), Rand(8, 90));
          Release();
          Frame();
          break;
        case 3:
          Press(Anywhere());
          Frame();
          Glide(Anywhere(), Rand(5, 30));
          Glide(kTaskBar, 60);
          Release();
          Frame();
          break;
        case 4: Hover(Pick(20) + 1); break;
        case 5: Frames(Pick(30) + 1); break;
      }
    }
  }

  // ---- the tasks, each one attempt; the level loop repeats them until the tool has gone -----

  // Strokes over the car in the styles people use until the layer is painted away.
  void Paint(const std::string& layer) {
    SceneObject* l = Find(layer);
    Masking* painter = l ? l->GetComponent<Masking>() : nullptr;
    if (!painter || !painter->enabled()) return Pause(0.2);
    for (float y = kCarY - 1.0f; y <= kCarY + 1.05f && Active(layer); y += 0.2f) {
      const float dir = Pick(2) ? 1.0f : -1.0f;
      const Vector2 a = S({-2.7f * dir, y, 0}), b = S({2.7f * dir, y, 0});
      switch (Pick(5)) {
        case 0:  // a fast sweep
          PressAndGo(a, b, Rand(60, 110));
          break;
        case 1:  // a slow stroke
          Press(a);
          Frame();
          Glide(b, Rand(6, 14));
          break;
        case 2:  // a stroke with a rest on the way
          PressAndGo(a, (a + b) * 0.5f, 30);
          Frames(Pick(20) + 5);
          Glide(b, 30);
          break;
        case 3:  // two rows in one press
          PressAndGo(a, b, 45);
          Glide(S({2.7f * dir, y + 0.2f, 0}), 45);
          Glide(S({-2.7f * dir, y + 0.2f, 0}), 45);
          y += 0.2f;
          break;
        case 4:  // a double click on the car first
          DoubleClick(a);
          PressAndGo(a, b, 35);
          break;
      }
      LetGo();
      if (Pick(4) == 0) Hover(Pick(15) + 1);
    }
    Pause(0.6);
  }

  // A finger-following tool held over each patch until it has faded out, re-taken now and then.
  void Scrub(SceneObject& tool, const std::vector<std::string>& patches) {
    Transform* rig = tool.transform().parent();
    DragSprite1* follow = rig ? rig->GetSceneObject().GetComponent<DragSprite1>() : nullptr;
    if (!follow || !follow->enabled()) return Pause(0.2);
    bool held = false;
    for (const auto& name : patches) {
      SceneObject* patch = Find(name);
      if (!patch || Alpha(*patch) <= 0.0f) continue;
      const Vector3 p = Pos(*patch);
      const Vector2 over = S({p.x, p.y - kFollowUp, 0});
      if (!held) {
        PressAndGo(S({Rand(-2, 2), -2.5f, 0}), over, Rand(20, 60));
        held = true;
      } else {
        Glide(over, Rand(10, 40));
      }
      for (int k = 0; k < 1500 && Alpha(*patch) > 0.0f && tool.activeInHierarchy(); ++k) {
        MoveTo(over + Vector2(18.0f * std::sin(0.5f * k), 6.0f * std::cos(0.3f * k)));
        Frame();
        if (k % 120 == 119 && Pick(3) == 0) {  // lifts the finger and takes the tool again
          Release();
          Frames(Pick(10) + 2);
          Press(over);
          Frame();
        }
      }
      if (!tool.activeInHierarchy()) break;
    }
    if (held) LetGo();
    Pause(0.5);
  }

  // Presses on a drag tool at its position and takes it quickly to `to` (world).
  void QuickDrag(SceneObject& tool, Vector3 to, float speed) { PressAndGo(S(Pos(tool)), S(to), speed); }

  // The dent puller: dropped on the big dent four times. Between pulls it is parked where it
  // was dropped; it is taken again, once while its pull still plays.
  void PullDent(SceneObject& tool) {
    if (!tool.GetComponent<Drag>()) {
      if (!pressedDuringPull_) {
        pressedDuringPull_ = true;
        Press(S(Pos(tool)));
        for (int i = 0; i < 150 && !tool.GetComponent<Drag>(); ++i) Frame();
        Glide(at_ + Vector2(40, 25), 8);  // drags a tool whose Drag came after the press
        Release();
        Frame();
      }
      return Pause(0.1);
    }
    SceneObject* paint = Find("paint");
    if (!paint) return Pause(0.2);
    QuickDrag(tool, Pos(*paint) + Vector3(Rand(-0.1f, 0.1f), Rand(-0.05f, 0.05f), 0), Rand(30, 80));
    Frames(2);
    Release();
    Frame();
    Pause(Rand(0.0f, 0.4f));
  }

  // A drag tool taken over each spot in turn until `cleared` says the spot is done.
  void WorkSpots(SceneObject& tool, const std::vector<std::string>& spots, Vector3 head,
                 const std::function<bool(SceneObject&)>& cleared) {
    if (!tool.GetComponent<Drag>()) return Pause(0.2);
    Press(S(Pos(tool)));
    bool first = true;
    for (const auto& name : spots) {
      SceneObject* spot = Find(name);
      if (!spot || cleared(*spot)) continue;
      const Vector3 at = Pos(*spot) - head;
      if (first) {
        const Vector2 to = S(at);
        MoveTo(at_ + (to - at_) * 0.3f);  // the first motion in the press's frame
        first = false;
      }
      Frame();
      Glide(S(at), Rand(15, 50));
      for (int pass = 0; pass < 60 && tool.activeInHierarchy() && Find(name) && !cleared(*spot); ++pass) {
        Glide(S(at + Vector3(0, 0.9f, 0)), 40);  // off the spot and back on
        Glide(S(at), 40);
        if (pass % 10 == 9) Frames(Pick(8));  // a pause on the spot
      }
    }
    LetGo();
    Pause(0.4);
  }

  void PlaceMirror(SceneObject& mirror) {
    SceneObject* spot = Find("MirrorSpot");
    if (!spot || !mirror.GetComponent<Drag>()) return Pause(0.2);
    QuickDrag(mirror, Pos(*spot), Rand(40, 90));
    Release();
    Pause(0.6);
  }

  void Polish(SceneObject& polish) {
    SceneObject* car = Find("innercar");
    if (!car || !polish.GetComponent<Drag>()) return Pause(0.2);
    const Vector3 c = Pos(*car);
    QuickDrag(polish, c, Rand(30, 70));
    for (int k = 0; k < 600 && polish.GetComponent<Drag>(); ++k) {
      MoveTo(S(c + Vector3(0.8f * std::sin(0.2f * k), 0.2f * std::cos(0.3f * k), 0)));
      Frame();
    }
    LetGo();
    Pause(0.6);
  }

  void Hammer(SceneObject& hammer) {
    SceneObject* wheel = Find("WheelArea");
    if (!wheel || !hammer.GetComponent<Drag>()) return Pause(0.2);
    QuickDrag(hammer, Pos(*wheel), Rand(40, 90));
    Release();
    Pause(2.6);  // three strikes, then the hammer leaves
  }

  // The pump: dropped at the tyre, then pressed once, and a double click for the other two.
  void Pump(SceneObject& stand) {
    SceneObject* pump = Find("Pump");
    SceneObject* wheel = Find("WheelArea");
    if (!pump || !wheel) return Pause(0.2);
    if (pump->GetComponent<Drag>()) {
      QuickDrag(*pump, Pos(*wheel), Rand(40, 90));
      Release();
      return Pause(0.8);  // it moves beside the tyre
    }
    auto* clicks = pump->GetComponent<Pumpclicked>();
    if (!clicks || clicks->pumpcounter >= 3) return Pause(0.3);
    Tap(S(Pos(*pump)));
    Pause(1.0);
    DoubleClick(S(Pos(*pump)));
    for (int i = 0; i < 200 && stand.activeInHierarchy(); ++i) Frame();
  }

  void Blow(SceneObject& blower) {
    if (!blower.GetComponent<Drag>() || blower.transform().childCount() == 0) return Pause(0.2);
    const Vector3 nozzle = Pos(blower.transform().GetChild(0)->GetSceneObject()) - Pos(blower);
    bool held = false;
    for (int i = 1; i <= 6; ++i) {
      SceneObject* leaf = Find("Leaf" + std::to_string(i));
      if (!leaf) continue;
      const Vector3 at = Pos(*leaf) - nozzle;
      if (!held) {
        QuickDrag(blower, at, Rand(30, 70));
        held = true;
      } else {
        Glide(S(at), Rand(15, 60));
      }
      Frames(Pick(4) + 2);
    }
    if (held) LetGo();
    Pause(0.6);
  }

  // One attempt at whatever the tool in use asks for.
  void Act(SceneObject& tool, int level) {
    const std::string& n = tool.GetName();
    static const std::map<std::string, std::string> layers = {
        {"WaterJet", "Mud"}, {"Foam", "FoamOn"}, {"Rinse", "FoamOff"}, {"PaintGun", "NewPaint"}};
    if (auto it = layers.find(n); it != layers.end()) return Paint(it->second);
    if (n == "Brush")
      return Scrub(tool, level == 1 ? std::vector<std::string>{"mud1", "mud2"}
                                    : std::vector<std::string>{"mud1", "mud", "mud2", "tyremud1", "tyremud2"});
    if (n == "Dryer") return Scrub(tool, {"water"});
    if (n == "tool6") return PullDent(tool);
    if (n == "tool7")
      return WorkSpots(tool, {"Dent1", "Dent2", "Dent3", "Dent4"}, {},
                       [](SceneObject& dent) { return Alpha(dent.transform().GetChild(0)->GetSceneObject()) <= 0.0f; });
    if (n == "tool8") {
      const Vector3 head = tool.transform().childCount()
                               ? Pos(tool.transform().GetChild(0)->GetSceneObject()) - Pos(tool)
                               : Vector3::Zero();
      return WorkSpots(tool, {"RustSpot1", "RustSpot2", "RustSpot3", "RustSpot4"}, head,
                       [](SceneObject&) { return false; });
    }
    if (n == "CorrectMirror") return PlaceMirror(tool);
    if (n == "polish") return Polish(tool);
    if (n == "Hammer") return Hammer(tool);
    if (n == "PumpStand") return Pump(tool);
    if (n == "Blower") return Blow(tool);
    ADD_FAILURE() << "no way to play the tool \"" << n << "\"";
    Pause(1.0);
  }

  // The tool that came in last, once it has stopped moving in.
  SceneObject* ToolInUse() {
    for (int i = 0; i < 400; ++i) {
      if (!arrivals_.empty()) {
        SceneObject* tool = nullptr;
        if (CarManager* cars = CarManager::instance.Get())
          for (const auto& h : cars->Tools)
            if (h && h->GetName() == arrivals_.back() && h->activeInHierarchy()) tool = h.Get();
        if (tool && still_[tool->GetName()] >= 5) return tool;
      }
      if (Active("LevelComplete")) return nullptr;
      Frame();
    }
    return nullptr;
  }

  // Plays the level in the active scene to its level-complete panel.
  void PlayLevel(int level) {
    where_ = SceneManager::GetActiveScene().name + " (level " + std::to_string(level) + ")";
    pressedDuringPull_ = false;
    tyreLooks_.clear();
    const int restlessBefore = Pick(4);
    int tasks = 0;
    std::string last;
    for (int guard = 0; guard < 400 && !Active("LevelComplete"); ++guard) {
      SceneObject* tool = ToolInUse();
      if (!tool) break;
      if (tool->GetName() != last) {
        last = tool->GetName();
        if (tasks++ == restlessBefore) {
          Restless(3.0);
          continue;
        }
      }
      Act(*tool, level);
    }
    for (int i = 0; i < 100 && !Active("LevelComplete"); ++i) Frame();
    ASSERT_TRUE(Active("LevelComplete")) << where_ << ": never completed; last tool " << last;
    if (SceneManager::GetActiveScene().name == "Level_4") {
      SceneObject* pump = nullptr;
      for (auto* p : SceneObject::FindObjectsOfType<Pumpclicked>(true)) pump = &p->sceneObject();
      ASSERT_TRUE(pump);
      const auto& tyres = pump->GetComponent<Pumpclicked>()->tyres;
      ASSERT_EQ(tyres.size(), 3u);
      ASSERT_EQ(tyreLooks_.size(), 4u) << "the tyre did not take its three looks one by one";
      EXPECT_EQ(tyreLooks_[1], tyres[0]);
      EXPECT_EQ(tyreLooks_[2], tyres[1]);
      EXPECT_EQ(tyreLooks_[3], tyres[2]);
    }
  }

  bool ReachScene(const std::string& name, double maxSeconds = 20.0) {
    for (int i = 0; i < maxSeconds / kDt && SceneManager::GetActiveScene().name != name; ++i) Frame();
    return SceneManager::GetActiveScene().name == name;
  }

  // Next on the level-complete panel, pressed again while the interstitial is in the way.
  void Next(int carsBefore) {
    for (int tries = 0; tries < 12 && PreferenceStore::GetInt("Cars", 0) == carsBefore; ++tries) {
      Pause(1.0);
      if (Active("Next")) Tap({270.0f, 290.0f});
    }
  }

  std::string ShownLevel() {
    GameManager* gm = GameManager::instance.Get();
    Text* t = gm ? gm->Leveltext.Get() : nullptr;
    return t ? t->text() : "";
  }

  // GLOSSMEND_PERSON_SEED plays another restless player, to try a change against several.
  std::mt19937 rng_{std::getenv("GLOSSMEND_PERSON_SEED")
                        ? static_cast<unsigned>(std::atoi(std::getenv("GLOSSMEND_PERSON_SEED")))
                        : 20261230u};
  Vector2 at_{270, 480};
  int frame_ = 0;
  std::string where_ = "start", scene_;
  std::vector<std::string> faults_;
  std::set<std::string> faultKinds_;
  std::map<std::string, Vector3> last_;
  std::map<std::string, int> still_;
  std::map<std::string, bool> wasActive_;
  std::vector<std::string> arrivals_;
  std::vector<std::shared_ptr<Sprite>> tyreLooks_;
  bool pressedDuringPull_ = false;
  size_t logSeen_ = 0;
};

TEST_F(PersonPlayTest, FiveLevelsAndTwoReplaysPlayedLikeAPerson) {
  engine().sceneManager().LoadSceneFileNow("scenes/Consent.json", 0);
  Log::SetEnabled(true);
  ASSERT_TRUE(ReachScene("Level_Selection")) << "stuck in " << SceneManager::GetActiveScene().name;
  Pause(1.0);
  DoubleClick({270.0f, 230.0f});  // PLAY, clicked twice in a hurry
  ASSERT_TRUE(ReachScene("Level_1")) << "PLAY did not start level 1";
  int previous = 0;
  for (int played = 1; played <= 7; ++played) {
    SCOPED_TRACE("level played " + std::to_string(played));
    Pause(0.5);
    const int scene = std::stoi(SceneManager::GetActiveScene().name.substr(6));
    if (played <= 5) {
      EXPECT_EQ(scene, played);
    } else {
      // Replays: a random earlier level, never the one just played, under the counter.
      EXPECT_NE(scene, previous);
      EXPECT_EQ(SaveManager::Prefs::GetInt(SharedVariables::LastPlayedLevel, 0), scene);
      EXPECT_EQ(SaveManager::Prefs::GetInt(SharedVariables::RandomLevel, 0), played);
    }
    EXPECT_EQ(ShownLevel(), "Level : " + std::to_string(played));
    PlayLevel(scene);
    CheckLog();
    if (HasFatalFailure()) break;
    const int cars = PreferenceStore::GetInt("Cars", 0);
    Next(cars);
    EXPECT_EQ(PreferenceStore::GetInt("Cars", 0), cars + 1);
    const int next = SaveManager::GetLevel();
    ASSERT_TRUE(ReachScene("Level_" + std::to_string(next))) << "Next did not load level " << next;
    previous = scene;
  }
  CheckLog();
  std::string all;
  for (const auto& f : faults_) all += "\n  " + f;
  EXPECT_TRUE(faults_.empty()) << faults_.size() << " kinds of fault seen:" << all;
}

}  // namespace
