// Plays the five level scenes headless the way a player does with the mouse: take each tool in
// turn and sweep it over its target until its task ends, press Next on the level-complete panel,
// and go on in the next level scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelFacts.h"
#include "game/gameplay/MaskingEventHandler.h"
#include "game/masking/Masking.h"
#include "game/toolkit/save/SaveManager.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr double kStep = 0.02;     // one physics step per frame: contacts count per step
constexpr float kCarY = 1.3f;      // where the level scenes put the car
constexpr float kFollowUp = 1.2f;  // finger-following tools are held this far above the finger

// The game's content folder: the one the test run names, else the source tree's.
fs::path RealContent() {
  const char* dir = std::getenv("GLOSSMEND_CONTENT_DIR");
  return dir && *dir ? fs::path(dir) : fs::path(GLOSSMEND_SOURCE_DIR) / "content";
}

class LevelsPlayTest : public engine::test::EngineTest {
 protected:
  // Runs frames of game time until the active scene is `name` (scene moves go through the
  // loading screen's fades and waits).
  bool ReachScene(const std::string& name, double maxSeconds = 20.0) {
    for (double t = 0; t < maxSeconds; t += 0.1) {
      if (SceneManager::GetActiveScene().name == name) return true;
      AdvanceSeconds(0.1, 1.0 / 30);
    }
    return SceneManager::GetActiveScene().name == name;
  }

  // The analytics events written so far, each name lower-cased with only letters and digits
  // kept (the service's own spelling of separators does not matter here).
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    std::ifstream in(dataDir() / "analytics_events.jsonl");
    for (std::string line; std::getline(in, line);) {
      std::string plain;
      for (char c : Json::parse(line)["name"].get<std::string>())
        if (std::isalnum(static_cast<unsigned char>(c)))
          plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      names.push_back(plain);
    }
    return names;
  }
  bool Logged(const std::string& plain) const {
    const auto names = EventNames();
    return std::find(names.begin(), names.end(), plain) != names.end();
  }

  static SceneObject* Find(const std::string& name) { return SceneObject::Find(name); }
  SceneObject& Need(const std::string& name) {
    SceneObject* o = Find(name);
    if (!o) throw std::runtime_error("no active \"" + name + "\" in " + SceneManager::GetActiveScene().name);
    return *o;
  }
  static bool Active(const std::string& name) { return Find(name) != nullptr; }
  static Vector3 Pos(SceneObject& o) { return o.transform().position(); }
  static Vector2 Screen(Vector3 world) { return Camera::main()->WorldToScreenPoint(world).XY(); }
  static float Alpha(SceneObject& o) { return o.GetComponent<SpriteRenderer>()->color.a; }

  void Frames(int n) { Step(n, kStep); }
  void Wait(double seconds) { AdvanceSeconds(seconds, 1.0 / 30); }
  // Runs frames until `done` or `maxFrames`; false when it never held.
  bool Until(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  void WaitForTool(const std::string& name) {
    ASSERT_TRUE(Until([&] { return Active(name); }, 300)) << name << " never came in";
    Wait(0.8);  // its entry tween
  }

  // Painting: strokes across the car, row by row, until the tool has left with its layer.
  void Paint(const std::string& tool, const std::string& layer) {
    WaitForTool(tool);
    ASSERT_TRUE(Active(layer));
    for (int pass = 0; pass < 6 && Active(layer); ++pass) {
      for (float y = kCarY - 1.0f; y <= kCarY + 1.0f && Active(tool); y += 0.22f) {
        PressPointer(Screen({-2.5f, y, 0}));
        Frames(1);
        for (float x = -2.5f; x <= 2.5f; x += 0.25f) {
          MovePointer(Screen({x, y, 0}));
          Frames(1);
        }
        ReleasePointer();
        Frames(1);
      }
      Wait(1.0);
    }
    EXPECT_FALSE(Active(layer)) << tool << " left " << layer << " unfinished";
  }

  // A finger-following contact tool held over each patch until it has faded out.
  void Scrub(const std::string& tool, const std::vector<std::string>& patches) {
    WaitForTool(tool);
    PressPointer(Screen({0, 0, 0}));
    Frames(1);
    for (const auto& name : patches) {
      SceneObject& patch = Need(name);
      const Vector3 p = Pos(patch);
      int k = 0;
      ASSERT_TRUE(Until(
          [&] {
            MovePointer(Screen({p.x + 0.1f * std::sin(0.5f * k++), p.y - kFollowUp, 0}));
            return Alpha(patch) <= 0.0f || !Active(tool);
          },
          1500))
          << name << " never faded under " << tool;
    }
    ReleasePointer();
    Frames(2);
    Wait(1.0);
    EXPECT_FALSE(Active(tool)) << tool << " stayed after its patches";
  }

  // Picks up a drag tool at `grip` (world) and moves it in steps so that `grip` ends at `to`.
  void DragTo(Vector3 grip, Vector3 to, int steps = 12) {
    PressPointer(Screen(grip));
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      MovePointer(Screen(grip + (to - grip) * t));
      Frames(1);
    }
  }
  void Drop() {
    ReleasePointer();
    Frames(1);
  }

  // Plays the chain of level `n`.
  void PlayLevel(int n) {
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Level_" + std::to_string(n));
    Paint("WaterJet", "Mud");
    Paint("Foam", "FoamOn");
    Paint("Rinse", "FoamOff");
    switch (n) {
      case 1:
        Scrub("Brush", {"mud1", "mud2"});
        Scrub("Dryer", {"water"});
        Paint("PaintGun", "NewPaint");
        break;
      case 2: PlayLevel2(); break;
      case 3: PlayLevel3(); break;
      case 4: PlayLevel4(); break;
      case 5:
        Paint("PaintGun", "NewPaint");
        Scrub("Dryer", {"water"});
        PlayBlower();
        break;
      default: FAIL() << "the level table names level " << n << " but this test has no way to play it";
    }
    ASSERT_TRUE(Until([] { return Active("LevelComplete"); }, 200)) << "no level-complete panel in level " << n;
  }

  void PlayLevel2() {
    Paint("PaintGun", "NewPaint");
    Scrub("Brush", {"mud1", "mud", "mud2", "tyremud1", "tyremud2"});
    // The dent puller, dropped on the big dent four times.
    WaitForTool("tool6");
    for (int pull = 0; pull < 4; ++pull) {
      SceneObject& tool = Need("tool6");
      const Vector3 target = Pos(Need("paint"));
      DragTo(Pos(tool), target + Vector3(0.05f * pull, 0.02f, 0));
      Drop();
      Wait(0.9);  // the pull animation, whose end lets the tool go again
    }
    Wait(1.0);
    EXPECT_FALSE(Active("tool6"));
    // The filler, held over each small dent until it is repaired.
    WaitForTool("tool7");
    {
      Vector3 at = Pos(Need("tool7"));
      PressPointer(Screen(at));
      Frames(1);
      for (int i = 1; i <= 4; ++i) {
        SceneObject& dent = Need("Dent" + std::to_string(i));
        const Vector3 p = Pos(dent);
        for (int s = 1; s <= 8; ++s) {
          MovePointer(Screen(at + (p - at) * (s / 8.0f)));
          Frames(1);
        }
        at = p;
        SceneObject* overlay = dent.transform().GetChild(0)->GetSceneObject().GetComponent<SpriteRenderer>()
                                   ? &dent.transform().GetChild(0)->GetSceneObject()
                                   : nullptr;
        ASSERT_TRUE(overlay);
        ASSERT_TRUE(Until([&] { return Alpha(*overlay) <= 0.0f; }, 200)) << "dent " << i << " not filled";
      }
      Drop();
    }
    Wait(1.0);
    EXPECT_FALSE(Active("tool7"));
    // The grinder: its head passes in and out of each rust spot until the spot is gone.
    WaitForTool("tool8");
    {
      SceneObject& tool = Need("tool8");
      const Vector3 head = Pos(tool.transform().GetChild(0)->GetSceneObject()) - Pos(tool);
      Vector3 grip = Pos(tool);
      PressPointer(Screen(grip));
      Frames(1);
      for (int i = 1; i <= 4; ++i) {
        const std::string name = "RustSpot" + std::to_string(i);
        const Vector3 spot = Pos(Need(name));
        for (int pass = 0; pass < 40 && Active(name); ++pass) {
          MovePointer(Screen(spot - head + Vector3(0, 0.9f, 0)));
          Frames(2);
          MovePointer(Screen(spot - head));
          Frames(2);
        }
        EXPECT_FALSE(Active(name)) << name << " not ground off";
      }
      Drop();
    }
    Wait(1.2);
    EXPECT_FALSE(Active("tool8"));
  }

  void PlayLevel3() {
    WaitForTool("CorrectMirror");
    DragTo(Pos(Need("CorrectMirror")), Pos(Need("MirrorSpot")));
    Drop();
    Wait(0.6);
    EXPECT_FALSE(Active("MirrorSpot")) << "the broken mirror is still there";
    WaitForTool("polish");
    SceneObject& haze = Need("test");
    const Vector3 car = Pos(Need("innercar"));
    DragTo(Pos(Need("polish")), car);
    int k = 0;
    ASSERT_TRUE(Until(
        [&] {
          MovePointer(Screen(car + Vector3(0.8f * std::sin(0.2f * k), 0.2f * std::cos(0.3f * k), 0)));
          ++k;
          return !Active("test") || Alpha(haze) <= 0.1f;
        },
        600))
        << "the polish never cleared the haze";
    Drop();
    Wait(1.2);
    EXPECT_FALSE(Active("polish"));
  }

  void PlayLevel4() {
    Paint("PaintGun", "NewPaint");
    WaitForTool("Hammer");
    DragTo(Pos(Need("Hammer")), Pos(Need("WheelArea")));
    Drop();
    Wait(2.6);  // three strikes, then the hammer leaves
    EXPECT_FALSE(Active("Hammer"));
    WaitForTool("PumpStand");
    DragTo(Pos(Need("Pump")), Pos(Need("WheelArea")));
    Drop();
    Wait(0.6);  // the pump moves beside the tyre
    auto* tyre = Need("Tyre").GetComponent<SpriteRenderer>();
    const auto flat = tyre->sprite;
    for (int press = 0; press < 3; ++press) {
      const Vector3 at = Pos(Need("Pump"));
      PressPointer(Screen(at));
      Frames(1);
      ReleasePointer();
      Frames(1);
      Wait(0.9);
    }
    EXPECT_NE(tyre->sprite, flat) << "the tyre was not pumped up";
    Wait(1.5);
    EXPECT_FALSE(Active("PumpStand"));
  }

  void PlayBlower() {
    WaitForTool("Blower");
    SceneObject& tool = Need("Blower");
    const Vector3 nozzle = Pos(tool.transform().GetChild(0)->GetSceneObject()) - Pos(tool);
    Vector3 grip = Pos(tool);
    PressPointer(Screen(grip));
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      const Vector3 leaf = Pos(Need("Leaf" + std::to_string(i)));
      for (int s = 1; s <= 6; ++s) {
        MovePointer(Screen(grip + (leaf - nozzle - grip) * (s / 6.0f)));
        Frames(1);
      }
      grip = leaf - nozzle;
      Frames(2);
    }
    Drop();
    Wait(1.2);
    EXPECT_FALSE(Active("Blower")) << "leaves left on the car";
  }

  // Clicks a UI button where the player sees it.
  void Click(const std::string& name) {
    SceneObject& button = Need(name);
    (void)button;
    const Vector2 at = ButtonScreenPoint(name);
    PressPointer(at);
    Frames(1);
    ReleasePointer(at);
    Frames(1);
  }
  static Vector2 ButtonScreenPoint(const std::string& name) {
    // The level-complete buttons sit at the screen's centre column; the canvas is at the
    // reference size in the headless screen.
    if (name == "Next") return {270.0f, 480.0f - 190.0f};
    return {270.0f, 480.0f - 300.0f};
  }
};

TEST_F(LevelsPlayTest, FromTheFirstSceneThroughEveryLevel) {
  engine().sceneManager().LoadSceneFileNow("scenes/Consent.json", 0);
  ASSERT_TRUE(ReachScene("Level_Selection")) << "stuck in " << SceneManager::GetActiveScene().name;
  Wait(1.0);
  EXPECT_TRUE(Logged("gamestartedglossmend"));
  // Play, at the bottom of the menu.
  PressPointer({270.0f, 230.0f});
  Frames(1);
  ReleasePointer({270.0f, 230.0f});
  Frames(1);
  ASSERT_TRUE(ReachScene("Level_1")) << "Play did not start level 1";
  EXPECT_TRUE(Logged("loadinglevelno1"));
  for (int n = 1; n <= gameplay::kLevelCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    Wait(0.5);
    PlayLevel(n);
    if (HasFatalFailure()) return;
    const int saved = Morvane::SaveManager::SaveManager::GetLevel();
    if (n < gameplay::kLevelCount) {
      EXPECT_EQ(saved, n + 1) << "the level end did not save the next level";
    } else {
      EXPECT_GE(saved, 1);  // then the replays, in random order
      EXPECT_LE(saved, gameplay::kLevelCount);
    }
    // The interstitial comes a second after the level end and covers the game until it
    // closes: press Next again while it is in the way, as a player would.
    for (int tries = 0; tries < 12 && PreferenceStore::GetInt("Cars", 0) < n; ++tries) {
      Wait(1.0);
      if (Active("Next")) Click("Next");
    }
    EXPECT_EQ(PreferenceStore::GetInt("Cars", 0), n);
    ASSERT_TRUE(ReachScene("Level_" + std::to_string(saved))) << "Next did not load the saved level";
  }
}

// Home on the level-complete panel returns to the menu with the level already counted.
TEST_F(LevelsPlayTest, HomeAfterALevelReturnsToTheMenu) {
  engine().sceneManager().LoadSceneFileNow("scenes/Level_1.json", 3);
  Wait(0.5);
  PlayLevel(1);
  if (HasFatalFailure()) return;
  Click("Home");
  ASSERT_TRUE(ReachScene("Level_Selection", 2.0));
  EXPECT_EQ(Morvane::SaveManager::SaveManager::GetLevel(), 2);
}

// Every painter can be finished: an erasing layer starts above its completion share and a
// revealing one can reach it.
TEST_F(LevelsPlayTest, EveryPainterCanReachItsCompletionShare) {
  for (int n = 1; n <= 5; ++n) {
    const fs::path file = RealContent() / ("scenes/Level_" + std::to_string(n) + ".json");
    std::ifstream in(file);
    const Json doc = ParseJsonText(std::string(std::istreambuf_iterator<char>(in), {}), file.string());
    for (const Json& o : doc["objects"]) {
      if (!o.contains("components")) continue;
      const Json* handler = nullptr;
      const Json* painter = nullptr;
      const Json* changer = nullptr;
      for (const Json& c : o["components"]) {
        if (c["type"] == "MaskingEventHandler") handler = &c["fields"];
        if (c["type"] == "Masking") painter = &c["fields"];
        if (c["type"] == "ChangeSprites") changer = &c["fields"];
      }
      if (!handler) continue;
      ASSERT_TRUE(painter && changer) << o["name"];
      auto sprite = Assets::Load<Sprite>((*changer)["sprite"].get<std::string>());
      const auto pixels = sprite->texture()->GetPixels32();
      const double share = 100.0 * std::count_if(pixels.begin(), pixels.end(), [](Color32 c) { return c.a != 0; }) /
                           static_cast<double>(pixels.size());
      const double done = (*handler)["CompletePercentage"].get<double>();
      const bool reveal = painter->value("isInitialAlphaZero", false);
      SCOPED_TRACE("Level_" + std::to_string(n) + " " + o["name"].get<std::string>() + " share " +
                   std::to_string(share));
      EXPECT_GT(done, 0.0);
      EXPECT_LT(done, share) << (reveal ? "never revealed far enough" : "done before the first stroke");
      std::printf("coverage %s %.1f\n", (*changer)["sprite"].get<std::string>().c_str(), share);
    }
  }
}

}  // namespace
