/*
 * Checks how the save code moves a player through the levels, first in order and then as random
 * replays, by calling it and reading the stored keys back. The same keys serve a newer and an
 * older scheme, so defaults for absent keys and the flag's two stored forms matter. Draws are
 * random; tests seed the generator and assert ranges or exclusions more often than exact picks.
 * Exact log sequences are compared as well, so an extra or reordered read fails a test. Number
 * formatting and the saved key texts are covered at the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "LabelFactory.h"
#include "StoreFixture.h"
#include "engine/core/Random.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using Morvane::SaveManager::SaveManager;
using Prefs = SaveManager::Prefs;

namespace {

// The key, a colon and the value follow these prefixes, as in "CurrentLevelNo: 2". Whole messages
// are compared, so the markup and spaces count.
const std::string kGet = "<color=yellow>SaveManager: Getting Value </color> of ";
const std::string kSet = "<color=yellow>SaveManager: Setting Value </color> of ";

class LevelProgressionTest : public StoreFixture {
 protected:
  // INT_MIN stands for an absent key here, because 0, 1 and -1 are all values that the code under
  // test can store.
  static int Stored(const std::string& key) { return Prefs::GetInt(key, INT_MIN); }
  static void Win(int times = 1) {
    // A total of 6 means five playable levels, 1 to 5: the total is the number at which the
    // sequence ends. The false argument keeps the wins out of the log.
    for (int i = 0; i < times; ++i) SaveManager::SaveNextLevel(6, false);
  }
};

TEST_F(LevelProgressionTest, AnEmptyStoreStartsAtLevelOne) {
  auto label = MakeLabel();
  EXPECT_EQ(SaveManager::GetLevel(label.handle, false), 1);
  EXPECT_EQ(label.Text(), "Level : 1");
  EXPECT_EQ(SaveManager::GetLevel(), 1);  // no label
  // Reading must not write: level 1 is just the default for an absent key, and the store stays
  // empty.
  EXPECT_FALSE(Prefs::HasKey(SharedVariables::CurrentLevelNo));
}

TEST_F(LevelProgressionTest, FiveWinsPlayInOrderThenReplayMode) {
  // The fifth win draws at random, so one seed could pass by luck. Forty seeds, each on an emptied
  // store, make a wrong range likely to show.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    engine::PreferenceStore::DeleteAll();
    engine::Random::InitState(seed);
    for (int expected = 2; expected <= 5; ++expected) {
      Win();
      EXPECT_EQ(Stored(SharedVariables::CurrentLevelNo), expected);
      EXPECT_FALSE(Prefs::GetBool(SharedVariables::GameCompleted, false));
    }
    // Level 5 is won and 5 + 1 = 6 reaches the total, so CurrentLevelNo goes back to 1 and replay
    // mode begins. The replay counter starts from 5 and is raised to 6.
    Win();
    EXPECT_EQ(Stored(SharedVariables::CurrentLevelNo), 1);
    EXPECT_EQ(Raw(SharedVariables::GameCompleted), "true");
    int drawn = Stored(SharedVariables::LastPlayedLevel);
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 4);  // never 5, the level taken as just played
    EXPECT_EQ(Stored(SharedVariables::RandomLevel), 6);

    auto label = MakeLabel();
    // In replay mode the two numbers part: the return value is the drawn level to load, while the
    // label shows the running counter, so the player still sees the number rise.
    EXPECT_EQ(SaveManager::GetLevel(label.handle, false), drawn);
    EXPECT_EQ(label.Text(), "Level : 6");
  }
}

TEST_F(LevelProgressionTest, ReplaysNeverRepeatTheLastLevelAndCountUp) {
  engine::Random::InitState(7);
  Win(5);
  std::set<int> seen;
  int last = Stored(SharedVariables::LastPlayedLevel);
  for (int i = 0; i < 300; ++i) {
    int shown = Stored(SharedVariables::RandomLevel);
    Win();
    int now = Stored(SharedVariables::LastPlayedLevel);
    EXPECT_NE(now, last);
    EXPECT_EQ(Stored(SharedVariables::RandomLevel), shown + 1);
    // Replays leave CurrentLevelNo at 1; progress is carried by RandomLevel instead.
    EXPECT_EQ(Stored(SharedVariables::CurrentLevelNo), 1);
    seen.insert(now);
    last = now;
  }
  // The first draw excludes 5, but later ones may return it. Seeing all five levels in 300 draws
  // shows that the upper end of the range is not cut off.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(LevelProgressionTest, AWinLogsItsReadsAndWritesInOrder) {
  // On an empty store the level reads as 1 and is written as 2. GameCompleted is read twice,
  // before and after the write, and both reads belong to the expected sequence.
  SaveManager::SaveNextLevel(6, true);
  EXPECT_EQ(log_.Messages(), (std::vector<std::string>{
                                 kGet + "CurrentLevelNo: 1",
                                 kGet + "GameCompleted: False",
                                 kSet + "CurrentLevelNo: 2",
                                 kGet + "GameCompleted: False",
                             }));
  // Three quiet wins take the level from 2 to 5, so the next one is the win that completes the
  // game.
  Win(3);
  log_.Clear();
  engine::Random::InitState(3);
  SaveManager::SaveNextLevel(6, true);
  auto m = log_.Messages();
  const std::vector<std::string> head = {
      kGet + "CurrentLevelNo: 5",    kGet + "GameCompleted: False",
      kGet + "GameCompleted: False", kSet + "CurrentLevelNo: 1",
      kSet + "GameCompleted: True",  "SaveManager: ----- <color=yellow> Game Completed </color> -----",
      kGet + "GameCompleted: True",
  };
  // The remainder holds at least one LastPlayedLevel read and then three fixed lines, hence 4 more
  // than the head.
  ASSERT_GE(m.size(), head.size() + 4);
  EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + static_cast<long>(head.size())), head);
  size_t i = head.size();
  while (i < m.size() && m[i] == kGet + "LastPlayedLevel: 5") ++i;  // read again on every draw
  // How many draws are needed depends on the generator, so the loop skips however many reads there
  // are and this just demands one. LastPlayedLevel reads as 5 until the new draw is written.
  EXPECT_GT(i, head.size());
  ASSERT_EQ(m.size(), i + 3);
  EXPECT_EQ(m[i], kSet + "LastPlayedLevel: " + std::to_string(Stored(SharedVariables::LastPlayedLevel)));
  EXPECT_EQ(m[i + 1], kGet + "RandomLevel: 5");
  EXPECT_EQ(m[i + 2], kSet + "RandomLevel: 6");

  log_.Clear();
  Win(3);
  SaveManager::GetLevel({}, false);
  // With the last argument false, neither wins nor reads may log, in replay mode as well.
  EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(LevelProgressionTest, LevelSelectLogsItsReads) {
  SaveManager::GetLevel({}, true);
  EXPECT_EQ(log_.Messages(), (std::vector<std::string>{kGet + "CurrentLevelNo: 1", kGet + "GameCompleted: False"}));
  Prefs::SetBool(SharedVariables::GameCompleted, true);
  log_.Clear();
  auto label = MakeLabel();
  EXPECT_EQ(SaveManager::GetLevel(label.handle, true), 1);  // replay keys absent: level 1, shown 0
  EXPECT_EQ(label.Text(), "Level : 0");
  // The label's number comes from RandomLevel, yet that read leaves no log line, so these three
  // messages are the full list.
  EXPECT_EQ(log_.Messages(), (std::vector<std::string>{kGet + "CurrentLevelNo: 1", kGet + "GameCompleted: True",
                                                       kGet + "LastPlayedLevel: 1"}));
}

TEST_F(LevelProgressionTest, SmallerOperationsUseTheirOwnDefaults) {
  // This overload takes no total and starts from 0, so the first call stores 0 + 1 = 1, where the
  // overload with a total would read 1 and store 2.
  SaveManager::SaveNextLevel(false);  // absent reads as 0 here
  EXPECT_EQ(Raw(SharedVariables::CurrentLevelNo), "1");
  SaveManager::SaveNextLevel(true);
  EXPECT_EQ(Stored(SharedVariables::CurrentLevelNo), 2);

  engine::PreferenceStore::DeleteAll();
  log_.Clear();
  // The absent level counts as 0 and is lowered by one, giving -1.
  SaveManager::InCaseOfRestart();  // no lower bound; always logs its write
  EXPECT_EQ(Stored(SharedVariables::CurrentLevelNo), -1);
  EXPECT_EQ(log_.Messages(), std::vector<std::string>{kSet + "CurrentLevelNo: -1"});

  engine::PreferenceStore::DeleteAll();
  // Tests whether the level divides evenly by the first argument: 6 % 3 is 0, so true; 7 % 3 and 1
  // % 3 are both 1, so false.
  EXPECT_TRUE(SaveManager::GetLevelModule(3, 6, false));
  EXPECT_FALSE(SaveManager::GetLevelModule(3, 7, false));
  EXPECT_FALSE(SaveManager::GetLevelModule(3, 1, false));
  Prefs::SetBool(SharedVariables::GameCompleted, true);
  EXPECT_TRUE(SaveManager::GetLevelModule(4, 7, false));  // replay: the absent counter 0 is taken
  // In replay mode the counter replaces the level passed in, so the 7 is ignored: 9 % 3 is 0 and
  // gives true, 9 % 2 is 1 and gives false.
  Prefs::SetInt(SharedVariables::RandomLevel, 9);
  EXPECT_TRUE(SaveManager::GetLevelModule(3, 7, false));
  EXPECT_FALSE(SaveManager::GetLevelModule(2, 7, false));

  engine::Random::InitState(11);
  for (int i = 0; i < 50; ++i) {
    int r = SaveManager::GetRandomLevel(6, false);
    EXPECT_GE(r, 3);
    EXPECT_LE(r, 5);
  }
  // With false the draw is just returned, and the counter keeps the 9 set above. The call with
  // true stores what it returns.
  EXPECT_EQ(Stored(SharedVariables::RandomLevel), 9);
  int saved = SaveManager::GetRandomLevel(6, true);
  EXPECT_EQ(Stored(SharedVariables::RandomLevel), saved);
}

TEST_F(LevelProgressionTest, TheOlderSchemeUnlocksThenDrawsFreely) {
  // The older scheme raises UnlockedLevels from its default of 0 and then sets CurrentLevelNo to
  // match, so a first win stores 1 for both.
  SaveManager::SaveNextLevel_(3);
  EXPECT_EQ(log_.Messages(), (std::vector<std::string>{kGet + "UnlockedLevels: 0", kSet + "UnlockedLevels: 1",
                                                       kSet + "CurrentLevelNo: 1", kGet + "CurrentLevelNo: 1"}));
  SaveManager::SaveNextLevel_(3);
  EXPECT_EQ(Stored(SharedVariables::UnlockedLevels), 2);
  EXPECT_EQ(Stored(SharedVariables::CurrentLevelNo), 2);
  EXPECT_FALSE(Prefs::HasKey(SharedVariables::FreeMode));
  engine::Random::InitState(5);
  SaveManager::SaveNextLevel_(3);                       // the current level reaches the total
  EXPECT_EQ(Raw(SharedVariables::GameCompleted), "1");  // an integer, read as true
  EXPECT_TRUE(Prefs::GetBool(SharedVariables::GameCompleted, false));
  EXPECT_EQ(Raw(SharedVariables::FreeMode), "true");
  EXPECT_EQ(Stored(SharedVariables::RandomLevel), 3);  // from 3 to total - 1

  // Free-mode draws run from 0 to total - 1, here 0 to 2, and must differ from the previous one.
  // The starting 3 lies outside that range, so any first draw is allowed.
  int previous = Stored(SharedVariables::RandomLevel);
  for (int i = 0; i < 100; ++i) {
    SaveManager::SaveNextLevel_(3);
    int now = Stored(SharedVariables::RandomLevel);
    EXPECT_NE(now, previous);
    EXPECT_GE(now, 0);
    EXPECT_LE(now, 2);
    previous = now;
  }
  // The newer scheme takes the integer flag as completed too.
  Prefs::SetInt(SharedVariables::LastPlayedLevel, 4);
  // CurrentLevelNo is not 4, so this result shows that the flag stored as 1 sends GetLevel to the
  // replay key.
  EXPECT_EQ(SaveManager::GetLevel({}, false), 4);
}

TEST_F(LevelProgressionTest, DrawsWithTooFewLevelsTakeTheOnlyCandidate) {
  // With one playable level the draw cannot avoid the level just won. It has to accept level 1
  // again, since redrawing until the level differs would not end.
  SaveManager::SaveNextLevel(2, false);  // a single level: won, then replayed for ever
  EXPECT_EQ(Raw(SharedVariables::GameCompleted), "true");
  EXPECT_EQ(Stored(SharedVariables::LastPlayedLevel), 1);
  SaveManager::SaveNextLevel(2, false);
  EXPECT_EQ(Stored(SharedVariables::LastPlayedLevel), 1);
  EXPECT_EQ(Stored(SharedVariables::RandomLevel), 3);

  // These totals leave no level to play. The test is that the call comes back at all; a redraw
  // loop without a candidate would hang here.
  for (int total : {1, 0, -5}) {
    SCOPED_TRACE(total);
    SaveManager::SaveNextLevel(total, false);  // returns, whatever it writes
  }
  Prefs::SetBool(SharedVariables::FreeMode, true);
  for (int total : {1, 0}) {
    // The previous draw is set to 0, the single value these totals allow, so the rule against
    // repeats must give way.
    Prefs::SetInt(SharedVariables::RandomLevel, 0);
    SaveManager::SaveNextLevel_(total);
    EXPECT_EQ(Stored(SharedVariables::RandomLevel), 0);
  }
}

TEST_F(LevelProgressionTest, CountersNeitherOverflowNorDivideByZero) {
  // Adding one to INT_MAX is undefined for a signed int in C++, so the counter has to stop at the
  // limit. The restart call below must likewise stop at INT_MIN.
  Prefs::SetInt(SharedVariables::CurrentLevelNo, INT_MAX);
  SaveManager::SaveNextLevel(false);
  EXPECT_EQ(Stored(SharedVariables::CurrentLevelNo), INT_MAX);
  Prefs::SetInt(SharedVariables::CurrentLevelNo, INT_MIN);
  SaveManager::InCaseOfRestart();
  EXPECT_EQ(Stored(SharedVariables::CurrentLevelNo), INT_MIN);

  Prefs::SetBool(SharedVariables::GameCompleted, true);
  Prefs::SetInt(SharedVariables::RandomLevel, INT_MAX);
  SaveManager::SaveNextLevel(6, false);
  EXPECT_EQ(Stored(SharedVariables::RandomLevel), INT_MAX);

  // A remainder by zero is undefined, so a divisor of 0 has to be caught first and answered with
  // false.
  EXPECT_FALSE(SaveManager::GetLevelModule(0, 6, false));
  Prefs::SetInt(SharedVariables::RandomLevel, INT_MIN);
  // INT_MIN % -1 is a trap of its own: the matching quotient does not fit an int, so the operation
  // is undefined. The expected answer is true, because -1 divides every integer.
  EXPECT_TRUE(SaveManager::GetLevelModule(-1, 6, false));

  Prefs::SetBool(SharedVariables::GameCompleted, false);
  // One below the limit: INT_MAX - 1 + 1 still fits, so both counters must reach INT_MAX exactly
  // and not be held back early.
  Prefs::SetInt(SharedVariables::UnlockedLevels, INT_MAX - 1);
  Prefs::SetInt(SharedVariables::CurrentLevelNo, INT_MAX - 1);
  SaveManager::SaveNextLevel_(INT_MAX);
  EXPECT_EQ(Stored(SharedVariables::UnlockedLevels), INT_MAX);
  EXPECT_EQ(Stored(SharedVariables::CurrentLevelNo), INT_MAX);
}

// Values from 1000 up get a suffix per power of a thousand, with one decimal for K and two from M
// on. Values below 1000, negatives included, get no suffix; they print plainly up to 15 digits and
// in exponent form beyond that. The suffix is picked after rounding: 999499 stays in K as 999.5K,
// whereas 999500 / 1000 = 999.5 rounds to 1000 and moves up to 1.00M.
TEST(FormatEveryThirdPowerTest, FormatsByThousands) {
  struct Case {
    int64_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {-5000, "-5000"},
      {-999999999999999LL, "-999999999999999"},
      {-1000000000000000LL, "-1E+15"},
      {INT64_MIN, "-9.22337203685478E+18"},
      {1000, "1.0K"},
      {1250, "1.3K"},  // half away from zero
      {1500, "1.5K"},
      {999499, "999.5K"},
      {999500, "1.00M"},  // 999.5 rounds to the even 1000: next suffix
      {999950, "1.00M"},
      {1000000, "1.00M"},
      {1234567, "1.23M"},
      {1999999, "2.00M"},
      {1000000000, "1.00B"},
      {1000000000000LL, "1.00T"},
      {1000000000000000LL, "1.00Qa"},
      {1000000000000000000LL, "1.00Qi"},
      {INT64_MAX, "9.22Qi"},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveManager::FormatEveryThirdPower(c.value), c.text) << c.value;
}

TEST(SharedVariablesTest, KeysKeepTheTextsOfTheSavedData) {
  // These texts are the names under which devices already hold saved values.
  const std::pair<const std::string&, const char*> keys[] = {
      {SharedVariables::SelectedCaseTypeID, "ModeIndex"},
      {SharedVariables::Skin, "Skin_"},
      {SharedVariables::SelectedPlayer, "SelectedPlayer_"},
      {SharedVariables::MainMenu, "2_MainMenu"},
      {SharedVariables::Gameplay, "3_Gameplay"},
      {SharedVariables::DefaultSetting, "DefaultSetting"},
      {SharedVariables::MusicVolume, "MusicVolume"},
      {SharedVariables::SoundVolume, "SoundVolume"},
      {SharedVariables::Music, "Music"},
      {SharedVariables::Sound, "Sound"},
      {SharedVariables::Vibration, "Vibration"},
      {SharedVariables::Coins, "Coins"},
      {SharedVariables::RemoveAds, "RemoveAds"},
      {SharedVariables::AnimalPopup, "AnimalPopup"},
  };
  // Changing one of these texts would make the game look under a new name, and values saved under
  // the old one would read as absent.
  for (const auto& [member, text] : keys) EXPECT_EQ(member, text);
  EXPECT_EQ(SharedVariables::Level_ + std::to_string(3), "Level_3");
  // The links are checked for being openable, not for their exact text, so an address can change
  // without touching this test.
  for (const std::string* link : {&SharedVariables::IOSRateUsLink, &SharedVariables::AndroidRateUsLink,
                                  &SharedVariables::AndroidMoreGamesLink, &SharedVariables::IOSMoreGamesLink,
                                  &SharedVariables::AndroidPrivacyPolicyLink, &SharedVariables::IOSPrivacyPolicyLink})
    EXPECT_TRUE(engine::Application::IsOpenableUrl(*link)) << *link;
  EXPECT_NE(SharedVariables::AndroidPrivacyPolicyLink, SharedVariables::IOSPrivacyPolicyLink);
}

}  // namespace
