/*
 * Runs an automation script against a live engine, one burst of lines per frame. loadFile or
 * loadText splits the text into numbered lines in lines_, with next_ marking the line to run next.
 * Engine::step calls runDue before the tree's iteration, and runDue runs lines until one sets a
 * wait, asks to quit or fails. Each line goes through splitWords and execute to a handler in
 * commands_, which gets the words after the command's name and an error text to fill. A handler
 * that returns false leads to fail, which asks the tree to quit with code 1.
 */
#include "gloam/app/script_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>

#include "gloam/app/engine.h"
#include "gloam/core/files.h"
#include "gloam/core/text_form.h"
#include "gloam/input/input_event.h"

namespace gloam {
namespace {

/// Splits a command line into words; quoted texts and bracketed or parenthesised values stay whole.
std::vector<std::string> splitWords(std::string_view line) {
  // Quotes and backslashes stay in the word, so parseValue sees the value as it was written. The
  // line set /A position (1, 2, 3) gives four words, the last being (1, 2, 3) with its spaces.
  std::vector<std::string> words;
  std::string word;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      word.push_back(c);
      if (c == '\\' && i + 1 < line.size())
        word.push_back(line[++i]);
      else if (c == '"')
        quoted = false;
      continue;
    }
    // Brackets are counted only outside quotes, and a stray closing one is ignored so that depth
    // can't go below 0. A quote or bracket left open takes in the rest of the line.
    if (c == '"') quoted = true;
    if (c == '[' || c == '(') ++depth;
    if ((c == ']' || c == ')') && depth > 0) --depth;
    if ((c == ' ' || c == '\t') && depth == 0) {
      // Runs of blanks add no empty words; callers rely on this when they look at
      // words.front().front().
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
      continue;
    }
    word.push_back(c);
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

/// A value written in a script: the text form, or a bare word as text.
Variant parseValue(const std::string& word) {
  // Nothing is refused here: whatever the text form can't read becomes a String, so callers that
  // need a number must test the type themselves.
  ParseResult r = text_form::parse(word);
  return r.ok() ? r.value : Variant(word);
}

// Every number a script gives is checked against the range its command can use, so no
// conversion ever sees a value it cannot hold.
constexpr double kLargestCoordinate = 1e6;
// The usage texts of wait and frames spell out these limits and must change with them.
constexpr double kLongestWait = 3600.0;       // seconds of game time
constexpr std::int64_t kMostFrames = 216000;  // an hour at 60 frames a second
constexpr std::uintmax_t kLargestScript = 1 << 20;
constexpr int kDeepestInclude = 8;

// Leaves out untouched when it returns false. The default range suits coordinates; commands with a
// narrower one, such as strength from 0 to 1, pass their own.
bool parseFloat(const std::string& word, double& out, double lowest = -kLargestCoordinate,
                double highest = kLargestCoordinate) {
  Variant v = parseValue(word);
  if (!v.isNumber()) return false;
  const double value = v.asFloat();
  // NaN would pass both range tests, as every ordering comparison with it is false, so isfinite
  // has to stand beside them.
  if (!std::isfinite(value) || value < lowest || value > highest) return false;
  out = value;
  return true;
}

bool parseWhole(const std::string& word, std::int64_t& out, std::int64_t lowest, std::int64_t highest) {
  Variant v = parseValue(word);
  if (v.type() != Variant::Type::Int || v.asInt() < lowest || v.asInt() > highest) return false;
  out = v.asInt();
  return true;
}

std::string show(const Variant& v) {
  if (v.type() == Variant::Type::Reference) {
    auto* node = dynamic_cast<Node*>(v.asObject());
    return node ? node->path() : "null";
  }
  return text_form::write(v);
}

// Equality with room for rounding. The tolerance for numbers scales with b, the expected value: at
// 2000 it is 0.2, and below 1 it stays at 0.0001. Lists must have equal lengths and are compared
// item by item, so the tolerance reaches numbers nested in them.
bool sameValue(const Variant& a, const Variant& b) {
  if (a.isNumber() && b.isNumber())
    return std::abs(a.asFloat() - b.asFloat()) <= 1e-4 * std::max(1.0, std::abs(b.asFloat()));
  if (a.type() == Variant::Type::Vector3 && b.type() == Variant::Type::Vector3)
    return glm::length(a.asVec3() - b.asVec3()) <= 1e-3f;
  if (a.type() == Variant::Type::List && b.type() == Variant::Type::List) {
    const auto& x = a.asArray();
    const auto& y = b.asArray();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (!sameValue(x[i], y[i])) return false;
    return true;
  }
  return a == b;
}

// A false result has two meanings: with error empty the comparison is simply untrue, with error
// set the operator was misused. The expect command tells them apart this way, so error must come
// in empty.
bool compare(const Variant& seen, const std::string& op, const Variant& want, std::string& error) {
  if (op == "==") return sameValue(seen, want);
  if (op == "!=") return !sameValue(seen, want);
  if (op == "contains") {
    if (seen.type() == Variant::Type::String) return seen.asString().find(want.asString()) != std::string::npos;
    for (const auto& item : seen.asArray())
      if (sameValue(item, want)) return true;
    return false;
  }
  if (!seen.isNumber() || !want.isNumber()) {
    error = "'" + op + "' compares numbers";
    return false;
  }
  double a = seen.asFloat(), b = want.asFloat();
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  error = "unknown comparison '" + op + "'";
  return false;
}

void collectMatches(Node& node, const std::vector<std::string>& parts, std::size_t index, std::vector<Node*>& out,
                    bool firstOnly) {
  // With firstOnly the first hit ends the search, which keeps a ** pattern from visiting the rest
  // of a large tree.
  if (firstOnly && !out.empty()) return;
  if (index == parts.size()) {
    out.push_back(&node);
    return;
  }
  const std::string& part = parts[index];
  if (part == "**") {
    collectMatches(node, parts, index + 1, out, firstOnly);  // zero levels
    for (std::size_t i = 0; i < node.childCount(); ++i) collectMatches(*node.child(i), parts, index, out, firstOnly);
    return;
  }
  if (part == "..") {
    if (node.parent()) collectMatches(*node.parent(), parts, index + 1, out, firstOnly);
    return;
  }
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    Node& c = *node.child(i);
    if (part == "*" || c.name() == part) collectMatches(c, parts, index + 1, out, firstOnly);
  }
}

void printTree(Console& console, const Node& node, int depth) {
  std::string line(static_cast<std::size_t>(depth) * 2, ' ');
  line += node.name() + " (" + node.classInfo().name() + ")";
  console.line(line);
  for (const auto& c : node.children()) printTree(console, *c, depth + 1);
}

// Checks a minimum only: surplus words are ignored by commands that rely on it alone.
bool need(const std::vector<std::string>& args, std::size_t count, std::string& error, const char* usage) {
  if (args.size() >= count) return true;
  error = std::string("usage: ") + usage;
  return false;
}

bool knownAction(const InputMap& map, const std::string& name, std::string& error) {
  if (map.hasAction(name)) return true;
  error = "unknown action '" + name + "'";
  return false;
}

// The width and height in a PNG file's header (big-endian, right after the signature and the
// IHDR chunk's length and type).
std::optional<Vec2> pngSize(const std::string& file) {
  std::optional<std::string> bytes = files::readText(file);
  // The header up to the end of the height takes 24 bytes, so this test also keeps word(20) inside
  // the text.
  if (!bytes || bytes->size() < 24 || bytes->compare(1, 3, "PNG") != 0) return std::nullopt;
  auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    // The cast keeps bytes from 128 up from turning negative where char is signed. The bytes 0, 0,
    // 5, 0 build up as 0, 0, 5 and then 5 * 256 = 1280.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>((*bytes)[at + i]);
    return static_cast<float>(value);
  };
  return Vec2(word(16), word(20));
}

const std::vector<std::string> kPadAxes = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine) : engine_(engine) { registerBuiltins(); }

namespace {

// Reads a script file whole, or says why not (in the words a failed start prints).
std::optional<std::string> readScript(const std::string& file, std::string& why) {
  std::error_code ec;
  const bool regular = std::filesystem::is_regular_file(file, ec);
  // Only a plain file is measured, and it is read only if its size is known and within the limit,
  // so a folder or a huge file is never loaded.
  const std::uintmax_t size = regular ? std::filesystem::file_size(file, ec) : 0;
  std::optional<std::string> text = regular && !ec && size <= kLargestScript ? files::readText(file) : std::nullopt;
  if (!text)
    why = !std::filesystem::exists(file, ec) ? "no such file"
          : !regular                         ? "not a plain file"
          : size > kLargestScript            ? "over 1 MB"
                                             : "unreadable";
  return text;
}

}  // namespace

// A file that can't be read leaves any script already loaded in place, as loadText runs after the
// read.
bool ScriptRunner::loadFile(const std::string& file, std::string& error) {
  std::string why;
  std::optional<std::string> text = readScript(file, why);
  if (!text) {
    error = file + ":0: cannot read the script (" + why + ")";
    return false;
  }
  loadText(*text, file);
  // Applies the same test as runDue for blank lines and # comments, so a script passes only if
  // runDue would find something to execute.
  const bool hasCommand = std::any_of(lines_.begin(), lines_.end(), [](const ScriptLine& line) {
    auto words = splitWords(line.text);
    return !words.empty() && words.front().front() != '#';
  });
  if (!hasCommand) {
    error = file + ":1: the script holds no command";
    lines_.clear();
    return false;
  }
  return true;
}

void ScriptRunner::loadText(std::string_view text, std::string label) {
  lines_.clear();
  sources_.clear();
  next_ = 0;
  spliceText(text, std::move(label), 0);
}

void ScriptRunner::spliceText(std::string_view text, std::string label, int depth) {
  const auto source = static_cast<int>(sources_.size());
  sources_.push_back(std::move(label));
  std::vector<ScriptLine> lines;
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(in, line);) lines.push_back({line, source, ++number, depth});
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(next_), lines.begin(), lines.end());
}

bool ScriptRunner::include(const std::string& name, std::string& error) {
  // Valid only while a command runs, because runDue has then moved next_ past the current line.
  // The insert in spliceText invalidates this reference, so it must not be used after that call.
  const ScriptLine& here = lines_[next_ - 1];
  // Lines of the first script have depth 0 and those at depth 8 may not include, which allows
  // eight levels and stops a script that includes itself. The assignment binds tighter than the
  // comma, so this return sets error and yields false; the same form recurs below.
  if (here.depth >= kDeepestInclude)
    return error = "includes nest deeper than 8 (does a script include itself?)", false;
  const std::filesystem::path from = sources_[static_cast<std::size_t>(here.source)];
  // Relative to the including file's folder: scripts/a/main.txt including ../b.txt reads
  // scripts/b.txt. An absolute name replaces the folder altogether.
  const std::string file = (from.parent_path() / name).lexically_normal().string();
  std::string why;
  std::optional<std::string> text = readScript(file, why);
  if (!text) return error = "cannot read " + file + " (" + why + ")", false;
  spliceText(*text, file, here.depth + 1);
  return true;
}

void ScriptRunner::addCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

void ScriptRunner::addAlias(std::string name, std::string nodePath) { aliases_[std::move(name)] = std::move(nodePath); }

// Reports against lines_[next_ - 1], the line being run, so it must be called before next_ moves
// again.
void ScriptRunner::fail(const std::string& message) {
  const ScriptLine& at = lines_[next_ - 1];
  std::string text = sources_[static_cast<std::size_t>(at.source)] + ":" + std::to_string(at.number) + ": " + message;
  std::fprintf(stderr, "%s\n", text.c_str());
  engine_.tree().console().record(text);
  engine_.tree().quit(1);
  next_ = lines_.size();
}

void ScriptRunner::runDue(double frameDelta) {
  SceneTree& tree = engine_.tree();
  // Releases queued by tap, key and click in the previous call go out first, so the tree runs one
  // iteration with the input held.
  for (auto& release : pendingReleases_) tree.dispatchInput(std::move(release));
  pendingReleases_.clear();
  // The command frames 3 sets the counter in one call; the next two count down to 2 and 1 and
  // return, and the third reaches 0 and goes on in the same frame.
  if (waitFrames_ > 0 && --waitFrames_ > 0) return;
  if (waitSeconds_ > 0.0) {
    waitSeconds_ -= frameDelta;
    // The small margin absorbs rounding: a wait of 0.05 s at steps of 1/60 s ends on the third
    // step even if a tiny rest remains.
    if (waitSeconds_ > 1e-9) return;
    waitSeconds_ = 0.0;
    // The rate is measured against the real clock, not game time: 120 frames drawn in 2 real
    // seconds give 60.
    const auto drawn = static_cast<double>(tree.framesDrawn() - waitStart_.frames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - waitStart_.time).count();
    lastWaitRate_ = seconds > 0.0 ? drawn / seconds : 0.0;
  }
  while (next_ < lines_.size() && !tree.quitRequested() && waitFrames_ == 0 && waitSeconds_ == 0.0) {
    // Copied, because an include inserts into lines_ and may move the texts while this one is
    // still needed for the message.
    std::string line = lines_[next_++].text;
    auto words = splitWords(line);
    if (words.empty() || words.front().front() == '#') continue;
    std::string error;
    if (!execute(words, error)) fail(line + ": " + error);
  }
  // The wait tests let a closing tap or frames run its course first, and the quit test keeps an
  // exit code already set by quit or fail. With no script loaded lines_ is empty and the game goes
  // on.
  if (next_ >= lines_.size() && !lines_.empty() && waitFrames_ == 0 && waitSeconds_ == 0.0 && !tree.quitRequested())
    tree.quit(0);  // a script that runs out ends the game
}

bool ScriptRunner::execute(const std::vector<std::string>& words, std::string& error) {
  auto it = commands_.find(words.front());
  if (it == commands_.end()) {
    error = "unknown command";
    return false;
  }
  return it->second(std::vector<std::string>(words.begin() + 1, words.end()), error);
}

// Gives the first match in depth-first order, or null. A relative pattern gets the root's name in
// front, so with a root called Main both A/B and /Main/A/B end up as A, B below the root. An
// absolute pattern must begin with the root's literal name; a wildcard there finds nothing.
Node* ScriptRunner::findNode(std::string_view pattern) const {
  NodePath path(pattern);
  std::vector<std::string> parts = path.names();
  Node& root = engine_.tree().root();
  if (!path.isAbsolute()) parts.insert(parts.begin(), root.name());
  if (parts.empty() || parts.front() != root.name()) return nullptr;
  parts.erase(parts.begin());
  std::vector<Node*> found;
  collectMatches(root, parts, 0, found, true);
  return found.empty() ? nullptr : found.front();
}

// Fixed names are tried first, so an alias can't hide them. Next, the part before the first dot is
// looked up as an alias: with Hero standing for /Main/Hero, Hero.health reads health on that node.
// Anything else is split at its last colon into path and property.
bool ScriptRunner::evaluate(std::string_view expression, Variant& out, std::string& error) {
  SceneTree& tree = engine_.tree();
  if (expression == "Tree.paused") return out = tree.paused(), true;
  if (expression == "Tree.framesDrawn") return out = static_cast<std::int64_t>(tree.framesDrawn()), true;
  if (expression == "Tree.framesPerSecond") return out = tree.framesPerSecond(), true;
  if (expression == "Wait.framesPerSecond") return out = lastWaitRate_, true;
  if (expression == "Screenshot.size") return out = lastShotSize_, true;
  if (expression == "Tree.currentScene") {
    out = tree.currentScene() ? Variant(tree.currentScene()->name()) : Variant();
    return true;
  }
  if (expression == "Input.mouseMode") return out = static_cast<std::int64_t>(tree.input().mouseMode()), true;
  if (expression == "Console.last") {
    out = tree.console().lines().empty() ? Variant("") : Variant(tree.console().lines().back());
    return true;
  }
  std::string nodePath, property;
  const std::size_t dot = expression.find('.');
  const auto alias = dot == std::string_view::npos ? aliases_.end() : aliases_.find(expression.substr(0, dot));
  if (alias != aliases_.end()) {
    nodePath = alias->second;
    property = expression.substr(dot + 1);
  } else {
    std::size_t colon = expression.rfind(':');
    if (colon == std::string_view::npos) {
      error = "expected NAME.FIELD (NAME an alias), Tree.paused or PATH:PROPERTY";
      return false;
    }
    nodePath = expression.substr(0, colon);
    property = expression.substr(colon + 1);
  }
  Node* node = findNode(nodePath);
  // Answered before the missing-node error, so a script can expect that a node is gone.
  if (property == "exists") return out = node != nullptr, true;
  if (!node) {
    error = "no node '" + nodePath + "'";
    return false;
  }
  if (!getProperty(*node, property, out)) {
    error = "'" + node->path() + "' (" + node->classInfo().name() + ") has no property '" + property + "'";
    return false;
  }
  return true;
}

Node* ScriptRunner::nodeAt(const std::string& path, std::string& error) const {
  Node* n = findNode(path);
  if (!n) error = "no node '" + path + "'";
  return n;
}

void ScriptRunner::registerBuiltins() {
  registerClockCommands();
  registerInputCommands();
  registerQueryCommands();
  registerNodeCommands();
  registerControlCommands();
}

// Waiting for game time.
void ScriptRunner::registerClockCommands() {
  addCommand("wait", [this](const auto& a, std::string& e) {
    double s = 0;
    if (a.size() != 1 || !parseFloat(a[0], s, 0.0, kLongestWait))
      return e = "usage: wait SECONDS (a number from 0 to 3600)", false;
    waitSeconds_ = s;
    waitStart_ = {engine_.tree().framesDrawn(), std::chrono::steady_clock::now()};
    return true;
  });
  addCommand("frames", [this](const auto& a, std::string& e) {
    std::int64_t n = 0;
    if (a.size() != 1 || !parseWhole(a[0], n, 0, kMostFrames))
      return e = "usage: frames N (a whole number from 0 to 216000)", false;
    waitFrames_ = static_cast<long>(n);
    return true;
  });
}

// Input as devices and actions would give it.
void ScriptRunner::registerInputCommands() {
  // The engine must have built its tree by now. The handlers capture the tree itself, not this
  // local name, so they stay valid after the function returns for as long as the engine keeps that
  // tree.
  SceneTree& tree = engine_.tree();
  addCommand("press", [&tree](const auto& a, std::string& e) {
    double strength = 1.0;
    if (!need(a, 1, e, "press ACTION [STRENGTH]") || !knownAction(tree.inputMap(), a[0], e)) return false;
    if (a.size() > 1 && !parseFloat(a[1], strength, 0.0, 1.0))
      return e = "strength must be a number from 0 to 1", false;
    tree.dispatchInput(InputEvent::action(a[0], true, static_cast<float>(strength)));
    return true;
  });
  addCommand("release", [&tree](const auto& a, std::string& e) {
    if (!need(a, 1, e, "release ACTION") || !knownAction(tree.inputMap(), a[0], e)) return false;
    tree.dispatchInput(InputEvent::action(a[0], false));
    return true;
  });
  addCommand("tap", [this, &tree](const auto& a, std::string& e) {
    if (!need(a, 1, e, "tap ACTION") || !knownAction(tree.inputMap(), a[0], e)) return false;
    tree.dispatchInput(InputEvent::action(a[0], true));
    pendingReleases_.push_back(InputEvent::action(a[0], false));
    // Waiting a frame ends the current burst, so that the tree runs with the press before its
    // release goes out.
    waitFrames_ = 1;
    return true;
  });
  addCommand("key", [this, &tree](const auto& a, std::string& e) {
    if (!need(a, 1, e, "key NAME")) return false;
    tree.dispatchInput(InputEvent::key(a[0], true));
    pendingReleases_.push_back(InputEvent::key(a[0], false));
    waitFrames_ = 1;
    return true;
  });
  addCommand("mouse", [this, &tree](const auto& a, std::string& e) {
    double dx = 0, dy = 0;
    if (!need(a, 2, e, "mouse DX DY") || !parseFloat(a[0], dx) || !parseFloat(a[1], dy))
      return e = "usage: mouse DX DY", false;
    Vec2 rel(static_cast<float>(dx), static_cast<float>(dy));
    // The command gives a relative move, but the event also carries a position, so the pointer is
    // tracked across mouse and click.
    lastPointer_ += rel;
    tree.dispatchInput(InputEvent::mouseMotion(lastPointer_, rel));
    return true;
  });
  addCommand("click", [this, &tree](const auto& a, std::string& e) {
    double x = 0, y = 0;
    if (!need(a, 2, e, "click X Y") || !parseFloat(a[0], x) || !parseFloat(a[1], y))
      return e = "usage: click X Y", false;
    lastPointer_ = Vec2(static_cast<float>(x), static_cast<float>(y));
    tree.dispatchInput(InputEvent::mouseButton("left", true, lastPointer_));
    pendingReleases_.push_back(InputEvent::mouseButton("left", false, lastPointer_));
    waitFrames_ = 1;
    return true;
  });
  addCommand("touch", [this, &tree](const auto& a, std::string& e) {
    double x = 0, y = 0;
    if (!need(a, 3, e, "touch X Y down|up") || !parseFloat(a[0], x) || !parseFloat(a[1], y) ||
        (a[2] != "down" && a[2] != "up"))
      return e = "usage: touch X Y down|up", false;
    lastTouch_ = Vec2(static_cast<float>(x), static_cast<float>(y));
    tree.dispatchInput(InputEvent::touch(0, lastTouch_, a[2] == "down"));
    return true;
  });
  addCommand("drag", [this, &tree](const auto& a, std::string& e) {
    double x = 0, y = 0;
    if (!need(a, 2, e, "drag X Y") || !parseFloat(a[0], x) || !parseFloat(a[1], y)) return e = "usage: drag X Y", false;
    Vec2 to(static_cast<float>(x), static_cast<float>(y));
    // A touch at 100 100 followed by a drag to 130 90 reports a movement of (30, -10); the next
    // drag counts from there.
    tree.dispatchInput(InputEvent::drag(0, to, to - lastTouch_));
    lastTouch_ = to;
    return true;
  });
  addCommand("pad", [&tree](const auto& a, std::string& e) {
    double value = 0;
    if (!need(a, 2, e, "pad BUTTON|AXIS VALUE") || !parseFloat(a[1], value, -1.0, 1.0))
      return e = "usage: pad BUTTON|AXIS VALUE (from -1 to 1)", false;
    const std::string padName = "Scripted Pad";
    // Any name outside kPadAxes is sent as a button, pressed for every value but 0.
    bool axis = std::find(kPadAxes.begin(), kPadAxes.end(), a[0]) != kPadAxes.end();
    if (axis)
      tree.dispatchInput(InputEvent::padAxis(0, padName, a[0], static_cast<float>(value)));
    else
      tree.dispatchInput(InputEvent::padButton(0, padName, a[0], value != 0.0));
    return true;
  });
}

// Reading and checking values.
void ScriptRunner::registerQueryCommands() {
  SceneTree& tree = engine_.tree();
  addCommand("print", [this, &tree](const auto& a, std::string& e) {
    Variant v;
    if (!need(a, 1, e, "print EXPR") || !evaluate(a[0], v, e)) return false;
    tree.console().line(a[0] + " = " + show(v));
    return true;
  });
  addCommand("expect", [this](const auto& a, std::string& e) {
    Variant seen;
    if (!need(a, 3, e, "expect EXPR OP VALUE") || !evaluate(a[0], seen, e)) return false;
    Variant want = parseValue(a[2]);
    if (compare(seen, a[1], want, e)) return true;
    if (e.empty()) e = "expected " + a[1] + " " + show(want) + ", saw " + show(seen);
    return false;
  });
}

// Reaching nodes by path and reflection.
void ScriptRunner::registerNodeCommands() {
  SceneTree& tree = engine_.tree();
  addCommand("tree", [this, &tree](const auto& a, std::string& e) {
    Node* n = a.empty() ? &tree.root() : nodeAt(a[0], e);
    if (!n) return false;
    printTree(tree.console(), *n, 0);
    return true;
  });
  addCommand("call", [this](const auto& a, std::string& e) {
    if (!need(a, 2, e, "call PATH METHOD ARGS...")) return false;
    Node* n = nodeAt(a[0], e);
    if (!n) return false;
    std::vector<Variant> args;
    for (std::size_t i = 2; i < a.size(); ++i) args.push_back(parseValue(a[i]));
    Variant result;
    // Looked up first to tell a missing method from refused arguments; set does the same for
    // properties.
    if (!n->classInfo().findMethod(a[1])) return e = "'" + n->path() + "' has no method '" + a[1] + "'", false;
    if (!callMethod(*n, a[1], args, result)) return e = "method '" + a[1] + "' refused its arguments", false;
    return true;
  });
  addCommand("set", [this](const auto& a, std::string& e) {
    if (!need(a, 3, e, "set PATH PROPERTY VALUE")) return false;
    Node* n = nodeAt(a[0], e);
    if (!n) return false;
    if (!n->classInfo().findProperty(a[1])) return e = "'" + n->path() + "' has no property '" + a[1] + "'", false;
    if (!setProperty(*n, a[1], parseValue(a[2]))) return e = "property '" + a[1] + "' refused " + a[2], false;
    return true;
  });
  addCommand("instance", [this](const auto& a, std::string& e) {
    if (!need(a, 2, e, "instance RESOURCE PARENT_PATH")) return false;
    Node* parent = nodeAt(a[1], e);
    if (!parent) return false;
    std::unique_ptr<Node> node = engine_.scenes().instance(a[0], e);
    if (!node) return false;
    parent->addChild(std::move(node));
    return true;
  });
  addCommand("teleport", [this](const auto& a, std::string& e) {
    double x = 0, y = 0, z = 0;
    if (!need(a, 4, e, "teleport PATH X Y Z") || !parseFloat(a[1], x) || !parseFloat(a[2], y) || !parseFloat(a[3], z))
      return e = "usage: teleport PATH X Y Z", false;
    Node* n = nodeAt(a[0], e);
    if (!n) return false;
    Variant where(Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
    Variant result;
    // Bodies offer teleport (they must also reset their physics state); other nodes just move.
    if (n->classInfo().findMethod("teleport"))
      return callMethod(*n, "teleport", std::span<const Variant>(&where, 1), result);
    if (!setProperty(*n, "globalPosition", where)) return e = "'" + n->path() + "' has no position", false;
    return true;
  });
}

// Pausing, pictures and quitting.
void ScriptRunner::registerControlCommands() {
  SceneTree& tree = engine_.tree();
  addCommand("screenshot", [this, &tree](const auto& a, std::string& e) {
    if (!need(a, 1, e, "screenshot FILE")) return false;
    std::string why;
    // Cleared first, so Screenshot.size can't report an earlier picture when this one fails or
    // isn't a PNG.
    lastShotSize_ = Variant();
    // A failed picture is noted on the console without failing the line, which lets the same
    // script run with the headless backend, whose screenshot returns false.
    if (!engine_.backend().screenshot(a[0], why))
      tree.console().line("screenshot " + a[0] + ": " + why);
    else if (std::optional<Vec2> size = pngSize(a[0]))
      lastShotSize_ = *size;
    return true;
  });
  addCommand("include", [this](const auto& a, std::string& e) {
    if (a.size() != 1) return e = "usage: include FILE (a path from the including script's folder)", false;
    return include(a[0], e);
  });
  addCommand("pause", [&tree](const auto& a, std::string& e) {
    if (!need(a, 1, e, "pause on|off") || (a[0] != "on" && a[0] != "off")) return e = "usage: pause on|off", false;
    // Scripts are driven by Engine::step and not by the tree, so lines and waits go on while the
    // tree is paused and a later pause off is still reached.
    tree.setPaused(a[0] == "on");
    return true;
  });
  addCommand("quit", [&tree](const auto& a, std::string& e) {
    std::int64_t code = 0;
    if (a.size() > 1 || (!a.empty() && !parseWhole(a[0], code, 0, 255)))
      return e = "usage: quit [CODE] (a whole number from 0 to 255)", false;
    tree.quit(static_cast<int>(code));
    return true;
  });
  addCommand("activate", [this](const auto& a, std::string& e) {
    if (!need(a, 1, e, "activate PATH")) return false;
    Node* n = nodeAt(a[0], e);
    if (!n) return false;
    Variant result;
    // Calls the method by name, so no particular node class is required.
    if (!callMethod(*n, "activate", {}, result)) return e = "'" + n->path() + "' cannot be activated", false;
    return true;
  });
}

}  // namespace gloam
