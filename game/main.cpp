// plimzarnquab: starts the main scene on a window, or headless for tests and automation.
// The game's own option: --skip-logo goes straight to the title screen (for timing start-up).
#include <cstdio>

#include "game/game_types.h"

int main(int argc, char** argv) {
  gloam::EngineOptions options;
  options.windowTitle = "Plim Zarn Quab";
  std::string error;
  if (!gloam::parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), gloam::optionsHelp(argv[0]).c_str());
    return 2;
  }
  if (options.showHelp) {
    std::fputs(gloam::optionsHelp(argv[0]).c_str(), stdout);
    std::fputs("  --skip-logo        start on the title screen\n", stdout);
    return 0;
  }
  bool skipLogo = false;
  for (const auto& arg : options.extraArguments) {
    if (arg != "--skip-logo") {
      std::fprintf(stderr, "unknown option %s\n%s", arg.c_str(), gloam::optionsHelp(argv[0]).c_str());
      return 2;
    }
    skipLogo = true;
  }
  gloam::Engine engine(options);
  pzq::registerGameTypes(engine.classes());
  if (!engine.boot(pzq::gameAutoloads(), pzq::kMainScene, error)) {
    std::fprintf(stderr, "plimzarnquab: %s\n", error.c_str());
    return 1;
  }
  pzq::addGameCommands(engine);
  if (skipLogo) pzq::skipStartupLogo(engine);
  return engine.run();
}
