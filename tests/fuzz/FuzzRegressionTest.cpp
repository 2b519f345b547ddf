// Every input a fuzzing run saved after a crash (fuzz/regressions/<target>/), and the seeds, go
// through the same code as the fuzz targets on every test run: a fixed crash stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fuzz/PrefsJsonInput.h"
#include "fuzz/SceneInput.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const std::vector<std::string>& folders) {
  std::vector<fs::path> files;
  for (const std::string& f : folders) {
    const fs::path dir = fs::path(GLOSSMEND_SOURCE_DIR) / f;
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(FuzzRegressionTest, SavedInputsOfTheStoredValueReadersRunClean) {
  const auto files = FilesIn({"fuzz/regressions/prefs_json", "fuzz/seeds/prefs_json"});
  ASSERT_FALSE(files.empty());
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    glossmend::fuzz::PrefsJsonInput(Read(f));
  }
}

class SceneFuzzRegressionTest : public engine::test::EngineTest {};

TEST_F(SceneFuzzRegressionTest, SavedInputsOfTheSceneLoaderRunClean) {
  SetRethrowFaults(false);
  const auto files = FilesIn({"fuzz/regressions/scene_loader", "content/scenes"});
  ASSERT_FALSE(files.empty());
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    glossmend::fuzz::SceneInput(engine(), Read(f));
  }
}

}  // namespace
