// Runs the built glossmend executable and checks its exit codes and messages.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The executable sits at the top of the build tree; this test runs from a folder below it.
fs::path Binary() {
  // The link names the running test program itself, so the search does not depend on the folder
  // the test was started from.
  fs::path dir = fs::read_symlink("/proc/self/exe").parent_path();
  // Looks in the test's own folder and at most three above it: from /b/tests/app it tries
  // /b/tests/app, /b/tests, /b and /. Only a regular file matches, so a folder called glossmend is
  // passed over.
  for (int i = 0; i < 4 && !dir.empty(); ++i, dir = dir.parent_path())
    if (fs::is_regular_file(dir / "glossmend")) return dir / "glossmend";
  // An empty path means not found; SetUp turns that into a skip.
  return {};
}

struct Result {
  int code = -1;
  std::string err;
};

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so each
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// `env` goes before the program as `env` arguments (VAR=value, -u VAR).
Result RunApp(const std::vector<std::string>& args, const fs::path& dir, const std::vector<std::string>& env = {}) {
  std::string cmd;
  if (!env.empty()) {
    cmd = "env";
    for (const auto& e : env) cmd.append(" ").append(Quote(e));
    cmd.append(" ");
  }
  cmd.append(Quote(Binary().string()));
  for (const auto& a : args) cmd.append(" ").append(Quote(a));
  // Each run in the same `dir` overwrites this file, so the text is copied into the Result before
  // returning, and two runs must not overlap there.
  fs::path errFile = dir / "stderr.txt";
  cmd.append(" >/dev/null 2>").append(Quote(errFile.string()));
  int status = std::system(cmd.c_str());
  Result r;
  // std::system gives a wait status, not an exit code, so it has to be decoded. The -1 for any
  // other ending matches no code the tests expect.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  return r;
}

class AppTest : public ::testing::Test {
 protected:
  // Skipping here keeps the test body from running, so RunApp is never reached with an empty
  // program path.
  void SetUp() override {
    if (Binary().empty()) GTEST_SKIP() << "glossmend executable not found next to the tests";
  }
  // The temporary stream is closed at the end of its statement, so the text is on disk before the
  // path is handed to the app.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  Result Headless(const std::string& scene, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless",
                                  "--scene-file",
                                  scene,
                                  "--frames",
                                  "3",
                                  "--fixed-step",
                                  "0.02",
                                  "--data-dir",
                                  (dir_ / "data").string(),
                                  "--content",
                                  std::string(GLOSSMEND_SOURCE_DIR) + "/content"};
    // Extras come last, so an option given again, such as --frames, follows its default on the
    // command line.
    args.insert(args.end(), extra.begin(), extra.end());
    return RunApp(args, dir_);
  }
  engine::test::TempFolder folder_{"app"};
  // Initialised from `folder_`, so it must stay declared after it.
  fs::path dir_ = folder_.path();
};

TEST_F(AppTest, RunsAGoodSceneAndExitsZero) {
  std::string f = Write("ok.json", R"({"objects": [{"name": "Thing", "children": [{"name": "Part"}]}]})");
  Result r = Headless(f, {"--seed", "7", "--platform", "ios"});
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(AppTest, BadSceneFilesExitNonZeroWithOneMessage) {
  struct Case {
    const char* name;
    const char* json;
    const char* message;
  };
  // 1e400 is well-formed JSON but beyond a double, whose largest value is about 1.8e308. In
  // layer.json, 23 characters come before the number, hence column 24.
  for (const Case& c : {Case{"notjson.json", "{ nope", "not valid JSON"},
                        Case{"type.json", R"({"objects": [{"components": [{"type": "NoSuchType"}]}]})",
                             "/objects/0/components/0/type: unknown type \"NoSuchType\""},
                        Case{"huge.json", "1e400", "not valid JSON: number out of range at line 1, column 1"},
                        Case{"layer.json", "{\"objects\": [{\"layer\": 1e400}]}",
                             "not valid JSON: number out of range at line 1, column 24"}}) {
    std::string f = Write(c.name, c.json);
    Result r = Headless(f);
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_NE(r.err.find(f + ": " + c.message), std::string::npos) << r.err;
    // Exactly one newline: a second message, or one without its line end, fails.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  Result missing = Headless((dir_ / "absent.json").string());
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("absent.json: no such file"), std::string::npos) << missing.err;
}

TEST_F(AppTest, BadOptionsExitNonZeroSayingWhatIsAllowed) {
  std::string f = Write("ok.json", R"({"objects": []})");
  struct Case {
    std::vector<std::string> extra;
    const char* message;
  };
  const Case cases[] = {
      {{"--platform", "windows"}, "--platform"},
      {{"--fixed-step", "-1"}, "--fixed-step: must be a number of seconds greater than 0"},
      {{"--fixed-step", "0"}, "--fixed-step: must be a number of seconds greater than 0"},
      {{"--fixed-step", "soon"}, "--fixed-step: must be a number of seconds greater than 0"},
      {{"--frames", "-1"}, "--frames: must be a whole number, 0 or more (got -1)"},
      {{"--frames", "2.5"}, "--frames: must be a whole number, 0 or more"},
      {{"--no-such-option"}, "--no-such-option"},
  };
  for (const Case& c : cases) {
    // Every case needs at least one entry in `extra`; the value after it is optional, as
    // --no-such-option shows.
    SCOPED_TRACE(c.extra[0] + " " + (c.extra.size() > 1 ? c.extra[1] : ""));
    Result r = Headless(f, c.extra);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Measures the first line only. With no newline, find gives npos and substr takes the whole
    // text.
    for (const std::string& line : {r.err.substr(0, r.err.find('\n'))}) EXPECT_LT(line.size(), 120u) << line;
  }
  EXPECT_EQ(RunApp({"--help"}, dir_).code, 0);
}

TEST_F(AppTest, WithoutADisplayTheWindowModeStopsAtOnceWithOneLine) {
  const std::string content = std::string(GLOSSMEND_SOURCE_DIR) + "/content";
  // No display at all, and a display named that does not answer: never an invisible window.
  // (SDL's own D-Bus probe leaks a little on the way out; that is not the app's to find.)
  for (const std::vector<std::string>& env :
       {std::vector<std::string>{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"},
        std::vector<std::string>{"-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", "DISPLAY=:987",
                                 "ASAN_OPTIONS=detect_leaks=0"}}) {
    // Both environments drop SDL_VIDEODRIVER, since a dummy driver set by the caller would let a
    // window open with no display.
    SCOPED_TRACE(env.back());
    Result r = RunApp({"--content", content, "--data-dir", (dir_ / "data").string()}, dir_, env);
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(r.err.rfind("glossmend: no display found", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("run with --headless to play without one"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.sqlite")) << "stopped before the game started";
  }
}

TEST_F(AppTest, TheSandboxFileIsReadBeforeTheFirstSceneAndABadOneStopsTheApp) {
  std::string scene = Write("ok.json", R"({"objects": []})");
  std::string good = Write("sandbox.json", R"({"admob": {"banner": {"fill": true}}})");
  EXPECT_EQ(Headless(scene, {"--sandbox", good}).code, 0);
  struct Case {
    const char* name;
    const char* text;  // nullptr: no such file
  };
  for (const Case& c : {Case{"absent.json", nullptr}, Case{"broken.json", "{ nope"}, Case{"list.json", "[1]"}}) {
    SCOPED_TRACE(c.name);
    // For the absent case only the path is built and nothing is written. The list.json text is
    // valid JSON, but an array where the good file has an object.
    std::string file = c.text ? Write(c.name, c.text) : (dir_ / c.name).string();
    Result r = Headless(scene, {"--sandbox", file});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
  }
}

// SIGTERM and SIGINT end a run as a quit does, headless and in a window alike: the process ends
// by itself with the shell's code for the signal, and the store is closed (SQLite removes its
// write-ahead log only when the last connection closes cleanly).
TEST_F(AppTest, StopSignalsEndTheRunCleanlyWithTheStoreClosed) {
  struct Case {
    const char* name;
    bool headless;
    int signal;
  };
  const Case cases[] = {{"headless, SIGTERM", true, SIGTERM},
                        {"headless, SIGINT", true, SIGINT},
                        {"window, SIGTERM", false, SIGTERM},
                        {"window, SIGINT", false, SIGINT}};
  const std::string scene = Write("ok.json", R"({"objects": [{"name": "Thing"}]})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A data folder for each case, so a log file left by one cannot pass for the next one's.
    const fs::path data = dir_ / c.name;
    std::vector<std::string> args{Binary().string(),
                                  "--scene-file",
                                  scene,
                                  "--data-dir",
                                  data.string(),
                                  "--content",
                                  std::string(GLOSSMEND_SOURCE_DIR) + "/content"};
    // A store from an earlier run: the next one's reading it makes its write-ahead log.
    std::vector<std::string> earlier(args.begin() + 1, args.end());
    earlier.insert(earlier.end(), {"--headless", "--frames", "1"});
    ASSERT_EQ(RunApp(earlier, dir_).code, 0);
    ASSERT_TRUE(fs::exists(data / "prefs.sqlite"));
    if (c.headless) args.push_back("--headless");
    std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    // The caller's own SDL_ variables are left out, so the dummy drivers above are the only SDL
    // settings the child sees.
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
    // These pointers lead into the strings of `args` and `env`, so neither vector may change from
    // here until execve.
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    for (std::string& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const std::string out = (dir_ / "signal-output.txt").string();
    // Forked directly rather than through RunApp, which waits for the end and gives no process id
    // to signal.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (!std::freopen(out.c_str(), "a", stdout) || !std::freopen(out.c_str(), "a", stderr)) _exit(126);
      execve(argv[0], argv.data(), envp.data());
      // _exit skips the exit handlers and buffers copied from the test process.
      _exit(127);
    }
    // Running once its store is open and read.
    const fs::path wal = data / "prefs.sqlite-wal";
    // Polls every 10 ms, for about ten seconds at most.
    for (int i = 0; i < 1000 && !fs::exists(wal); ++i) usleep(10000);
    ASSERT_TRUE(fs::exists(wal));
    usleep(200000);  // a few frames in
    kill(pid, c.signal);
    int status = 0;
    pid_t done = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, which keeps the loop going.
    for (int i = 0; i < 1000 && (done = waitpid(pid, &status, WNOHANG)) == 0; ++i) usleep(10000);
    if (done == 0) {
      kill(pid, SIGKILL);
      // Collects the killed child, so no zombie stays behind.
      waitpid(pid, &status, 0);
      FAIL() << "still running ten seconds after the signal";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the run";
    // 143 for SIGTERM (15) and 130 for SIGINT (2).
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    EXPECT_FALSE(fs::exists(wal)) << "the store was not closed";
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));
  }
}

}  // namespace
