/*
 * Binds the command-line options to the fields of AppOptions, so that parsing writes straight into
 * the caller's struct and an option left out keeps its default. CLI11 holds references to those
 * fields, so the struct must outlive the parse. The validators run during the parse: an empty
 * string from one accepts the text, and any other is the error.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <string>

namespace glossmend {

namespace {

// CLI11's range checks print their bounds, and an open range ends in a 309-digit number: these
// say what is allowed in words.
CLI::Validator WholeNumberFromZero() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        long long v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars stops at the first character it cannot use, so the end test refuses "12x" and
        // "1.5". The sign test keeps out -1, which AppOptions reserves for running until the game
        // quits.
        if (ec != std::errc() || end != text.data() + text.size() || v < 0)
          return "must be a whole number, 0 or more (got " + text + ")";
        return {};
      },
      "N >= 0");
}

CLI::Validator SecondsAboveZero() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double v = 0;
        std::size_t used = 0;
        try {
          v = std::stod(text, &used);
        } catch (const std::exception&) {
          used = 0;
        }
        // The length test refuses "5s", where stod reads one character of two. Empty text passes
        // it, as used and size are both 0, but fails on v, still 0; "inf" parses and fails
        // isfinite.
        if (used != text.size() || !std::isfinite(v) || v <= 0)
          return "must be a number of seconds greater than 0, such as 0.0166 (got " + text + ")";
        return {};
      },
      "SECONDS > 0");
}

}  // namespace

void AddOptions(CLI::App& app, AppOptions& o) {
  app.add_flag("--headless", o.headless, "Run without a display");
  app.add_option("--scene-file", o.sceneFile, "Scene file to run (default: the first scene of content/build.json)");
  app.add_option("--frames", o.frames, "Number of frames to run (default: until the game quits)")
      ->check(WholeNumberFromZero());
  app.add_option("--content", o.contentDir, "Content folder (scenes, sprites, sounds, settings)");
  app.add_option("--data-dir", o.dataDir, "Folder for saved data (preference store)");
  app.add_option("--platform", o.platform, "Platform the game believes it runs on")
      ->check(CLI::IsMember({"android", "ios"}));
  app.add_option("--seed", o.seed, "Seed for random numbers");
  app.add_option("--fixed-step", o.fixedStep, "Advance time by this many seconds each frame (manual clock)")
      ->check(SecondsAboveZero());
  app.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
  app.add_option(
      "--sandbox", o.sandboxFile,
      "Sandbox settings that script the SDK stand-ins (default: settings/sandbox.json in the content folder)");
}

}  // namespace glossmend
