/*
 * Runs the consent scene from start to scene change on Android and iOS, with the sandbox scripting
 * each outcome of the consent service. ConsentFlowTest builds a new engine per case, starts the
 * scene for a platform and steps until the Loading scene is active, recording when a chosen mark
 * was first seen. The platform tests compare that mark with the scene change in game seconds; the
 * remaining tests look at the setup component and the tracking handler's shared instance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/toolkit/consent/ATT_PopupHandler.h"
#include "game/toolkit/consent/GoogleConsentConfiguration.h"
#include "sdk/Sandbox.h"
#include "sdk/common/Overlay.h"
#include "sdk/consent/Consent.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using sdk::Sandbox;
using sdk::consent::ConsentInformation;
using sdk::consent::ConsentStatus;

constexpr double kFrame = 1.0 / 64;  // exact in binary: game times add up without rounding

engine::test::TestEngine::Config ConsentContent() {
  return engine::test::ScratchContent("consent", [](const fs::path& d) {
    fs::create_directories(d / "scenes");
    fs::create_directories(d / "settings");
    std::ofstream(d / "build.json")
        << R"({"scenes": ["scenes/Consent.json", "scenes/Loading.json", "scenes/Level.json"]})";
    std::ofstream(d / "scenes/Consent.json")
        << R"({"objects": [{"name": "Consent", "components": [{"type": "GoogleConsentConfiguration"}]}]})";
    std::ofstream(d / "scenes/Loading.json") << R"({"objects": []})";
    std::ofstream(d / "scenes/Level.json") << R"({"objects": []})";
    // Copies the project's own settings file, so the cases run with the settings the game uses
    // rather than a test copy of them.
    fs::copy_file(fs::path(GLOSSMEND_SOURCE_DIR) / "content/settings/ConsentSettings.json",
                  d / "settings/ConsentSettings.json");
  });
}

// Each case starts a run of its own: a fresh engine at time 0 over the consent content.
class ConsentFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { te_.reset(); }
  void Fresh() {
    // The old engine must be gone before the next one is built; assigning alone would construct
    // the new one while the old still lives.
    te_.reset();
    te_ = std::make_unique<engine::test::TestEngine>(ConsentContent());
    // No service delay and a half-second answer, set before a case's script so that the script can
    // still override them.
    Sandbox::Set("/consent/latency", 0);
    Sandbox::Set("/consent/answerLatency", 0.5);
  }
  engine::test::TestEngine& te() { return *te_; }
  engine::LogCapture& log() { return te_->log(); }
  void Step(int frames = 1, double dt = kFrame) { te_->Step(frames, dt); }

  void StartConsentScene(engine::RuntimePlatform platform) {
    // The platform has to be set before the load, because the scene's configuration component
    // picks its platform as the scene comes up.
    engine::Application::SetPlatform(platform);
    te_->engine().sceneManager().LoadSceneFileNow("scenes/Consent.json", 0);
  }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

  // Runs frames until the game leaves the consent scene. `mark` is the game time of the first
  // frame at which `marked` held; `change` that of the frame that changed scene.
  struct Timeline {
    double mark = -1;
    double change = -1;
  };
  Timeline RunUntilSceneChange(const std::function<bool()>& marked, double maxSeconds = 10) {
    Timeline t;
    // The limit keeps a flow that never moves on from hanging the test: 10 seconds at 1/64 make
    // 640 frames.
    for (int i = 0; i < maxSeconds / kFrame; ++i) {
      Step();
      const double now = engine::Time::timeAsDouble();
      // Once the mark is set, the predicate is not called again, so anything it records on the
      // side stops there too.
      if (t.mark < 0 && marked()) t.mark = now;
      if (ActiveScene() != "Consent") {
        t.change = now;
        break;
      }
    }
    return t;
  }
  // The status stays Unknown until the consent update has succeeded, so leaving that value marks
  // the update.
  static bool Updated() { return ConsentInformation::GetConsentStatus() != ConsentStatus::Unknown; }
  int Count(const std::string& line) {
    int n = 0;
    for (const auto& m : log().Messages()) n += m == line;
    return n;
  }

 private:
  std::unique_ptr<engine::test::TestEngine> te_;
};

TEST_F(ConsentFlowTest, AndroidMovesOnThreeGameSecondsAfterTheConsentStepInEveryOutcome) {
  // One row per outcome. The mark is taken from the first source that applies, in this order: the
  // answer, the form's arrival, the error line, the update.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, nlohmann::json>> script;
    const char* errorLine;    // the step's end is marked by this line, else by the update
    double afterMark;         // game seconds from the mark to the scene change
    bool formShown;           // marked by the answer instead
    bool formLoaded = false;  // marked by the form's arrival instead
  };
  const Case table[] = {
      {"NoForm", {{"/consent/formAvailable", false}}, nullptr, 3.0, false},
      {"NotRequired", {{"/consent/status", "NotRequired"}}, nullptr, 3.0, false, true},
      {"UpdateError", {{"/consent/updateError", "no network"}}, "Consent Info Update Error: no network", 3.0, false},
      {"LoadError", {{"/consent/loadError", "bad form"}}, "Consent Form Load Error: bad form", 3.0, false},
      {"ShowError", {{"/consent/showError", "busy"}}, "Consent Form Show Error: busy", 3.0, false},
      // The answer reaches the game one frame after the player's click.
      {"FormAnswered", {}, nullptr, 3.0 + kFrame, true},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Applied after Fresh has set the defaults and before the scene starts, since the flow begins
    // with the load.
    for (const auto& [pointer, value] : c.script) Sandbox::Set(pointer, value);
    StartConsentScene(engine::RuntimePlatform::Android);
    EXPECT_TRUE(log().Contains("<color=green>Setting up Google Consent for Android</color>"));
    bool sawForm = false;
    auto marked = [&] {
      // Remembers that a form was open at some frame, because it is closed again by the time the
      // scene changes. The answer takes half a second, so frames with an open form come before the
      // mark.
      sawForm |= !sdk::Overlay::OpenOverlays().empty();
      if (c.formShown) return ConsentInformation::GetConsentStatus() == ConsentStatus::Obtained;
      if (c.formLoaded) {
        auto* android = engine::SceneObject::FindObjectOfType<GDPR_Android>();
        // The component may not exist at the frame of the check, so it is tested before its form
        // is read.
        return android && android->_consentForm != nullptr;
      }
      return c.errorLine ? log().Contains(c.errorLine) : Updated();
    };
    const Timeline t = RunUntilSceneChange(marked);
    ASSERT_GE(t.mark, 0);
    // Frames of 1/64 add up exactly, so the difference can be held to 3 seconds, or to 3 + 1/64
    // for an answered form, where the sandbox status changes a frame before the game hears of it.
    EXPECT_DOUBLE_EQ(t.change - t.mark, c.afterMark);
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_EQ(sawForm, c.formShown);
    if (c.errorLine) {
      // Comparing the whole list also proves that no second error was logged on the way.
      EXPECT_EQ(log().Messages(engine::LogLevel::Error), std::vector<std::string>{c.errorLine});
    }
  }
}

TEST_F(ConsentFlowTest, IosRunsTheTrackingStepAndMovesOnOneGameSecondLater) {
  const std::string notIos = "App Tracking Transparency status not checked, because the platform is not iOS.";
  const std::string att = "ATT Req is send and Show";
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, nlohmann::json>> script;
    const char* errorLine;
    // How often the tracking step is expected to run: once in each outcome, except for an answered
    // form, which runs it twice.
    int trackingSteps;
  };
  const Case table[] = {
      {"NoForm", {{"/consent/formAvailable", false}}, nullptr, 1},
      {"NotRequired", {{"/consent/status", "NotRequired"}}, nullptr, 1},
      {"UpdateError", {{"/consent/updateError", "no network"}}, "FormError 1: no network", 1},
      {"LoadError", {{"/consent/loadError", "bad form"}}, "FormError 2: bad form", 1},
      {"ShowError", {{"/consent/showError", "busy"}}, "FormError 4: busy", 1},
      // Dismissed: the step starts at once, and again when the reloaded form finds consent given.
      {"FormAnswered", {}, nullptr, 2},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    Fresh();
    for (const auto& [pointer, value] : c.script) Sandbox::Set(pointer, value);
    StartConsentScene(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(log().Contains("<color=green>Setting up Google Consent for iOS</color>"));
    // The mark is the first tracking line, so with two tracking steps the wait is measured from
    // the earlier one.
    const Timeline t = RunUntilSceneChange([&] { return log().Contains(att); });
    ASSERT_GE(t.mark, 0);
    EXPECT_DOUBLE_EQ(t.change - t.mark, 1.0);
    // 3 seconds are 192 frames, long enough for a second one-second wait to fire if it had
    // outlived the scene; Loading must still be active.
    Step(static_cast<int>(3 / kFrame));  // the second wait ended with the consent scene
    EXPECT_EQ(ActiveScene(), "Loading");
    // Each tracking step writes both lines, so the two counts have to agree.
    EXPECT_EQ(Count(notIos), c.trackingSteps);
    EXPECT_EQ(Count(att), c.trackingSteps);
    if (c.errorLine) {
      EXPECT_EQ(log().Messages(engine::LogLevel::Error), std::vector<std::string>{c.errorLine});
    }
  }
}

TEST_F(ConsentFlowTest, ThePlatformComponentCarriesTheDebugRequestAndTheConfigurationGoes) {
  StartConsentScene(engine::RuntimePlatform::Android);
  // The configuration object removes itself after the setup, and it is gone once this frame has
  // run.
  Step();
  EXPECT_EQ(engine::SceneObject::Find("Consent"), nullptr);
  ASSERT_NE(engine::SceneObject::Find("GoogleConsent_Android"), nullptr);
  const auto request = ConsentInformation::LastRequest();
  // Checks the request before its debug settings, as either may be absent and the lines below read
  // through both.
  ASSERT_TRUE(request && request->consentDebugSettings);
  EXPECT_FALSE(request->tagForUnderAgeOfConsent);
  EXPECT_EQ(request->consentDebugSettings->debugGeography, sdk::consent::DebugGeography::EEA);
  ASSERT_EQ(request->consentDebugSettings->testDeviceHashedIds.size(), 1u);
  EXPECT_EQ(request->consentDebugSettings->testDeviceHashedIds[0].size(), 32u);
}

TEST_F(ConsentFlowTest, APresetPlatformMakesCreationDoNothingAndASecondSetupOnlyLogs) {
  // Created inactive so that the platform can be preset before the component wakes and decides
  // whether to set itself up.
  auto* config = te().CreateInactive<GoogleConsentConfiguration>("Config");
  config->consentPlatform = GoogleConsentConfiguration::ConsentPlatform::iOS;
  config->sceneObject().SetActive(true);
  Step();
  EXPECT_NE(engine::SceneObject::Find("Config"), nullptr);
  EXPECT_EQ(engine::SceneObject::Find("GoogleConsent_IOS"), nullptr);
  EXPECT_FALSE(config->setupComplete);

  config->ConsentSetup();
  EXPECT_TRUE(config->setupComplete);
  ASSERT_TRUE(config->iOSConsent);
  EXPECT_NE(config->iOSConsent->GetComponent<ATT_PopupHandler>(), nullptr);  // brought by the iOS component
  // Cleared by hand to expose the early exit: a repeated setup logs and leaves the flag false, and
  // no second GDPR_IOS appears.
  config->setupComplete = false;
  config->ConsentSetup();
  EXPECT_TRUE(log().Contains("<color=yellow>Google Consent for iOS is already set up.</color>"));
  EXPECT_FALSE(config->setupComplete);
  EXPECT_EQ(engine::SceneObject::FindObjectsOfType<GDPR_IOS>().size(), 1u);

  config->consentPlatform = GoogleConsentConfiguration::ConsentPlatform::None;
  config->ConsentSetup();
  EXPECT_TRUE(log().Contains("Consent Platform not set or unsupported."));
  // An unsupported platform creates nothing but still counts as a completed setup, unlike the
  // repeated one above.
  EXPECT_TRUE(config->setupComplete);
}

TEST_F(ConsentFlowTest, DestroyingAnOlderTrackingHandlerLeavesTheNewerOneReachable) {
  auto* older = te().Create<ATT_PopupHandler>("Older");
  // The handler created last takes over the shared instance.
  auto* newer = te().Create<ATT_PopupHandler>("Newer");
  EXPECT_EQ(ATT_PopupHandler::instance.Get(), newer);
  // Destroy takes effect during the following Step. The older handler must clear the shared
  // instance only if it still points to itself, or the newer one would be lost.
  engine::SceneObject::Destroy(&older->sceneObject());
  Step();
  EXPECT_EQ(ATT_PopupHandler::instance.Get(), newer);
  engine::SceneObject::Destroy(&newer->sceneObject());
  Step();
  EXPECT_FALSE(ATT_PopupHandler::instance);
}

}  // namespace
