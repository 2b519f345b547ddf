// glossmend: runs the game, in a window or headless.
#include <CLI/CLI.hpp>

#include "app/AppOptions.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
  CLI::App cli{"Glossmend: a car-repair game"};
  glossmend::AppOptions options;
  glossmend::AddOptions(cli, options);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return glossmend::Run(options);
}
