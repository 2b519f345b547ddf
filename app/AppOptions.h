#pragma once
// Command-line options of the glossmend executable; new options go into AddOptions.
#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace glossmend {

struct AppOptions {
  bool headless = false;
  std::string sceneFile;             // empty: the first scene of the build list
  int64_t frames = -1;               // frames to run; -1: until the game quits
  std::string contentDir;            // empty: the engine's default
  std::string dataDir;               // empty: the per-user data folder
  std::string platform = "android";  // "android" or "ios"
  std::optional<uint64_t> seed;      // seeds Random for repeatable runs
  double fixedStep = 0.0;            // > 0: a manual clock advanced by this many seconds per frame
  std::string screenshot;            // non-empty: write the last frame to this PNG file
  std::string sandboxFile;           // empty: the content folder's settings/sandbox.json, if any
};

void AddOptions(CLI::App& app, AppOptions& options);

}  // namespace glossmend
