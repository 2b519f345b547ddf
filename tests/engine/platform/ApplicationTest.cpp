/*
 * Checks application settings, the data folder, link opening, pause handling and vibration through
 * the static interfaces of Application and Handheld. Since that state is static, the fixture
 * builds a test engine for the case and then points the data folder into a temporary one, while
 * changes to the environment go through a scoped guard. Links are checked from two sides: a
 * recording callback shows which strings are let through, and a small script placed on PATH shows
 * how the built-in opener is started.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using engine::Application;
using engine::Handheld;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
 public:
  // The old value is copied into old_ before setenv runs, because the pointer from getenv may no
  // longer be valid after the variable changes.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    // nullopt removes the variable, which differs from setting it to an empty value.
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  // A variable that did not exist before is removed again instead of coming back empty. Guards in
  // one scope unwind in reverse order.
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Held as a bare pointer, so the name must outlive the guard; the callers pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Each case in a run of its own, its data folder under a temporary folder of the case.
class ApplicationTest : public ::testing::Test {
 protected:
  // The engine comes first: a new run starts with a data folder of its own, so a path set earlier
  // would not last.
  void SetUp() override {
    te_ = std::make_unique<engine::test::TestEngine>();
    Application::SetPersistentDataPath(dir_ / "data");
  }
  // Ends the engine before the members go, so folder_ is still there while it shuts down.
  void TearDown() override { te_.reset(); }
  engine::test::TempFolder folder_{"app"};
  // Initialised from folder_, so it has to stay declared after it.
  fs::path dir_ = folder_.path();
  std::unique_ptr<engine::test::TestEngine> te_;
};

TEST_F(ApplicationTest, SettingsStartAtTheirDefaultsInEveryRun) {
  EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Android);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(Application::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);

  // Each value set here differs from its default above, so a setter without effect or a missing
  // reset would show.
  Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  Application::SetTargetFrameRate(60);
  Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  Application::Quit();
  EXPECT_EQ(Application::platform(), engine::RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(Application::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::NotReachable);
  EXPECT_TRUE(Application::quitRequested());

  // Leaves a count behind, so that the zero expected in the next run proves a reset.
  Handheld::Vibrate();

  // Reset on its own line: assigning the new engine directly would construct it while the old one
  // is still alive.
  te_.reset();  // the run ends; the next one starts
  te_ = std::make_unique<engine::test::TestEngine>();
  EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Android);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(Application::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Handheld::vibrationCount(), 0);
  // Its own data folder, never the user's.
  EXPECT_EQ(Application::persistentDataPath(), te_->dataDir().string());
}

TEST_F(ApplicationTest, DataFolderFollowsTheXdgRulesAndIsCreated) {
  // Drops the folder given by SetUp, so that the environment decides in the two blocks below.
  Application::SetPersistentDataPath("");
  {
    EnvVar xdg("XDG_DATA_HOME", (dir_ / "xdg").string());
    EXPECT_EQ(Application::persistentDataPath(), (dir_ / "xdg" / "glossmend").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "glossmend"));
  }
  {
    // Without XDG_DATA_HOME the path is built from HOME. No setter is called between the two
    // blocks, so the folder has to be worked out again and not kept from the first lookup.
    EnvVar xdg("XDG_DATA_HOME", std::nullopt);
    EnvVar home("HOME", (dir_ / "home").string());
    EXPECT_EQ(Application::persistentDataPath(), (dir_ / "home" / ".local" / "share" / "glossmend").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "home" / ".local" / "share" / "glossmend"));
  }
  // A folder given outright is used as it is, with no application subfolder added.
  Application::SetPersistentDataPath(dir_ / "given");
  EXPECT_EQ(Application::persistentDataPath(), (dir_ / "given").string());
  EXPECT_TRUE(fs::is_directory(dir_ / "given"));
}

struct UrlCase {
  const char* url;
  bool opens;
};
// Prints through std::string so that control characters and broken bytes in a link appear escaped
// in the test output.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.url)); }

class OpenUrlTest : public ApplicationTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenUrlTest, OnlyAbsoluteWebLinksReachTheOpener) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& u) {
    opened.push_back(u);
    // The callback reports success, so a false from OpenURL can only come from the check of the
    // link.
    return true;
  });
  LogCapture log;
  const std::string url = GetParam().url;
  EXPECT_EQ(Application::OpenURL(url), GetParam().opens);
  if (GetParam().opens) {
    // The link arrives unchanged: the upper-case one is accepted and still upper-case here.
    EXPECT_EQ(opened, std::vector<std::string>{url});
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
  } else {
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Links, OpenUrlTest,
    ::testing::Values(
        UrlCase{"https://example.com", true}, UrlCase{"http://example.com/a?b=1#c", true},
        UrlCase{"HTTPS://EXAMPLE.COM/", true}, UrlCase{"https://user@host:8080/x", true},
        UrlCase{"https://example.com/;$(touch%20x)`id`|&", true}, UrlCase{"https://example.com/caf\xC3\xA9", true},
        UrlCase{"", false}, UrlCase{"example.com", false}, UrlCase{"//example.com", false},
        UrlCase{"ftp://example.com", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"javascript:alert(1)", false}, UrlCase{"https://", false}, UrlCase{"https:///path", false},
        UrlCase{"https://:80/", false}, UrlCase{" https://example.com", false}, UrlCase{"https://exa mple.com", false},
        UrlCase{"https://example.com/\n", false}, UrlCase{"https://example.com/\t", false},
        UrlCase{"https://example.com/\x7F", false}, UrlCase{"https://example.com/\xC2\x85", false},  // next line
        UrlCase{"https://example.com/\xE2\x80\xA8", false},                                          // line separator
        UrlCase{"https://example.com/\xC2\xA0", false},                                              // no-break space
        UrlCase{"https://example.com/\xFF", false}));                                                // not UTF-8

TEST_F(ApplicationTest, TheDesktopOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  fs::path out = dir_ / "opened.txt";
  {
    // The inner scope closes the script before it is run: its text must be flushed, and Linux
    // refuses to execute a file that is open for writing.
    std::ofstream script(bin / "xdg-open");
    // Writes the argument count and the first argument, then renames the result into place, so the
    // polling loop below cannot find a half-written file.
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".tmp' && mv '" << out.string()
           << ".tmp' '" << out.string() << "'\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // The script's folder comes first and wins over an installed xdg-open; the system folders stay
  // because the script needs mv.
  EnvVar path("PATH", bin.string() + ":/usr/bin:/bin");
  Application::SetUrlOpener(nullptr);

  // A shell would split this at the semicolon and expand the substitutions, so the exact
  // comparison below would fail.
  const std::string url = "https://example.com/a;touch%20" + (dir_ / "pwned").string() + "$(id)&b=`x`";
  ASSERT_TRUE(Application::OpenURL(url));
  // The opener may still be running when OpenURL returns, so wait up to 500 times 10 ms, five
  // seconds in all.
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "1|" + url);
  EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(ApplicationTest, AMissingDesktopOpenerIsReportedNotFatal) {
  EnvVar path("PATH", (dir_ / "nothing-here").string());
  Application::SetUrlOpener(nullptr);
  LogCapture log;
  // The link itself is valid, so the failure comes from starting the opener.
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
}

TEST_F(ApplicationTest, PauseWritesThePreferenceStore) {
  PreferenceStore::Open();
  PreferenceStore::SetInt("Coins", 3);
  // One pending value passes through all three notices: losing focus and resuming leave it
  // unsaved, and only the pause writes it.
  Application::NotifyFocus(false);
  EXPECT_TRUE(PreferenceStore::Dirty());
  Application::NotifyPause(false);
  EXPECT_TRUE(PreferenceStore::Dirty());
  Application::NotifyPause(true);
  EXPECT_FALSE(PreferenceStore::Dirty());
}

TEST_F(ApplicationTest, VibrationIsCountedAndLoggedOnlyWhenLoggingIsOn) {
  LogCapture log;
  Handheld::Vibrate();
  engine::Log::SetEnabled(false);
  Handheld::Vibrate();
  engine::Log::SetEnabled(true);
  EXPECT_EQ(Handheld::vibrationCount(), 2);
  // Two vibrations were counted but one message was logged. Messages without a level also shows
  // that nothing else was logged.
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"Vibrate"});
}

}  // namespace
