// The level's end and level select with the long-lived services of the first scene: the loading
// screen, the ad manager and analytics (their SDK stand-ins scripted through the sandbox).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/gameplay/Level_Selection.h"
#include "game/gameplay/RewardAdsCheck.h"
#include "game/toolkit/ads/AdsManager.h"
#include "game/toolkit/analytics/FirebaseManager.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"
#include "game/toolkit/screens/LoadingScript.h"
#include "sdk/Sandbox.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/RemoteConfig.h"

using namespace engine;
using Morvane::LoadingManager::LoadingScript;
using Morvane::SaveManager::SaveManager;

namespace {

class LevelFlowTest : public gameplay::test::LevelTest {
 protected:
  LevelFlowTest() : LevelTest(gameplay::test::EmptyLevelScenes("flow"), 2) {}

  void SetUp() override {
    sdk::Sandbox::Set("/analytics/latency", 0.1);
    sdk::Sandbox::Set("/remoteConfig/fetchLatency", 0.1);
    LevelTest::SetUp();
  }
  void TearDown() override {
    LoadingScript::Instance = nullptr;
    LevelTest::TearDown();
  }

  std::string Active() const { return SceneManager::GetActiveScene().name; }

  // Analytics with both parts, ready.
  FirebaseManager* Analytics() {
    auto* m = CreateInactive<FirebaseManager>("Firebase");
    m->SelectedFirebaseSDK = static_cast<FirebaseSDK>(3);
    m->sceneObject().SetActive(true);
    AdvanceSeconds(0.5);
    return m;
  }
  std::vector<std::string> SentEvents() const {
    std::vector<std::string> names;
    std::ifstream in(sdk::analytics::Analytics::EventsFilePath());
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("name"));
    return names;
  }
  // An ad manager that writes its lines (its log switch would silence every component).
  AdsManager* Ads() {
    auto* m = CreateInactive<AdsManager>("AdsManager");
    void* instance = m;
    const FieldInfo* f = TypeOf<AdsManager>().FindField("ShowDebugLogs", instance);
    LoadContext ctx("test");
    f->read(instance, true, ctx, "/ShowDebugLogs");
    m->sceneObject().SetActive(true);
    return m;
  }
  // A loading screen of the first scene; its own first move (to the scene after the first) is
  // not wanted here, so its start is held back by keeping it disabled.
  CanvasGroup* LoadingScreen() {
    SceneObject* root = CreateObject("LoadingScreen", nullptr, false);
    SceneObject* screen = CreateObject("Screen", &root->transform());
    auto* canvas = screen->AddComponent<CanvasGroup>();
    auto* script = root->AddComponent<LoadingScript>();
    script->Canvas = canvas;
    script->FillBar = CreateObject("Bar", &screen->transform())->AddComponent<Image>();
    root->SetActive(true);
    script->SetEnabled(false);
    screen->SetActive(false);
    return canvas;
  }
};

TEST_F(LevelFlowTest, TheLevelEndAsksForAnInterstitialASecondLaterAndLoadsThroughTheLoadingScreen) {
  Ads();
  CanvasGroup* loading = LoadingScreen();
  SaveManager::Prefs::SetBool(SharedVariables::RemoveAds, true);  // the request answers with a line
  Step();
  cars->SaveLevels();
  AdvanceSeconds(0.95);
  EXPECT_FALSE(log().Contains("Ads are removed"));
  AdvanceSeconds(0.1);
  EXPECT_TRUE(log().Contains("Ads are removed"));

  cars->Loadlevels();
  Step();
  EXPECT_TRUE(loading->sceneObject().activeSelf()) << "the move goes through the loading screen";
  for (int i = 0; i < 600 && Active() != "Level_2"; ++i) Step();
  EXPECT_EQ(Active(), "Level_2");
}

// The request is a routine of the car manager: a level left within the second drops it.
TEST_F(LevelFlowTest, AnInterstitialRequestDiesWithItsLevel) {
  Ads();
  SaveManager::Prefs::SetBool(SharedVariables::RemoveAds, true);
  Step();
  cars->SaveLevels();
  cars->Reloadlevel();
  AdvanceSeconds(2.0);
  EXPECT_EQ(Active(), "Level_Selection");
  EXPECT_FALSE(log().Contains("Ads are removed"));
}

TEST_F(LevelFlowTest, LevelSelectAndTheLevelReportTheirEvents) {
  Analytics();
  SaveManager::Prefs::SetInt(SharedVariables::CurrentLevelNo, 2);
  SceneObject* obj = CreateObject("LevelSelect", nullptr, false);
  auto* select = obj->AddComponent<Level_Selection>();
  for (int i = 0; i < 5; ++i) select->Cars.emplace_back(CreateObject("car" + std::to_string(i), nullptr, false));
  obj->SetActive(true);
  Step();
  Application::Quit();  // with both the level's car manager and level select in the scene
  Step();
  select->Loadlevels();
  AdvanceSeconds(0.5);
  const std::vector<std::string> sent = SentEvents();
  for (const char* name :
       {"Game_Started_Glossmend", "Loading_Level_No_2", "Game_Quit_during_Test", "Game_Quit_from_Main_Menu"})
    EXPECT_NE(std::find(sent.begin(), sent.end(), name), sent.end()) << name;
}

// Each case in a run of its own: the remote values of one never reach the next.
struct RemoteAdsCase {
  const char* name;
  nlohmann::json values;
  bool shown;
};
void PrintTo(const RemoteAdsCase& c, std::ostream* os) { *os << c.name; }

class RewardButtonTest : public LevelFlowTest, public ::testing::WithParamInterface<RemoteAdsCase> {};

TEST_P(RewardButtonTest, TheRewardedButtonShowsOnlyWhileAdsAreOnRemotely) {
  sdk::Sandbox::Set("/remoteConfig/values", GetParam().values);
  Analytics();
  AdvanceSeconds(0.5);
  SceneObject* button = CreateObject("RewardButton", nullptr, false);
  button->AddComponent<RewardAdsCheck>();
  button->SetActive(true);
  EXPECT_EQ(button->activeSelf(), GetParam().shown);
  button->SetActive(false);
  button->SetActive(true);
  EXPECT_EQ(button->activeSelf(), GetParam().shown) << "checked again on every enable";
}

INSTANTIATE_TEST_SUITE_P(RemoteValues, RewardButtonTest,
                         ::testing::Values(RemoteAdsCase{"off", {{"enable_ads", false}}, false},
                                           RemoteAdsCase{"on", {{"enable_ads", true}}, true},
                                           RemoteAdsCase{"no value", nlohmann::json::object(), true}));

}  // namespace
