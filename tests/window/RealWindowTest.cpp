// Plays the built game in a real window under Xvfb, with the mouse driven by xdotool and the
// screen read back through Xlib: the consent form, PLAY, one stroke on level 1 that cleans the
// car, Home, the garage's quit popup (Stay, then Quit), a clean exit and the quit in the
// analytics log. Every step waits for what the player would wait for on screen, never a fixed
// time, so that it holds on a loaded machine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "XScreen.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kFrameWidth = 540;  // the game's portrait frame, which every point below is in
constexpr int kFrameHeight = 960;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool OnPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// A child process started by the test and ended by it (by its own id) if still running.
class Child {
 public:
  // `env` holds NAME=value entries that replace the inherited ones; `unset` names to drop.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::vector<std::string>& unset, const fs::path& output, int keepFd = -1) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool drop = false;
      for (const auto& u : unset) drop |= name == u;
      for (const auto& v : env) drop |= name == v.substr(0, v.find('='));
      if (!drop) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(out, 2);
      for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) ::close(fd);
      std::vector<char*> args, envp;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
      envp.push_back(nullptr);
      ::execvpe(args[0], args.data(), envp.data());
      std::_Exit(127);
    }
  }
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The exit code once the process has ended by itself within `timeout`; nothing otherwise.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (pid_ > 0) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      if (Clock::now() > end) return std::nullopt;
      std::this_thread::sleep_for(20ms);
    }
    return code_;
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    if (!WaitForExit(3000ms)) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> code_;
};

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string RunTool(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  return out;
}

using windowtest::Rgb;

// A rectangle of the game's frame, left, top, width and height in frame pixels.
struct Area {
  int x, y, w, h;
};

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      ASSERT_TRUE(OnPath(tool)) << tool << " is missing: scripts/deps installs it";
    dir_ = fs::temp_directory_path() / ("glossmend-window-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    StartDisplay();
  }
  void TearDown() override {
    game_.reset();
    screen_.Close();  // before its server goes
    xvfb_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Xvfb picks a free display itself and writes its number to the pipe once it takes clients.
  void StartDisplay() {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    xvfb_ = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                                             "0", "600x1000x24", "-nolisten", "tcp"},
                                    std::vector<std::string>{}, std::vector<std::string>{}, dir_ / "xvfb.log", fds[1]);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto end = Clock::now() + 15s;
    while (Clock::now() < end && number.find('\n') == std::string::npos) {
      if (::poll(&p, 1, 100) <= 0) continue;
      char c;
      if (::read(fds[0], &c, 1) != 1) break;
      number += c;
    }
    ::close(fds[0]);
    ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb did not start:\n" << Slurp(dir_ / "xvfb.log");
    display_ = ":" + number.substr(0, number.find('\n'));
    ASSERT_TRUE(screen_.Open(display_)) << "cannot open " << display_;
  }

  void StartGame() {
    game_ = std::make_unique<Child>(
        std::vector<std::string>{GLOSSMEND_BINARY, "--data-dir", (dir_ / "data").string(), "--content",
                                 std::string(GLOSSMEND_SOURCE_DIR) + "/content"},
        // Leaks are checked in the headless runs; here SDL loads and unloads X and D-Bus
        // libraries whose leftovers the leak checker can neither name nor tell from ours.
        std::vector<std::string>{"DISPLAY=" + display_, "ASAN_OPTIONS=" + Env("ASAN_OPTIONS") + ":detect_leaks=0"},
        // The window and the machine's own sound, as a player's run has them.
        std::vector<std::string>{"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}, dir_ / "game.log");
    ASSERT_TRUE(Until(
        "the game's window", [&] { return FindWindow(); }, 20s));
  }

  // The game's window and the place of its letterboxed frame on the screen.
  bool FindWindow() {
    const std::string id = RunTool("DISPLAY=" + display_ + " xdotool search --name '^Glossmend$' 2>/dev/null");
    if (id.empty()) return false;
    std::istringstream geometry(RunTool("DISPLAY=" + display_ + " xdotool getwindowgeometry --shell " +
                                        id.substr(0, id.find('\n')) + " 2>/dev/null"));
    int x = 0, y = 0, w = 0, h = 0;
    for (std::string line; std::getline(geometry, line);) {
      std::sscanf(line.c_str(), "X=%d", &x);
      std::sscanf(line.c_str(), "Y=%d", &y);
      std::sscanf(line.c_str(), "WIDTH=%d", &w);
      std::sscanf(line.c_str(), "HEIGHT=%d", &h);
    }
    if (w <= 0 || h <= 0) return false;
    scale_ = std::min(static_cast<double>(w) / kFrameWidth, static_cast<double>(h) / kFrameHeight);
    originX_ = x + (w - kFrameWidth * scale_) / 2;
    originY_ = y + (h - kFrameHeight * scale_) / 2;
    return true;
  }
  int ScreenX(double frameX) const { return static_cast<int>(originX_ + frameX * scale_); }
  int ScreenY(double frameY) const { return static_cast<int>(originY_ + frameY * scale_); }

  // The pixels of an area of the frame, as the screen shows them now.
  std::vector<Rgb> Grab(Area a) {
    const int x0 = ScreenX(a.x), y0 = ScreenY(a.y);
    return screen_.Grab(x0, y0, std::max(1, ScreenX(a.x + a.w) - x0), std::max(1, ScreenY(a.y + a.h) - y0));
  }
  Rgb Mean(Area a) {
    Rgb m;
    const auto px = Grab(a);
    for (const Rgb& p : px) m.r += p.r, m.g += p.g, m.b += p.b;
    const double n = px.empty() ? 1.0 : static_cast<double>(px.size());
    return {m.r / n, m.g / n, m.b / n};
  }
  // The share of an area's pixels that `is` accepts.
  double Share(Area a, const std::function<bool(const Rgb&)>& is) {
    const auto px = Grab(a);
    double n = 0;
    for (const Rgb& p : px) n += is(p) ? 1 : 0;
    return px.empty() ? 0.0 : n / static_cast<double>(px.size());
  }
  bool Green(Area a) {
    const Rgb m = Mean(a);
    return m.g > m.r + 50 && m.g > m.b + 30;
  }
  bool Blue(Area a) {
    const Rgb m = Mean(a);
    return m.b > m.r + 80 && m.b > m.g + 30;
  }
  // Shown and still: the same pixels in two reads a moment apart (tweens have ended).
  bool Settled(Area a, const std::function<bool(Area)>& looks) {
    if (!looks(a)) return false;
    const auto first = Grab(a);
    std::this_thread::sleep_for(150ms);
    const auto second = Grab(a);
    if (first.size() != second.size()) return false;
    for (size_t i = 0; i < first.size(); ++i)
      if (std::abs(first[i].r - second[i].r) + std::abs(first[i].g - second[i].g) + std::abs(first[i].b - second[i].b) >
          6)
        return false;
    return true;
  }

  // The whole frame as a PPM picture in the test's working folder, to see what went wrong.
  void SaveFrame(const std::string& name) {
    const auto px = Grab({0, 0, kFrameWidth, kFrameHeight});
    const int w = std::max(1, ScreenX(kFrameWidth) - ScreenX(0)), h = std::max(1, ScreenY(kFrameHeight) - ScreenY(0));
    if (px.size() != static_cast<size_t>(w) * h) return;
    const fs::path file = fs::current_path() / ("window-" + name + ".ppm");
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (const Rgb& p : px) out.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
    std::printf("the screen is in %s\n", file.c_str());
  }

  bool Until(const std::string& what, const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
      if (done()) return true;
      if (game_ && game_->WaitForExit(0ms)) break;
      std::this_thread::sleep_for(50ms);
    }
    if (done()) return true;
    ADD_FAILURE() << "never saw " << what << "; the game's output:\n" << Slurp(dir_ / "game.log");
    SaveFrame("failure");
    return false;
  }

  void Xdotool(const std::string& args) {
    ASSERT_EQ(std::system(("DISPLAY=" + display_ + " xdotool " + args).c_str()), 0) << "xdotool " << args;
  }
  void MoveTo(double x, double y) {
    Xdotool("mousemove " + std::to_string(ScreenX(x)) + " " + std::to_string(ScreenY(y)));
  }
  // Clicks at a frame point while `shown` still holds there, until `done`: a click that lands
  // while a fade still blocks the pointer is tried again, as a player would.
  bool ClickUntil(const std::string& what, double x, double y, const std::function<bool()>& shown,
                  const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
      if (shown()) {
        MoveTo(x, y);
        Xdotool("click 1");
      }
      const auto retry = Clock::now() + 2s;
      while (Clock::now() < retry) {
        if (done()) return true;
        if (game_->WaitForExit(0ms)) break;
        std::this_thread::sleep_for(50ms);
      }
    }
    return Until(what, done, 0ms);
  }

  int Events(const std::string& name) {
    const std::string text = Slurp(dir_ / "data" / "analytics_events.jsonl");
    const std::string key = "\"name\":\"" + name + "\"";
    int n = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++n;
    return n;
  }

  fs::path dir_;
  std::string display_;
  windowtest::XScreen screen_;
  std::unique_ptr<Child> xvfb_;
  std::unique_ptr<Child> game_;
  double scale_ = 1, originX_ = 0, originY_ = 0;
};

// Places on the game's frame, in frame pixels from its top-left corner.
constexpr Area kAgree{285, 575, 20, 40};  // the consent form's Agree, left of its label
constexpr double kAgreeX = 372, kAgreeY = 597;
constexpr Area kPlay{150, 720, 20, 30};  // the garage's PLAY, left of its label
constexpr double kPlayX = 270, kPlayY = 728;
constexpr Area kQuitIcon{408, 858, 8, 8};  // the garage's quit icon, beside its glyph
constexpr double kQuitX = 440, kQuitY = 868;
constexpr Area kStay{298, 585, 14, 25};  // the quit popup's Stay, left of its label
constexpr double kStayX = 380, kStayY = 588;
constexpr double kLeaveX = 160, kLeaveY = 588;  // its Quit
constexpr Area kHome{28, 38, 8, 8};             // the level's Home button, beside its icon
constexpr double kHomeX = 55, kHomeY = 43;
constexpr Area kTool{262, 470, 16, 30};  // the water jet where it waits below the car
constexpr Area kBody{60, 345, 420, 30};  // the car's side, above the wheels
constexpr double kStrokeY = 370;

bool CleanRed(const Rgb& p) { return p.r > 140 && p.g < 60 && p.b < 60; }  // the red saloon, no mud

TEST_F(RealWindowTest, ConsentPlayOneStrokeHomeAndTheQuitPopup) {
  const auto started = Clock::now();
  StartGame();
  if (HasFatalFailure()) return;

  // The consent form: Agree, then the garage comes (through the loading screen).
  ASSERT_TRUE(Until("the consent form", [&] { return Settled(kAgree, [&](Area a) { return Green(a); }); }));
  auto garage = [&] { return Settled(kPlay, [&](Area a) { return Green(a); }) && Blue(kQuitIcon); };
  ASSERT_TRUE(ClickUntil(
      "the garage after Agree", kAgreeX, kAgreeY, [&] { return Green(kAgree); }, garage, 30s));

  // PLAY: level 1, with its water jet in place below the muddy car.
  auto level = [&] {
    return Events("Loading_Level_No_1") == 1 && Settled(kHome, [&](Area a) { return Blue(a); }) &&
           Settled(kTool, [&](Area a) { return Blue(a); });
  };
  ASSERT_TRUE(ClickUntil(
      "level 1 after PLAY", kPlayX, kPlayY, [&] { return Green(kPlay); }, level, 30s));
  const double redBefore = Share(kBody, CleanRed);
  const auto before = Grab(kBody);
  EXPECT_LT(redBefore, 0.1) << "the car is not muddy at the start of level 1";
  if (redBefore >= 0.1) SaveFrame("level1");

  // One stroke along the car's side, pressed and moved on at once, as a person sweeps.
  MoveTo(40, kStrokeY);
  Xdotool("mousedown 1");
  for (double x = 50; x <= 500; x += 15) {
    MoveTo(x, kStrokeY);
    std::this_thread::sleep_for(25ms);
  }
  Xdotool("mouseup 1");
  ASSERT_TRUE(Until(
      "the stroke's clean paint", [&] { return Share(kBody, CleanRed) > 0.4; }, 5s))
      << "red share " << Share(kBody, CleanRed) << " (before " << redBefore << ")";
  const auto after = Grab(kBody);
  ASSERT_EQ(before.size(), after.size());
  double changed = 0;
  for (size_t i = 0; i < before.size(); ++i)
    changed +=
        std::abs(before[i].r - after[i].r) + std::abs(before[i].g - after[i].g) + std::abs(before[i].b - after[i].b) >
        60;
  EXPECT_GT(changed / static_cast<double>(before.size()), 0.4) << "the stroke changed too little of the car's side";

  // Home, back to the garage.
  const int garageStarts = Events("Game_Started_Glossmend");
  ASSERT_TRUE(ClickUntil(
      "the garage after Home", kHomeX, kHomeY, [&] { return Blue(kHome); },
      [&] { return Events("Game_Started_Glossmend") > garageStarts && garage(); }, 30s));

  // The quit popup: Stay keeps the garage, Quit ends the game.
  auto popup = [&] { return Settled(kStay, [&](Area a) { return Green(a); }); };
  ASSERT_TRUE(ClickUntil("the quit popup", kQuitX, kQuitY, garage, popup));
  ASSERT_TRUE(ClickUntil("the garage after Stay", kStayX, kStayY, popup, garage));
  EXPECT_FALSE(game_->WaitForExit(0ms)) << "Stay ended the game";
  ASSERT_TRUE(ClickUntil("the quit popup again", kQuitX, kQuitY, garage, popup));
  MoveTo(kLeaveX, kLeaveY);
  Xdotool("click 1");
  const auto code = game_->WaitForExit(15s);
  ASSERT_TRUE(code.has_value()) << "Quit did not end the game";
  EXPECT_EQ(*code, 0) << Slurp(dir_ / "game.log");
  EXPECT_EQ(Events("Game_Quit_from_Main_Menu"), 1);
  const std::string output = Slurp(dir_ / "game.log");
  EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;
  std::printf("played through in %.1f s\n", std::chrono::duration<double>(Clock::now() - started).count());
}

}  // namespace
