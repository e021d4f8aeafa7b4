/*
 * Fills EngineOptions from the command line and supplies the usage text. parseOptions walks the
 * arguments once from left to right, writing each option as it is met, so a repeated option keeps
 * its last value and a failure leaves the earlier ones set.
 */
#include <charconv>

#include "gloam/app/engine.h"

namespace gloam {

namespace {
// Succeeds only if the whole text is the number: 60fps stops at the f and is refused. By then out
// already holds 60, so callers must not use it after a false.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

bool parseOptions(int argc, const char* const* argv, EngineOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Advances i as it takes the next word, so the loop won't read that word again as an option.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.showHelp = true;
    } else if (arg == "--fixed-fps") {
      if (!value(v)) return false;
      if (!parseNumber(v, options.fixedFps) || options.fixedFps <= 0 || options.fixedFps > 1000) {
        error = "--fixed-fps needs a whole number from 1 to 1000";
        return false;
      }
    } else if (arg == "--script") {
      if (!value(v)) return false;
      options.scriptFile = std::string(v);
    } else if (arg == "--scene") {
      if (!value(v)) return false;
      options.scene = std::string(v);
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      if (!parseNumber(v, options.seed)) {
        error = "--seed needs a whole number";
        return false;
      }
      options.seedGiven = true;
    } else {
      // Unknown words aren't errors; a misspelt option ends up here too.
      options.extraArguments.emplace_back(arg);
    }
  }
  return true;
}

std::string optionsHelp(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "  --headless        no window and no sound device\n"
         "  --fixed-fps N     every frame advances exactly 1/N s, as fast as the machine allows\n"
         "  --script FILE     run an automation script between frames\n"
         "  --seed N          seed the random source\n"
         "  --scene NAME      start the scene NAME (e.g. Scenes/dev/core_timers) instead of the game\n"
         "  --help            show this text\n";
}

}  // namespace gloam
