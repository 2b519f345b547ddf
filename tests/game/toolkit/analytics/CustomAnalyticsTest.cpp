/*
 * Exercises the event sender on its own, without a FirebaseManager, so the tests run the SDK's
 * dependency check and call Initialize themselves. Texts are joined with underscores, sanitised
 * and, once the sender is ready, written by the simulated SDK to a file that SentEvents reads
 * back. Comparing the whole list of names also shows that nothing extra was sent.
 */
#include "game/toolkit/analytics/CustomAnalytics.h"

#include "AnalyticsFixture.h"

namespace {

class CustomAnalyticsTest : public AnalyticsTest {};

TEST_F(CustomAnalyticsTest, EventNamesReplaceSpacesAndTheSpecialCharactersOneForOne) {
  auto* analytics = Create<CustomAnalytics>("Analytics");
  struct Case {
    std::string in, out;
  };
  // Each listed character gives exactly one underscore and runs are not merged: in "Level 10
  // (Hard)" the space and the bracket after 10 become two. Tabs, newlines and the characters in
  // the fourth row pass through unchanged.
  const Case table[] = {
      {"Game Quit from Main Menu", "Game_Quit_from_Main_Menu"},
      {"Level 10 (Hard)", "Level_10__Hard_"},
      {".,!?@#$%^&*:;\"<>|[]()-", "______________________"},
      {"keep/'+=~_Case", "keep/'+=~_Case"},
      {"tab\tand\nline", "tab\tand\nline"},
      {"caf\xC3\xA9 cr\xC3\xA8me", "caf\xC3\xA9_cr\xC3\xA8me"},  // non-ASCII stays, no trimming
      {"  ", "__"},
      {"", ""},
  };
  for (const Case& c : table) EXPECT_EQ(analytics->ReplaceSpecialCharacters(c.in), c.out) << c.in;
}

TEST_F(CustomAnalyticsTest, JoinedTextsAreSentUnderTheSanitisedNameOnceReady) {
  auto* analytics = Create<CustomAnalytics>("Analytics");
  sdk::Sandbox::Set("/analytics/latency", 0);
  // With the latency at 0, a single frame is enough for the check to finish before Initialize is
  // called.
  sdk::analytics::AnalyticsApp::CheckAndFixDependenciesAsync();
  Step();
  analytics->Initialize(sdk::analytics::DependencyStatus::Available);
  analytics->LogEvent({"Loading Level No", "3"});
  analytics->LogEvent({"Game Quit during", "Level_2"});
  // Joining comes first and gives "a.b_c d"; replacing the dot and the space then gives "a_b_c_d".
  analytics->LogEvent({"a.b", "c d"});
  analytics->LogEvent({"", ""});  // joins to "_": not empty, so it is sent
  EXPECT_EQ(SentEvents(), (std::vector<std::string>{"Game_Started", "Loading_Level_No_3", "Game_Quit_during_Level_2",
                                                    "a_b_c_d", "_"}));
  EXPECT_TRUE(log().Contains("Analytics: Loading_Level_No_3"));
}

TEST_F(CustomAnalyticsTest, AnSdkErrorWhileLoggingIsAnInformationLineAndNothingIsSent) {
  auto* analytics = Create<CustomAnalytics>("Analytics");
  sdk::analytics::AnalyticsApp::CheckAndFixDependenciesAsync();
  AdvanceSeconds(0.3);
  // The error is set before Initialize because that call sends Game_Started, the event that has to
  // fail here.
  sdk::Sandbox::Set("/analytics/logError", "disk full");
  analytics->Initialize(sdk::analytics::DependencyStatus::Available);
  // A failed send does not switch the sender off; later events would still be tried.
  EXPECT_TRUE(analytics->isFireBaseOkToUse);
  EXPECT_TRUE(SentEvents().empty());
  ASSERT_TRUE(log().Contains("Analytics: Error in Analytics: AnalyticsError: disk full"));
  EXPECT_TRUE(log().Messages(engine::LogLevel::Error).empty());
}

TEST_F(CustomAnalyticsTest, InitializeWithAnotherStatusKeepsEventsOff) {
  auto* analytics = Create<CustomAnalytics>("Analytics");
  analytics->Initialize(sdk::analytics::DependencyStatus::UnavailableUpdating);
  EXPECT_FALSE(analytics->isFireBaseOkToUse);
  EXPECT_TRUE(log().Contains("Analytics: Dependencies resolve error: UnavailableUpdating"));
  // The text is not empty, so the refusal below comes from the readiness flag alone.
  analytics->m_LogEvent("Game Started");
  EXPECT_TRUE(log().Contains("Analytics: Message is empty or Firebase is not Ok To Use "));
  EXPECT_TRUE(SentEvents().empty());
}

}  // namespace
