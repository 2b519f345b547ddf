// Runs the built glossmend executable and checks its exit codes and messages.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The executable sits at the top of the build tree; this test runs from a folder below it.
fs::path Binary() {
  fs::path dir = fs::read_symlink("/proc/self/exe").parent_path();
  for (int i = 0; i < 4 && !dir.empty(); ++i, dir = dir.parent_path())
    if (fs::is_regular_file(dir / "glossmend")) return dir / "glossmend";
  return {};
}

struct Result {
  int code = -1;
  std::string err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Result RunApp(const std::vector<std::string>& args, const fs::path& dir) {
  std::string cmd = Quote(Binary().string());
  for (const auto& a : args) cmd.append(" ").append(Quote(a));
  fs::path errFile = dir / "stderr.txt";
  cmd.append(" >/dev/null 2>").append(Quote(errFile.string()));
  int status = std::system(cmd.c_str());
  Result r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  return r;
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Binary().empty()) GTEST_SKIP() << "glossmend executable not found next to the tests";
    dir_ = fs::temp_directory_path() / ("glossmend-app-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  Result Headless(const std::string& scene, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--scene-file", scene, "--frames", "3", "--fixed-step", "0.02",
                                  "--data-dir", (dir_ / "data").string(), "--content",
                                  std::string(GLOSSMEND_SOURCE_DIR) + "/content"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunApp(args, dir_);
  }
  fs::path dir_;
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
  for (const Case& c : {Case{"notjson.json", "{ nope", "not valid JSON"},
                        Case{"type.json", R"({"objects": [{"components": [{"type": "NoSuchType"}]}]})",
                             "/objects/0/components/0/type: unknown type \"NoSuchType\""}}) {
    std::string f = Write(c.name, c.json);
    Result r = Headless(f);
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_NE(r.err.find(f + ": " + c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  Result missing = Headless((dir_ / "absent.json").string());
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("absent.json: no such file"), std::string::npos) << missing.err;
}

TEST_F(AppTest, BadOptionsExitNonZero) {
  std::string f = Write("ok.json", R"({"objects": []})");
  for (std::vector<std::string> extra : {std::vector<std::string>{"--platform", "windows"},
                                         std::vector<std::string>{"--fixed-step", "-1"},
                                         std::vector<std::string>{"--no-such-option"}}) {
    EXPECT_NE(Headless(f, extra).code, 0) << extra[0];
  }
  EXPECT_EQ(RunApp({"--help"}, dir_).code, 0);
}

}  // namespace
