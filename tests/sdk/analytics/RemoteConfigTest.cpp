/*
 * Follows configuration values from defaults and fetches to what GetValue returns. A fetch brings
 * in values that stay unseen until ActivateAsync puts them in force; keys without an active value
 * read the defaults, and unknown keys are Static. These calls finish on the main loop, so the
 * tests step or advance time before they look at a result.
 */
#include "sdk/analytics/RemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Application.h"
#include "sdk/Sandbox.h"
#include "support/TestEngine.h"

namespace sdk::analytics {
namespace {

using Json = nlohmann::json;

class RemoteConfigSdkTest : public engine::test::EngineTest {
 protected:
  // A fetch takes 0.5 s in this fixture, so the waits of 0.6 s in the tests let it finish and 0.45
  // s does not.
  void SetUp() override { Sandbox::Set("/remoteConfig/fetchLatency", 0.5); }
};

TEST_F(RemoteConfigSdkTest, ValuesConvertByTheirTextOrRaiseAnError) {
  // An empty optional means that the conversion must throw, not that the column is unchecked.
  struct Case {
    Json value;
    std::optional<bool> b;
    std::optional<int64_t> l;
    std::optional<double> d;
    std::string s;
  };
  // Conversions work on the text, so the string "1" is both true and a number. 4294967297 is one
  // more than 32 bits can hold and must keep its full value, while the twenty nines overflow a
  // 64-bit integer but still read as the double 1e20.
  const Case table[] = {
      {true, true, std::nullopt, std::nullopt, "true"},
      {"false", false, std::nullopt, std::nullopt, "false"},
      {"1", true, 1, 1.0, "1"},
      {4294967297LL, std::nullopt, 4294967297LL, 4294967297.0, "4294967297"},
      {"-12", std::nullopt, -12, -12.0, "-12"},
      {2.5, std::nullopt, std::nullopt, 2.5, "2.5"},
      {"abc", std::nullopt, std::nullopt, std::nullopt, "abc"},
      {"", false, 0, 0.0, ""},
      {"99999999999999999999", std::nullopt, std::nullopt, 1e20, "99999999999999999999"},
  };
  for (const Case& c : table) {
    const ConfigValue v(c.value, ValueSource::Remote);
    const std::string name = c.value.dump();
    if (c.b) EXPECT_EQ(v.BooleanValue(), *c.b) << name;
    else EXPECT_THROW(v.BooleanValue(), SdkError) << name;
    if (c.l) EXPECT_EQ(v.LongValue(), *c.l) << name;
    else EXPECT_THROW(v.LongValue(), SdkError) << name;
    if (c.d) EXPECT_DOUBLE_EQ(v.DoubleValue(), *c.d) << name;
    else EXPECT_THROW(v.DoubleValue(), SdkError) << name;
    EXPECT_EQ(v.StringValue(), c.s) << name;
  }
}

TEST_F(RemoteConfigSdkTest, FetchedValuesCountOnlyOnceActivatedAndUnknownKeysReadTheDefaults) {
  Sandbox::Set("/remoteConfig/values", Json{{"enable_ads", false}, {"extra", 5}});
  // The keys cover each combination: enable_ads is in both sets with opposite values, only_default
  // has just a default, extra is just fetched, and "nothing" is in neither.
  RemoteConfig::SetDefaultsAsync({{"enable_ads", true}, {"enable_test_ads", false}, {"only_default", "d"}});
  EXPECT_EQ(RemoteConfig::GetValue("enable_ads").Source(), ValueSource::Static);  // not taken yet
  Step();
  EXPECT_TRUE(RemoteConfig::GetValue("enable_ads").BooleanValue());
  Task<void> fetch = RemoteConfig::FetchAsync(3);
  AdvanceSeconds(0.45);
  EXPECT_FALSE(fetch.IsCompleted());
  AdvanceSeconds(0.1);
  ASSERT_TRUE(fetch.IsCompleted());
  EXPECT_TRUE(RemoteConfig::GetValue("enable_ads").BooleanValue());  // fetched, not active
  Task<bool> activate = RemoteConfig::ActivateAsync();
  Step();
  EXPECT_TRUE(activate.Result());
  EXPECT_FALSE(RemoteConfig::GetValue("enable_ads").BooleanValue());
  EXPECT_EQ(RemoteConfig::GetValue("enable_ads").Source(), ValueSource::Remote);
  EXPECT_EQ(RemoteConfig::GetValue("only_default").StringValue(), "d");
  EXPECT_EQ(RemoteConfig::GetValue("only_default").Source(), ValueSource::Default);
  EXPECT_EQ(RemoteConfig::GetValue("extra").LongValue(), 5);
  EXPECT_EQ(RemoteConfig::GetValue("nothing").Source(), ValueSource::Static);
  Task<bool> again = RemoteConfig::ActivateAsync();
  Step();
  EXPECT_FALSE(again.Result());  // nothing new
}

TEST_F(RemoteConfigSdkTest, AFetchWithinTheCacheExpirationReadsNothingNew) {
  Sandbox::Set("/remoteConfig/values", Json{{"n", 1}});
  RemoteConfig::FetchAsync(3);
  AdvanceSeconds(0.6);
  RemoteConfig::ActivateAsync();
  Step();
  Sandbox::Set("/remoteConfig/values", Json{{"n", 2}});
  // The last fetch finished about 0.1 s ago, within the 3 s allowed, so this one completes in a
  // single step without the 0.5 s latency and leaves nothing to activate.
  Task<void> cached = RemoteConfig::FetchAsync(3);
  Step();
  EXPECT_TRUE(cached.IsCompleted());
  Task<bool> none = RemoteConfig::ActivateAsync();
  Step();
  EXPECT_FALSE(none.Result());
  EXPECT_EQ(RemoteConfig::GetValue("n").LongValue(), 1);
  // These 3 s take the age of the first fetch past its expiration, so the next fetch reads again
  // and picks up the 2.
  AdvanceSeconds(3);
  RemoteConfig::FetchAsync(3);
  AdvanceSeconds(0.6);
  RemoteConfig::ActivateAsync();
  Step();
  EXPECT_EQ(RemoteConfig::GetValue("n").LongValue(), 2);
}

TEST_F(RemoteConfigSdkTest, TheValuesFileIsReadAndABadOneFailsTheFetchNamingIt) {
  const std::string good = engine::Application::persistentDataPath() + "/values.json";
  std::ofstream(good) << R"({"enable_test_ads": "true"})";
  Sandbox::Set("/remoteConfig/valuesFile", good);
  // An expiration of zero makes each fetch in this test read the file again; otherwise the broken
  // files below would be hidden by the cache.
  RemoteConfig::FetchAsync(0);
  AdvanceSeconds(0.6);
  RemoteConfig::ActivateAsync();
  Step();
  EXPECT_TRUE(RemoteConfig::GetValue("enable_test_ads").BooleanValue());

  // The first text is valid JSON but an array, not an object of values; the second does not parse
  // at all. Both must fault the task.
  for (const char* content : {"[1, 2]", "{broken"}) {
    const std::string bad = engine::Application::persistentDataPath() + "/bad.json";
    std::ofstream(bad) << content;
    Sandbox::Set("/remoteConfig/valuesFile", bad);
    Task<void> fetch = RemoteConfig::FetchAsync(0);
    AdvanceSeconds(0.6);
    ASSERT_TRUE(fetch.IsFaulted()) << content;
  }
  Sandbox::Set("/remoteConfig/valuesFile", "settings/none.json");
  Task<void> missing = RemoteConfig::FetchAsync(0);
  AdvanceSeconds(0.6);
  ASSERT_TRUE(missing.IsFaulted());
  // The message must hold the path, so that a wrong setting can be traced to its file.
  EXPECT_NE(ErrorMessage(missing.Exception()).find("settings/none.json"), std::string::npos);
  EXPECT_TRUE(RemoteConfig::GetValue("enable_test_ads").BooleanValue());  // the active values stand
}

}  // namespace
}  // namespace sdk::analytics
