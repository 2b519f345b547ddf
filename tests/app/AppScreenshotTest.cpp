// Runs the built glossmend executable on a fixture scene and checks its screenshot.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Math.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;

// Looks for the program in the test executable's own folder and then in up to three folders above
// it, so the working directory does not matter. From /b/x/tests/app it tries that folder,
// /b/x/tests, /b/x and /b. An empty path means it was not found.
fs::path Binary() {
  fs::path dir = fs::read_symlink("/proc/self/exe").parent_path();
  for (int i = 0; i < 4 && !dir.empty(); ++i, dir = dir.parent_path())
    if (fs::is_regular_file(dir / "glossmend")) return dir / "glossmend";
  return {};
}

std::string Fixture(const std::string& name) {
  return std::string(GLOSSMEND_SOURCE_DIR) + "/tests/app/fixtures/" + name;
}

class AppScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Binary().empty()) GTEST_SKIP() << "glossmend executable not found next to the tests";
  }
  // Runs the program through the shell and returns its exit code, or -1 when the shell did not
  // exit normally. Paths inside args must already be quoted by the caller. Standard error is
  // overwritten by each run, so Err() reports the latest one.
  int Run(const std::string& args) {
    std::string cmd = fmt::format("'{}' {} --data-dir '{}' >/dev/null 2>'{}'", Binary().string(), args,
                                  (dir_ / "data").string(), (dir_ / "err.txt").string());
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() const {
    std::ifstream in(dir_ / "err.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Pixel (x, y) of a PNG, y counted from the bottom like the screen.
  static Color32 PixelOf(SDL_Surface* s, int x, int y) {
    // Image rows are stored from the top, so y is flipped: in a picture 960 high, y = 520 is row
    // 439. Rows are stepped by pitch, which may be larger than width times 4.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  void ExpectFixturePicture(const fs::path& png) {
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // PixelOf reads four bytes per pixel in the order red, green, blue, alpha. RGBA32 guarantees
    // that order on either endianness, whatever format the PNG loaded as.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // The sample points below are absolute, so they hold for this size only. The centre is (270,
    // 480); the sprite at (-2, 3) lands at 270 - 200 = 70 and 480 + 300 = 780. Samples lie well
    // inside their areas, away from edges.
    ASSERT_EQ(s->w, 540);
    ASSERT_EQ(s->h, 960);
    // 100 pixels per unit; the 4 × 4 quadrant image scaled 25 times spans 220..320 × 430..530.
    EXPECT_EQ(PixelOf(s, 230, 520), (Color32{255, 0, 0, 255})) << "top-left red";
    EXPECT_EQ(PixelOf(s, 310, 520), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(PixelOf(s, 230, 440), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(PixelOf(s, 310, 440), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(PixelOf(s, 5, 5), (Color32{10, 20, 30, 255})) << "camera background";
    // A second sprite tinted black at (-2, 3): 40 × 40 pixels around (70, 780).
    EXPECT_EQ(PixelOf(s, 70, 780), (Color32{0, 0, 0, 255}));
    SDL_FreeSurface(s);
  }
  engine::test::TempFolder folder_{"shot"};
  // Initialised from folder_, so it must stay declared after it.
  fs::path dir_ = folder_.path();
};

TEST_F(AppScreenshotTest, HeadlessRunWritesTheLastFrame) {
  fs::path png = dir_ / "shot.png";
  ASSERT_EQ(Run("--headless --frames 3 --fixed-step 0.02 --scene-file '" + Fixture("render_scene.json") +
                "' --screenshot '" + png.string() + "'"),
            0)
      << Err();
  ExpectFixturePicture(png);
}

// Leaves out --headless but expects the same picture, which ties both output paths to one set of
// pixels.
TEST_F(AppScreenshotTest, WindowRunOnTheDummyDisplayWritesTheSameFrame) {
  fs::path png = dir_ / "window.png";
  ASSERT_EQ(Run("--frames 2 --fixed-step 0.02 --scene-file '" + Fixture("render_scene.json") + "' --screenshot '" +
                png.string() + "'"),
            0)
      << Err();
  ExpectFixturePicture(png);
}

TEST_F(AppScreenshotTest, BadImageAssetsFailTheSceneLoadNamingTheAsset) {
  EXPECT_EQ(Run("--headless --frames 1 --scene-file '" + Fixture("render_missing_sprite.json") + "'"), 1);
  // Must be checked before the second run, which replaces the error text.
  EXPECT_NE(Err().find("sprites/fixtures/render_gone.png"), std::string::npos) << Err();
  EXPECT_EQ(Run("--headless --frames 1 --scene-file '" + Fixture("render_broken_sprite.json") + "'"), 1);
  EXPECT_NE(Err().find("sprites/fixtures/render_not_an_image.png: cannot decode image"), std::string::npos) << Err();
}

// Expects exit code 3, distinct from the 1 of a failed scene load, so a caller can tell that only
// the picture could not be written.
TEST_F(AppScreenshotTest, UnwritableScreenshotIsAFailedRun) {
  EXPECT_EQ(Run("--headless --frames 1 --scene-file '" + Fixture("render_scene.json") + "' --screenshot '" +
                (dir_ / "no/such/dir/x.png").string() + "'"),
            3);
  EXPECT_NE(Err().find("cannot write the screenshot"), std::string::npos) << Err();
}

}  // namespace
