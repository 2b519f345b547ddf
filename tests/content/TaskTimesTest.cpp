// How long each task of the five levels takes a player who sweeps at a natural pace: the hand
// moves at a steady speed, the finger is lifted now and then, and each stroke starts with the
// press and the first motion in one frame. A task is timed (in game time) from the moment its
// tool has come in to the moment the tool leaves; every task should take a few seconds of play,
// neither a flick nor a chore.
//
// With GLOSSMEND_RECORD_DIR set, the run also writes the game's own frames there: stills of
// each task's start and each level's end, and the frames of level 2's new paint (what scripts/make-screens turns into
// the README's animation).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenAnimation.h"
#include "game/gameplay/Drag.h"
#include "game/masking/ChangeSprites.h"
#include "game/masking/Masking.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
constexpr float kHandSpeed = 6.0f;       // world units per second: the width of the screen in a second
constexpr float kCarY = 1.3f;            // where the level scenes put the car
constexpr float kFollowUp = 1.2f;        // finger-following tools are held this far above the finger
constexpr double kGiveUp = 60.0;         // seconds of play before a task counts as never finished
const std::string kFilmed = "L2 paint";  // the task whose frames are recorded: the new colour sprayed on

struct Timed {
  std::string task;
  double seconds;
};

class TaskTimesTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    if (const char* dir = std::getenv("GLOSSMEND_RECORD_DIR"); dir && *dir) {
      record_ = dir;
      fs::create_directories(record_);
      screen_ = SdlBackend::Create({.headless = true, .width = 540, .height = 960});
      screen_->SetDrawOnDemand(true);
    }
  }
  void TearDown() override {
    screen_.reset();
    EngineTest::TearDown();
  }

  // ---- frames and the hand ----
  void Frame() {
    Step(1, kFrame);
    now_ += kFrame;
    if (filming_ && (++filmed_ % 2) == 0) Shot("frames/" + Number(filmed_ / 2));
  }
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) Frame();
  }
  static std::string Number(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", i);
    return buf;
  }
  void Shot(const std::string& name) {
    if (!screen_) return;
    fs::create_directories((fs::path(record_) / name).parent_path());
    screen_->SaveScreenshot((fs::path(record_) / (name + ".png")).string());
  }
  static Vector2 Screen(Vector3 world) { return Camera::main()->WorldToScreenPoint(world).XY(); }

  // The finger goes down at `at` and already moves toward `next` in the same frame.
  void Press(Vector3 at, Vector3 next) {
    const float length = (next - at).Magnitude();
    const float step = std::min(length, kHandSpeed * static_cast<float>(kFrame));
    PressPointer(Screen(at));
    finger_ = length > 0 ? at + (next - at) * (step / length) : at;
    MovePointer(Screen(finger_));
    Frame();
  }
  // Moves the finger in a straight line at hand speed; false as soon as `stop` holds.
  bool Move(Vector3 to, const std::function<bool()>& stop) {
    const Vector3 from = finger_;
    const float length = (to - from).Magnitude();
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (kHandSpeed * kFrame))));
    for (int i = 1; i <= steps; ++i) {
      finger_ = from + (to - from) * (static_cast<float>(i) / steps);
      MovePointer(Screen(finger_));
      Frame();
      if (stop()) return false;
    }
    return true;
  }
  void Lift(double pause = 0.25) {
    ReleasePointer(Screen(finger_));
    Frame();
    Frames(pause);
  }

  // ---- the tools ----
  static SceneObject* Find(const std::string& name) { return SceneObject::Find(name); }
  static TweenAnimation* TweenOf(SceneObject* o, const std::string& id) {
    if (!o) return nullptr;
    for (auto* t : o->GetComponents<TweenAnimation>())
      if (t->id == id) return t;
    return nullptr;
  }
  // The tool has come in: it is showing and its entry tween is over.
  static bool InPlace(const std::string& tool) {
    TweenAnimation* in = TweenOf(Find(tool), "in");
    return in && in->tween().IsComplete();
  }
  // The tool leaves (or, for the mirror, is set on its spot).
  static bool Leaving(const std::string& tool, const std::string& exit = "s1") {
    SceneObject* o = Find(tool);
    if (!o) return true;
    TweenAnimation* t = TweenOf(o, exit);
    return t && (t->tween().IsPlaying() || t->tween().IsComplete());
  }
  static float Alpha(const std::string& name) {
    SceneObject* o = Find(name);
    return o ? o->GetComponent<SpriteRenderer>()->color.a : 0.0f;
  }
  static Vector3 Pos(const std::string& name) { return Find(name)->transform().position(); }

  // Times one task: waits for `tool` to come in, plays it with `play` and records the time to
  // its exit. `play` gets a "done" test and plays until it holds.
  void Task(const std::string& label, const std::string& tool,
            const std::function<void(const std::function<bool()>&)>& play, const std::string& exit = "s1",
            const std::string& watched = "") {
    const std::string leaving = watched.empty() ? tool : watched;
    for (double t = 0; t < 10 && !InPlace(tool); t += kFrame) Frame();
    ASSERT_TRUE(InPlace(tool)) << tool << " never came in";
    std::string still = label;
    std::replace(still.begin(), still.end(), ' ', '_');
    Shot(still);
    filming_ = screen_ && label == kFilmed;
    const double start = now_;
    const auto done = [&] { return Leaving(leaving, exit) || now_ - start > kGiveUp; };
    play(done);
    for (double t = 0; t < 5 && !done(); t += kFrame) Frame();
    EXPECT_TRUE(Leaving(leaving, exit)) << label << " never finished";
    times_.push_back({label, now_ - start});
    Frames(filming_ ? 1.0 : 0.2);  // the film ends with the tool on its way out
    filming_ = false;
  }

  // Paint: a player looks where the layer still needs work and sweeps across that band, from
  // one end of the work left in it to the other, a little off the mark (seeded), lifting the
  // finger after every second sweep. The layer's own texels say where the work is.
  void Paint(const std::string& layer, const std::function<bool()>& done) {
    SceneObject* o = Find(layer);
    ASSERT_TRUE(o) << layer;
    const Masking* m = o->GetComponent<Masking>();
    const auto source = o->GetComponent<ChangeSprites>()->sprite->texture()->GetPixels32();
    const int w = m->texWidth(), h = m->texHeight(), band = std::max(1, m->brushSize);
    const Vector3 centre = o->transform().position();
    const Vector3 size = o->transform().localScale();  // the quad is one unit square
    const auto world = [&](float tx, float ty) {
      return Vector3(centre.x + (tx / w - 0.5f) * size.x, centre.y + (ty / h - 0.5f) * size.y, 0);
    };
    std::normal_distribution<float> miss(0.0f, 0.06f * size.y);
    for (int sweep = 0; !done(); ++sweep) {
      // The band (one brush wide) with the most work left, and where that work starts and ends.
      const auto& px = m->pixels();
      const auto todo = [&](int x, int y) {
        const size_t i = static_cast<size_t>(y) * w + x;
        return m->isInitialAlphaZero ? px[4 * i + 3] == 0 && source[i].a != 0 : px[4 * i + 3] != 0;
      };
      int best = -1, bestCount = 0, x0 = 0, x1 = w - 1;
      for (int y0 = 0; y0 < h; y0 += band / 2) {
        int count = 0, lo = w, hi = -1;
        for (int y = y0; y < std::min(h, y0 + band); y += 2)
          for (int x = 0; x < w; x += 2)
            if (todo(x, y)) ++count, lo = std::min(lo, x), hi = std::max(hi, x);
        if (count > bestCount) best = y0 + band / 2, bestCount = count, x0 = lo, x1 = hi;
      }
      if (best < 0) best = h / 2;
      const float y = world(0, static_cast<float>(best)).y + miss(rng_);
      const Vector3 a = world(static_cast<float>(x0), 0), b = world(static_cast<float>(x1), 0);
      const bool leftToRight = sweep % 2 == 0;
      const Vector3 from{leftToRight ? a.x : b.x, y, 0}, to{leftToRight ? b.x : a.x, y, 0};
      if (sweep % 2 == 0) Press(from, to);
      else Move(from, done);
      Move(to, done);
      if (sweep % 2 == 1 || done()) Lift();
    }
  }
  // A finger-following tool scrubbed over each patch in turn until the patch has faded.
  void Scrub(const std::vector<std::string>& patches, const std::function<bool()>& done) {
    for (const std::string& name : patches) {
      if (done()) return;
      const Vector3 p = Pos(name) - Vector3(0, kFollowUp, 0);
      Press({0, -2, 0}, p);
      Move(p, done);
      for (int k = 0; !done() && Alpha(name) > 0.0f; ++k) {
        const float dx = k % 2 ? 0.3f : -0.3f;
        const float dy = (k % 4 < 2 ? 0.15f : -0.15f);
        Move(p + Vector3(dx, dy, 0), done);
      }
      Lift();
    }
  }
  // Moves the finger so that `part` (a held tool or its working end) lands on `to`: the eye is
  // on the tool, not on the finger.
  bool Aim(const std::string& part, Vector3 to, const std::function<bool()>& done) {
    if (!Find(part)) return false;
    return Move(finger_ + to - Pos(part), done);
  }
  // Picks up the tool at its own place and carries it to `to`, set right where it landed.
  void Carry(const std::string& tool, Vector3 to, const std::function<bool()>& done) {
    Press(Pos(tool), to);
    Move(to, done);
    for (int k = 0; k < 3 && !done() && Find(tool) && (Pos(tool) - to).Magnitude() > 0.05f; ++k) Aim(tool, to, done);
  }

  void Level(int n) {
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Level_" + std::to_string(n));
    const std::string L = "L" + std::to_string(n) + " ";
    Task(L + "wash", "WaterJet", [&](auto done) { Paint("Mud", done); });
    Task(L + "foam", "Foam", [&](auto done) { Paint("FoamOn", done); });
    Task(L + "rinse", "Rinse", [&](auto done) { Paint("FoamOff", done); });
    switch (n) {
      case 1:
        Task(L + "brush", "Brush", [&](auto done) { Scrub({"mud1", "mud2"}, done); });
        Task(L + "dryer", "Dryer", [&](auto done) { Scrub({"water"}, done); });
        Task(L + "paint", "PaintGun", [&](auto done) { Paint("NewPaint", done); });
        break;
      case 2:
        Task(L + "paint", "PaintGun", [&](auto done) { Paint("NewPaint", done); });
        Task(L + "brush", "Brush", [&](auto done) { Scrub({"mud1", "mud", "mud2", "tyremud1", "tyremud2"}, done); });
        Task(L + "dent puller", "tool6", [&](auto done) {
          while (!done()) {
            Carry("tool6", Pos("paint"), done);
            Lift(0.1);
            for (double t = 0; t < 1.5 && !done() && !Find("tool6")->GetComponent<Drag>(); t += kFrame) Frame();
            Frames(0.7);  // the pull, whose end lets the tool go again
          }
        });
        Task(L + "filler", "tool7", [&](auto done) {
          Press(Pos("tool7"), Pos("Dent1"));
          for (int i = 1; i <= 4 && !done(); ++i) {
            const std::string dent = "Dent" + std::to_string(i);
            for (int k = 0; !done() && Alpha(dent + "/Overlay") > 0.0f; ++k)
              Aim("tool7", Pos(dent) + Vector3(k % 2 ? 0.35f : -0.35f, 0, 0), done);  // rubbed across it
          }
          Lift();
        });
        Task(L + "grinder", "tool8", [&](auto done) {
          Press(Pos("tool8"), Pos("RustSpot1"));
          for (int i = 1; i <= 4 && !done(); ++i) {
            const std::string spot = "RustSpot" + std::to_string(i);
            for (int k = 0; !done() && Find(spot); ++k)  // rubbed across the spot, in and out of it
              Aim("tool8/Head", Pos(spot) + Vector3(k % 2 ? 0.7f : -0.7f, 0, 0), done);
          }
          Lift();
        });
        break;
      case 3:
        Task(
            L + "mirror", "CorrectMirror",
            [&](auto done) {
              while (!done()) {
                Carry("CorrectMirror", Pos("MirrorSpot"), done);
                Lift(0.1);
              }
            },
            "placemirror");
        Task(L + "polish", "polish", [&](auto done) {
          const Vector3 c = Pos("innercar");
          Carry("polish", c, done);
          for (int k = 0; !done(); ++k) Move(c + Vector3(k % 2 ? 1.2f : -1.2f, k % 4 < 2 ? 0.25f : -0.25f, 0), done);
          Lift();
        });
        break;
      case 4:
        Task(L + "paint", "PaintGun", [&](auto done) { Paint("NewPaint", done); });
        Task(L + "hammer", "Hammer", [&](auto done) {
          Carry("Hammer", Pos("WheelArea"), done);
          Lift(0.1);
          while (!done()) Frame();
        });
        Task(L + "pump", "PumpStand", [&](auto done) {
          Carry("PumpStand/Pump", Pos("WheelArea"), done);
          Lift(0.6);
          while (!done()) {
            Press(Pos("PumpStand/Pump"), Pos("PumpStand/Pump"));
            Lift(0.5);
          }
        });
        break;
      case 5:
        Task(L + "paint", "PaintGun", [&](auto done) { Paint("NewPaint", done); });
        Task(L + "dryer", "Dryer", [&](auto done) { Scrub({"water"}, done); });
        Task(L + "blower", "Blower", [&](auto done) {
          Press(Pos("Blower"), Pos("Leaf1"));
          for (int i = 1; i <= 6 && !done(); ++i) {
            const std::string leaf = "Leaf" + std::to_string(i);
            // Aimed by the nozzle, as the eye does, until the leaf is blown away.
            for (int k = 0; k < 4 && !done() && Find(leaf)->GetComponent<BoxCollider2D>(); ++k)
              Aim("Blower/Nozzle", Pos(leaf), done);
          }
          Lift();
        });
        break;
    }
    for (double t = 0; t < 3 && !Find("Canvas/LevelComplete"); t += kFrame) Frame();
    ASSERT_TRUE(Find("Canvas/LevelComplete")) << "no level-complete panel";
    Frames(1.0);
    Shot("level" + std::to_string(n) + "_complete");
  }

  std::unique_ptr<SdlBackend> screen_;
  std::string record_;
  bool filming_ = false;
  int filmed_ = 0;
  double now_ = 0;
  Vector3 finger_;
  std::vector<Timed> times_;
  std::mt19937 rng_{20};
};

TEST_F(TaskTimesTest, EveryTaskTakesAFewSecondsOfNaturalPlay) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    engine().sceneManager().LoadSceneFileNow("scenes/Level_" + std::to_string(n) + ".json", 2 + n);
    if (screen_) screen_->Attach();
    Frames(0.1);
    Shot("level" + std::to_string(n) + "_start");
    Level(n);
    if (HasFatalFailure()) break;
  }
  // Tasks done in one gesture are short by their nature: a drop (the mirror; the hammer, whose
  // three strikes follow by themselves), one pass of the blower over the leaves, the filler over
  // four dents that each fill in a fixed number of physics steps.
  const std::map<std::string, double> oneGesture = {
      {"L2 filler", 2.0}, {"L3 mirror", 0.5}, {"L4 hammer", 2.0}, {"L5 blower", 1.0}};
  // The painting player here always finds the band with the most work left, which a person's
  // eye does less well: its painting times run a little under a person's.
  const auto painting = [](const std::string& task) {
    for (const char* kind : {"wash", "foam", "rinse", "paint"})
      if (task.size() > std::strlen(kind) &&
          task.compare(task.size() - std::strlen(kind), std::string::npos, kind) == 0)
        return true;
    return false;
  };
  for (const Timed& t : times_) {
    std::printf("  %-16s %5.1f s\n", t.task.c_str(), t.seconds);
    const auto quick = oneGesture.find(t.task);
    const double floor = quick != oneGesture.end() ? quick->second : painting(t.task) ? 2.5 : 4.0;
    EXPECT_GE(t.seconds, floor) << t.task << " is over in a flick";
    EXPECT_LE(t.seconds, 15.0) << t.task << " drags on";
  }
}

}  // namespace
