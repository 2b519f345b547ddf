#include "game/toolkit/ads/AdsManager.h"

#include <gmock/gmock.h>

#include "AdsFixture.h"
#include "engine/platform/Application.h"
#include "sdk/ads/Admob.h"
#include "sdk/ads/Max.h"
#include "sdk/ads/TestAdScreen.h"
#include "sdk/ads/UnityAds.h"

namespace ads_test {
namespace {

using ::testing::ElementsAre;

class AdsManagerTest : public AdsTest {};

TEST_F(AdsManagerTest, CreationAppliesTheProcessSettingsAndKeepsTheFirstCopy) {
  AdsManager* first = MakeManager({{"Frames", 30}, {"NeverSleepMode", true}});
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(engine::Application::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(AdsManager::Instance.Get(), first);
  EXPECT_EQ(&first->sceneObject().scene(), &engine::Engine::Current().persistentScene());

  // A later copy still applies its own settings (here: logging off) before it goes.
  AdsManager* second = MakeManager({{"Frames", 45}, {"ShowDebugLogs", false}}, "Copy");
  EXPECT_EQ(engine::Application::targetFrameRate(), 45);
  EXPECT_FALSE(engine::Log::Enabled());
  EXPECT_TRUE(second->sceneObject().IsDestroying());
  Step();
  EXPECT_EQ(AdsManager::Instance.Get(), first);
}

TEST_F(AdsManagerTest, InitialisesTheSelectedNetworksInTheFixedOrderWhateverThePriority) {
  AdsManager* m = MakeManager({{"AdPriorityOrder", {"Unity", "Applovin", "Admob"}}});
  AdvanceSeconds(1.0);
  std::vector<std::string> init;
  for (const std::string& line : log().Messages())
    if (line.rfind("Initializing ", 0) == 0 || line.rfind("SDK: ", 0) == 0) init.push_back(line);
  EXPECT_THAT(init, ElementsAre("Initializing AdMob ID...", "SDK: ADMOB, Initializing...", "Initializing AppLovin ID...",
                                "SDK: APPLOVIN, Initializing...", "Initializing Unity ID...", "SDK: UNITY, Initializing..."));
  ASSERT_TRUE(Admob(m) && Applovin(m) && Unity(m));
  EXPECT_EQ(Admob(m)->sceneObject().GetName(), "AdmobAd");
  EXPECT_EQ(Applovin(m)->sceneObject().GetName(), "ApplovinAd");
  EXPECT_EQ(Unity(m)->sceneObject().GetName(), "UnityAd");
  EXPECT_TRUE(Admob(m)->AdmobInitialized);
}

}  // namespace
}  // namespace ads_test
