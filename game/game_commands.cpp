// The game's own automation commands: scenarios start from a prepared save file kept in a
// temporary folder of their own, so no run ever touches the player's record.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "game/core/global.h"
#include "game/game_types.h"
#include "game/menus/startup_title.h"
#include "gloam/animation/animation_player.h"
#include "gloam/app/script_runner.h"
#include "gloam/core/files.h"
#include "gloam/ui/ui_service.h"

namespace pzq {
namespace {

namespace fs = std::filesystem;

// The process id keeps runs going on at the same time apart, while calls within one run share the
// folder.
fs::path scenarioFolder() { return fs::temp_directory_path() / ("pzq-scenario-" + std::to_string(::getpid())); }

/// A script word as the text to store: surrounding quotes are dropped so any text can be given.
std::string unquoted(const std::string& word) {
  // The length test stops a lone quote from counting as both ends of a pair; a pair with nothing
  // between gives an empty text.
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  return word;
}

// Gives null when the root has no such child or it is of another type; the commands that use it
// then fail with their usage message.
Global* findGlobal(gloam::Engine& engine) { return dynamic_cast<Global*>(engine.tree().root().findChild("Global")); }

// Builds the requested save state on disk, then makes Global use it at once. "none" leaves the
// path without a file, and "unwritable" gives a path on which later saves fail.
bool prepareSaveFile(gloam::Engine& engine, const std::vector<std::string>& args, std::string& error) {
  Global* state = findGlobal(engine);
  // The comma expression stores the message and returns false; the other commands report failure
  // in the same way.
  if (!state || args.size() != 1) return error = "usage: savefile TEXT|none|unwritable", false;
  const fs::path folder = scenarioFolder();
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  fs::path path = folder / "save.json";
  // An earlier savefile command in this run may have left a file, which would make "none" untrue.
  fs::remove(path, ignored);
  if (args[0] == "unwritable") {
    // A plain file where the save folder should be: no write can succeed, not even as root.
    std::ofstream(folder / "blocker") << "";
    path = folder / "blocker" / "save.json";
  } else if (args[0] != "none" && !gloam::files::writeTextAtomic(path, unquoted(args[0]))) {
    return error = "cannot write " + path.string(), false;
  }
  // The path must be switched first, because loadData() is meant to read the prepared file and not
  // the one used before.
  state->setSavePath(path);
  state->loadData();
  return true;
}

bool expectSaveFile(gloam::Engine& engine, const std::vector<std::string>& args, std::string& error) {
  Global* state = findGlobal(engine);
  if (!state || args.size() != 1) return error = "usage: expectsave TEXT|none", false;
  // When no text can be read the result counts as "none". Otherwise the comparison is exact, so
  // spaces and line ends matter too.
  std::optional<std::string> text = gloam::files::readText(state->saveFile().path());
  const std::string seen = text ? *text : "none";
  if (seen == unquoted(args[0])) return true;
  return error = "save file holds " + seen, false;
}

// Compares nodes and not path texts, so the argument may be written in whatever form findNode()
// resolves to the same node.
bool expectFocus(gloam::Engine& engine, const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 1) return error = "usage: expectfocus PATH|none", false;
  auto* ui = engine.tree().service<gloam::UiService>();
  gloam::Control* owner = ui ? ui->focusOwner() : nullptr;
  const std::string seen = owner ? owner->path() : "none";
  gloam::Node* wanted = args[0] == "none" ? nullptr : engine.scripts().findNode(args[0]);
  // An unknown path gives a null node, which would equal the null owner when nothing has the
  // focus; without this check a misspelt path would pass.
  if (args[0] != "none" && !wanted) return error = "no node '" + args[0] + "'", false;
  if (owner == wanted) return true;
  return error = "the focus is on " + seen, false;
}

// Passes only if the named animation is the current one at this moment; the command does not wait
// for it, and a failure reports the name found instead.
bool expectAnimation(gloam::Engine& engine, const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 2) return error = "usage: expectanim PATH NAME", false;
  auto* player = dynamic_cast<gloam::AnimationPlayer*>(engine.scripts().findNode(args[0]));
  if (!player) return error = "no animation player '" + args[0] + "'", false;
  if (player->currentAnimation() == args[1]) return true;
  return error = "playing '" + player->currentAnimation() + "'", false;
}

}  // namespace

// Adds the script commands of this game and of its player, world and characters subsystems. The
// lambdas hold the engine by reference, so it must outlive the commands.
void addGameCommands(gloam::Engine& engine) {
  gloam::ScriptRunner& scripts = engine.scripts();
  scripts.addAlias("Global", "/root/Global");
  scripts.addCommand("savefile",
                     [&engine](const auto& args, std::string& error) { return prepareSaveFile(engine, args, error); });
  scripts.addCommand("expectsave",
                     [&engine](const auto& args, std::string& error) { return expectSaveFile(engine, args, error); });
  scripts.addCommand("expectfocus",
                     [&engine](const auto& args, std::string& error) { return expectFocus(engine, args, error); });
  scripts.addCommand("expectanim",
                     [&engine](const auto& args, std::string& error) { return expectAnimation(engine, args, error); });
  addPlayerCommands(engine);
  addWorldCommands(engine);
  addCharactersCommands(engine);
}

// Sends the first StartupTitle found directly under the current scene on to the title; with no
// scene or no such child nothing happens.
void skipStartupLogo(gloam::Engine& engine) {
  gloam::Node* manager = engine.tree().currentScene();
  if (!manager) return;
  for (const auto& child : manager->children())
    if (auto* logo = dynamic_cast<StartupTitle*>(child.get())) {
      // The return right after this call also ends the walk over the children, so a change
      // gotoTitle() makes to them cannot upset the loop.
      logo->gotoTitle();
      return;
    }
}

}  // namespace pzq
