#pragma once
// A test engine over a build list of small scenes (Consent, Home, Play, Level_2: build indices
// 0 to 3) and a loading screen built the way the scenes build it.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/toolkit/audio/AudioPlayer.h"
#include "game/toolkit/screens/LoadingScript.h"
#include "support/TestEngine.h"

namespace screenstest {

inline engine::test::TestEngine::Config FixtureConfig() {
  engine::test::TestEngine::Config c;
  c.contentDir = std::string(GLOSSMEND_SOURCE_DIR) + "/tests/game/toolkit/screens/fixtures/content";
  return c;
}

class ScreensTest : public engine::test::EngineTest {
 protected:
  ScreensTest() : EngineTest(FixtureConfig()) {}

  void LoadNow(const std::string& scene) { engine().sceneManager().LoadSceneFileNow("scenes/" + scene + ".json"); }
  static std::string Active() { return engine::SceneManager::GetActiveScene().name; }

  struct LoadingRig {
    Morvane::LoadingManager::LoadingScript* script = nullptr;
    engine::CanvasGroup* canvas = nullptr;
    engine::Image* bar = nullptr;
    engine::Image* bar1 = nullptr;
    engine::Slider* slider = nullptr;
    std::vector<engine::SceneObject*> dots;
  };
  // The screen with two fill bars, a slider and `dots` dots; its start loads the scene after
  // the active one, as in the first scene.
  LoadingRig MakeLoadingScreen(
      int dots = 0, Morvane::LoadingManager::FillBarType fill = Morvane::LoadingManager::FillBarType::FillImage) {
    using namespace engine;
    LoadingRig rig;
    SceneObject* root = CreateObject("LoadingScreen", nullptr, false);
    SceneObject* screen = CreateObject("Screen", &root->transform());
    rig.canvas = screen->AddComponent<CanvasGroup>();
    rig.bar = CreateObject("Bar", &screen->transform())->AddComponent<Image>();
    rig.bar1 = CreateObject("Bar1", &screen->transform())->AddComponent<Image>();
    rig.slider = CreateObject("Slider", &screen->transform())->AddComponent<Slider>();
    rig.script = root->AddComponent<Morvane::LoadingManager::LoadingScript>();
    rig.script->Canvas = rig.canvas;
    rig.script->FillBarType = fill;
    rig.script->FillBar = rig.bar;
    rig.script->FillBar1 = rig.bar1;
    rig.script->Slider = rig.slider;
    for (int i = 0; i < dots; ++i) {
      rig.dots.push_back(CreateObject("Dot" + std::to_string(i), &screen->transform()));
      rig.script->DotList.emplace_back(rig.dots.back());
    }
    root->SetActive(true);
    return rig;
  }
  // The first scene's move to Home through a fresh loading screen, run to its end.
  LoadingRig StartInHome(int dots = 0) {
    LoadNow("Consent");
    LoadingRig rig = MakeLoadingScreen(dots);
    AdvanceSeconds(2.0);
    EXPECT_EQ(Active(), "Home");
    log().Clear();
    return rig;
  }

  // An audio player with a ten-second menu theme and a button click, one frame run.
  AudioPlayer* MakeAudioPlayer(bool musicAtStart = false) {
    auto clip = [](const std::string& name, double seconds) {
      return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f), 1, 1000);
    };
    auto* p = CreateInactive<AudioPlayer>("AudioPlayer");
    p->playMusicAtStart = musicAtStart;
    p->musicSettings = std::make_shared<AudioSettings>();
    AudioClipData theme;
    theme.audioType = AudioType::MainMenu;
    theme.clip = clip("theme", 10);
    theme.loop = true;
    p->musicSettings->clips = {theme};
    p->sfxSettings = std::make_shared<AudioSettings>();
    AudioClipData button;
    button.audioType = AudioType::Button;
    button.clip = clip("click", 0.5);
    p->sfxSettings->clips = {button};
    p->sceneObject().SetActive(true);
    Step();
    return p;
  }
  static bool MusicPlaying(AudioPlayer* p) {
    auto it = p->activeSources.find("Music");
    return it != p->activeSources.end() && it->second && it->second->isPlaying();
  }
  // Button clicks played so far (each gets a source of its own).
  static int ButtonSounds(AudioPlayer* p) {
    int n = 0;
    for (auto& [name, h] : p->activeSources)
      if (name.rfind("SFX_Button", 0) == 0) ++n;
    return n;
  }

  void TearDown() override {
    Morvane::LoadingManager::LoadingScript::Instance = nullptr;
    EngineTest::TearDown();
  }
};

}  // namespace screenstest
