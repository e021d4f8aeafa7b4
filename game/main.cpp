// plimzarnquab: starts the main scene on a window, or headless for tests and automation.
// The game's own options: --skip-logo goes straight to the title screen (for timing start-up),
// --windowed starts in a window instead of full screen.
#include <cstdio>

#include "game/game_types.h"

namespace {

constexpr const char* kGameOptionsHelp =
    "  --skip-logo       start on the title screen\n"
    "  --windowed        start in a window (the full-screen setting starts off)\n";

}  // namespace

int main(int argc, char** argv) {
  gloam::EngineOptions options;
  options.windowTitle = "Plim Zarn Quab";
  std::string error;
  if (!gloam::parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s%s", error.c_str(), gloam::optionsHelp(argv[0]).c_str(), kGameOptionsHelp);
    return 2;
  }
  if (options.showHelp) {
    std::fputs(gloam::optionsHelp(argv[0]).c_str(), stdout);
    std::fputs(kGameOptionsHelp, stdout);
    return 0;
  }
  bool skipLogo = false;
  bool windowed = false;
  for (const auto& arg : options.extraArguments) {
    if (arg == "--skip-logo") {
      skipLogo = true;
    } else if (arg == "--windowed") {
      windowed = true;
    } else {
      std::fprintf(stderr, "unknown option %s\n%s%s", arg.c_str(), gloam::optionsHelp(argv[0]).c_str(),
                   kGameOptionsHelp);
      return 2;
    }
  }
  // The window opens as the full-screen setting starts, so it never flashes from one to the other.
  options.fullscreen = !windowed;
  gloam::Engine engine(options);
  pzq::registerGameTypes(engine.classes());
  if (!engine.boot(pzq::gameAutoloads(), pzq::kMainScene, error)) {
    std::fprintf(stderr, "plimzarnquab: %s\n", error.c_str());
    return 1;
  }
  pzq::applyStartSettings(engine, windowed);
  pzq::addGameCommands(engine);
  if (skipLogo) pzq::skipStartupLogo(engine);
  return engine.run();
}
