// glossmend: runs the game, in a window or headless.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/AppOptions.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
  CLI::App cli{"Glossmend: a car-repair game"};
  glossmend::AppOptions options;
  glossmend::AddOptions(cli, options);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help lands here too: CLI11 throws for it, and exit prints the help text and returns 0; for
    // a real error it prints the message and returns a nonzero code.
    return cli.exit(e);
  }
  try {
    return glossmend::Run(options);
  } catch (const std::exception& e) {
    std::cerr << "glossmend: " << e.what() << "\n";
    return glossmend::kExitSceneError;
  }
}
