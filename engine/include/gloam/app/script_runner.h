#pragma once
// ScriptRunner: automation scripts, the game's debug console in a file. One command a line, run
// between frames (see README for the commands). A failed expect or a command naming a missing
// node or property prints the line number, the command and the value seen, and quits with 1.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gloam/core/math.h"
#include "gloam/core/variant.h"
#include "gloam/input/input_event.h"

namespace gloam {

class Engine;
class Node;

class ScriptRunner {
 public:
  /// A command's handler gets the words after the command name; returns false with `error`.
  using Command = std::function<bool(const std::vector<std::string>& args, std::string& error)>;

  explicit ScriptRunner(Engine& engine);

  bool loadFile(const std::string& file, std::string& error);
  /// `label` names the text in messages; `include FILE` in it is read from label's folder.
  void loadText(std::string_view text, std::string label);
  bool active() const { return !lines_.empty() && next_ < lines_.size(); }
  /// Runs commands until one waits for frames; called once before each frame.
  void runDue(double frameDelta);
  /// The game's own commands (e.g. "face PATH").
  void addCommand(std::string name, Command command);

  /// Lets expressions name a node's properties as NAME.FIELD (the game's singletons).
  void addAlias(std::string name, std::string nodePath);

  /// Evaluates Tree.paused, Tree.framesDrawn, Tree.framesPerSecond, Tree.currentScene,
  /// Console.last, Screenshot.size (of the last screenshot written, null when it failed),
  /// Wait.framesPerSecond (frames drawn a second of wall time over the last wait),
  /// NAME.FIELD of an alias or PATH:PROPERTY (with * and ** segments).
  bool evaluate(std::string_view expression, Variant& out, std::string& error);
  /// Finds a node by an absolute path whose segments may be * (any one name) or ** (any depth).
  Node* findNode(std::string_view pattern) const;

 private:
  struct ScriptLine {
    std::string text;
    int source = 0;  // index in sources_
    int number = 0;  // from 1, in its own file
    int depth = 0;   // how many includes deep
  };
  bool execute(const std::vector<std::string>& words, std::string& error);
  void spliceText(std::string_view text, std::string label, int depth);
  bool include(const std::string& name, std::string& error);
  void fail(const std::string& message);
  void registerBuiltins();
  void registerClockCommands();
  void registerInputCommands();
  void registerQueryCommands();
  void registerNodeCommands();
  void registerControlCommands();
  Node* nodeAt(const std::string& path, std::string& error) const;

  Engine& engine_;
  std::vector<ScriptLine> lines_;  // an included file's lines are spliced in after its include
  std::vector<std::string> sources_;
  std::size_t next_ = 0;
  double waitSeconds_ = 0.0;
  long waitFrames_ = 0;
  std::vector<InputEvent> pendingReleases_;  // taps, keys and clicks let go on the next frame
  Vec2 lastPointer_{0.0f};
  Vec2 lastTouch_{0.0f};
  Variant lastShotSize_;
  struct WaitStart {
    std::uint64_t frames = 0;
    std::chrono::steady_clock::time_point time;
  };
  WaitStart waitStart_;
  double lastWaitRate_ = 0.0;
  std::map<std::string, Command, std::less<>> commands_;
  std::map<std::string, std::string, std::less<>> aliases_;
};

}  // namespace gloam
