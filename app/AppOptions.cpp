#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

namespace glossmend {

void AddOptions(CLI::App& app, AppOptions& o) {
  app.add_flag("--headless", o.headless, "Run without a display");
  app.add_option("--scene-file", o.sceneFile, "Scene file to run (default: the first scene of content/build.json)");
  app.add_option("--frames", o.frames, "Number of frames to run (default: until the game quits)")->check(CLI::NonNegativeNumber);
  app.add_option("--content", o.contentDir, "Content folder (scenes, sprites, sounds, settings)");
  app.add_option("--data-dir", o.dataDir, "Folder for saved data (preference store)");
  app.add_option("--platform", o.platform, "Platform the game believes it runs on")
      ->check(CLI::IsMember({"android", "ios"}));
  app.add_option("--seed", o.seed, "Seed for random numbers");
  app.add_option("--fixed-step", o.fixedStep, "Advance time by this many seconds each frame (manual clock)")
      ->check(CLI::PositiveNumber);
  app.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
}

}  // namespace glossmend
