/*
 * Measures when the timer component asks for an ad, and under which conditions it stays silent. No
 * ad is shown: the manager runs with ads switched off, and the line it logs for each refused
 * request serves as the counter. The saved level, the delay and the time scale decide whether the
 * timer asks, so they are set before the frames are run.
 */
#include "game/toolkit/ads/TimerAds.h"

#include "AdsFixture.h"
#include "engine/core/Time.h"

namespace ads_test {
namespace {

class TimerAdsTest : public AdsTest {
 protected:
  // With ads switched off, each request reaching the manager logs one line.
  void SilentManager() {
    MakeManager({{"DEFAULT_ENABLE_ADS", false}});
    Step();
    log().Clear();
  }
  // Game times of the requests that reach the manager while `seconds` pass, frame by frame.
  std::vector<double> Requests(double seconds) {
    std::vector<double> times;
    // Counting starts at zero rather than at the current total, so request lines already in the
    // log would be reported at the first frame. SilentManager clears the log for this reason.
    int seen = 0;
    // The loop counts frames, not game time, so it also ends when the time scale is 0.
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
      Step();
      for (int c = Count("Remote Config: ADS are disabled."); seen < c; ++seen)
        times.push_back(engine::Time::timeAsDouble());
    }
    return times;
  }
  TimerAds* Timer(float delay) {
    // The object is created inactive so that the delay is in place before the timer starts.
    auto* t = CreateInactive<TimerAds>("Timer");
    t->Delay = delay;
    t->sceneObject().SetActive(true);
    return t;
  }
  static void SaveLevel(int level) {
    Morvane::SaveManager::SaveManager::Prefs::SetInt(SharedVariables::CurrentLevelNo, level);
  }
};

TEST_F(TimerAdsTest, FromTheSecondLevelOnAsksEveryDelayAfterAOneSecondStart) {
  SilentManager();
  SaveLevel(2);
  const double start = engine::Time::timeAsDouble();
  Timer(60);
  // Requests are due at about 61, 121 and 181 s, so 185 s holds three and stops well short of a
  // fourth near 241.
  const std::vector<double> t = Requests(185);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_NEAR(t[0] - start, 61, 2.0 / 60);
  EXPECT_NEAR(t[1] - t[0], 60 + 1.0 / 60, 1.5 / 60);  // the delay plus one frame
  EXPECT_NEAR(t[2] - t[1], 60 + 1.0 / 60, 1.5 / 60);
}

TEST_F(TimerAdsTest, SilentOnTheFirstLevelWithADelayOfZeroOrLessAndWhileTheGameStands) {
  struct Case {
    const char* name;
    int level;  // 0: nothing saved
    float delay;
    float timeScale;
  };
  // The case with nothing saved must stay first: level 0 only skips the save, and a level stored
  // by an earlier case would remain.
  const Case cases[] = {
      {"nothing saved", 0, 5, 1},   {"first level", 1, 5, 1},  {"delay zero", 2, 0, 1},
      {"negative delay", 2, -1, 1}, {"time scale 0", 2, 5, 0},
  };
  SilentManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.level) SaveLevel(c.level);
    SetTimeScale(c.timeScale);
    TimerAds* t = Timer(c.delay);
    // With a 5 s delay, an active timer would ask at about 6, 11 and 16 s, so 20 silent seconds
    // are a real result.
    EXPECT_TRUE(Requests(20).empty());
    engine::SceneObject::Destroy(&t->sceneObject());
    SetTimeScale(1);
  }
}

TEST_F(TimerAdsTest, WithoutAnAdManagerEachTickDoesNothing) {
  SaveLevel(3);
  Timer(2);
  // With a delay of 2 s, the ticks at about 3, 5, 7 and 9 s all run without a manager to call.
  AdvanceSeconds(10);
  EXPECT_EQ(AdsManager::Instance.Get(), nullptr);
}

}  // namespace
}  // namespace ads_test
