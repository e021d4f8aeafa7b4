// plimzarnquab: starts the main scene on a window, or headless for tests and automation.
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
    return 0;
  }
  gloam::Engine engine(options);
  pzq::registerGameTypes(engine.classes());
  if (!engine.boot(pzq::gameAutoloads(), pzq::kMainScene, error)) {
    std::fprintf(stderr, "plimzarnquab: %s\n", error.c_str());
    return 1;
  }
  return engine.run();
}
