#pragma once
// Engine: owns the class registry, the scene library, the input map, the tree and the backend,
// and runs the main loop. The game's main() configures it and calls run().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gloam/core/class_registry.h"
#include "gloam/input/input.h"
#include "gloam/input/input_map.h"
#include "gloam/platform/backend.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

class ScriptRunner;

struct EngineOptions {
  bool headless = false;
  int fixedFps = 0;        ///< >0: every frame advances exactly 1/N s, as fast as possible
  std::string scriptFile;  ///< automation script run between frames
  std::string scene;       ///< a scene to start instead of the main scene (development)
  std::uint64_t seed = 0;
  bool seedGiven = false;
  bool showHelp = false;
  std::string windowTitle = "Gloam";
  bool fullscreen = false;                  ///< the window opens in exclusive full screen
  std::vector<std::string> extraArguments;  ///< options the engine does not know, for the game
};

/// Parses the engine's command-line options; false with `error` for a malformed one.
bool parseOptions(int argc, const char* const* argv, EngineOptions& options, std::string& error);
std::string optionsHelp(const std::string& program);

/// A singleton node added under the root before the main scene, alive for the whole run.
struct Autoload {
  std::string name;
  std::string className;
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();

  const EngineOptions& options() const { return options_; }
  ClassRegistry& classes() { return classes_; }
  SceneLibrary& scenes() { return *scenes_; }
  InputMap& inputMap() { return inputMap_; }
  Input& input() { return *input_; }
  SceneTree& tree() { return *tree_; }
  ScriptRunner& scripts() { return *scripts_; }
  Backend& backend() { return *backend_; }

  /// Replaces the backend chosen from the options (tests, the SDL backend).
  void setBackend(std::unique_ptr<Backend> backend);

  /// Loads the input map, adds the autoloads and the main scene; false with `error`.
  bool boot(const std::vector<Autoload>& autoloads, const std::string& mainScene, std::string& error);
  /// Runs frames until quit, then ends the process with the exit code at once (no tear-down);
  /// builds with the leak checker return the code instead, for a full tear-down.
  int run();
  /// One frame of the main loop (poll, script, tree iteration, present); false once quitting.
  bool step();

 private:
  double frameDelta();

  EngineOptions options_;
  ClassRegistry classes_;
  InputMap inputMap_;
  std::unique_ptr<SceneLibrary> scenes_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<SceneTree> tree_;
  std::unique_ptr<ScriptRunner> scripts_;
  std::unique_ptr<Backend> backend_;
  double lastTime_ = -1.0;
  MouseMode appliedMouseMode_ = MouseMode::Visible;
};

}  // namespace gloam
