#pragma once
// Global: the game-wide state, one of the three singletons (/root/Global). Components read and
// write its fields directly; settings controls and scripts reach them by name through
// reflection. It keeps running while the tree is paused: its input handler (device tracking,
// escape and the debug toggle) and its physics hook (the muffling of sound at an ending) work in
// every state of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/progress_record.h"
#include "game/core/save_file.h"
#include "game/core/text_table.h"
#include "gloam/core/variant.h"
#include "gloam/scene/node.h"
#include "gloam/scene/node_ref.h"

namespace pzq {

class Global : public gloam::Node {
  GLOAM_CLASS(Global, gloam::Node)

 public:
  Global();

  // Fields in their order of declaration; start values are set again when Global enters the tree.
  bool Debug = true;
  std::string inputDevice = "0";  ///< "0", "<pad name> : Device N" or "Keyboard : Device N"
  bool PlayerLock = false;
  gloam::NodeRef<gloam::Node> optionMenu;   ///< the options overlay opened last
  gloam::NodeRef<gloam::Node> creditsMenu;  ///< the credits overlay opened last
  bool menuOpen = false;
  double sensitivity = 0.45;
  double brightness = 0.25;
  double SFXvolume = -1.0;
  double BGMvolume = -1.0;
  bool filtereffects = true;
  bool fullscreen = true;
  bool limitFPS = true;
  bool invertX = false;
  bool invertY = false;
  bool headbob = true;
  bool aa = false;
  bool autoRun = false;
  gloam::Variant Task;  ///< nil, or the task id as text
  gloam::Variant end;   ///< nil, or the ending code 1..7
  bool murderFound = false;
  bool audioDistort = false;
  EndingRecord totalEndings = emptyRecord();
  bool afterLag = false;
  gloam::Variant sliderEditable;  ///< nil until the first input event; nil reads as false
  bool start = false;
  gloam::Variant baseScene;  ///< nil until the startup scene sets it

  /// Clears the per-game state; the player calls it as each game begins.
  void reStart();
  /// Adds the ending in `end` to the record and writes the save file (Part of every ending).
  void setEnd();
  /// Reads the save file into totalEndings; called last as Global enters the tree.
  void loadData();
  /// Writes totalEndings to the save file, merged with the endings saved meanwhile; problems go
  /// to the console and the record lives on in memory.
  bool saveRecord();

  // Small readers shared by the menus and settings.
  bool usingKeyboard() const { return inputDevice.find("Keyboard") != std::string::npos; }
  bool baseSceneHas(std::string_view text) const;
  bool onTitleScreen() const { return baseSceneHas("TitleScreen"); }
  bool slidersEditable() const { return sliderEditable.asBool(false); }
  /// `end` as an ending code, when it holds one.
  std::optional<std::int64_t> endingCode() const;

  // The texts the components set while the game runs (assets/texts/), read as Global enters the
  // tree; a missing text is reported on the console naming the file and key.
  const TextTable& menuTexts() const { return menuTexts_; }
  const TextTable& playerTexts() const { return playerTexts_; }
  const TextTable& storyTexts() const { return storyTexts_; }
  const TextTable& worldTexts() const { return worldTexts_; }

  /// Where the record is saved; tests point it at a temporary file.
  const SaveFile& saveFile() const { return saveFile_; }
  void setSavePath(std::filesystem::path path) { saveFile_ = SaveFile(std::move(path)); }

  void ready() override;
  void input(gloam::InputEvent& event) override;
  void physicsProcess(double delta) override;

 private:
  void resetToStartValues();
  void registerExtraActions();
  void trackDevice(const gloam::InputEvent& event);
  void escapeStep(const gloam::InputEvent& event);
  void debugToggle(const gloam::InputEvent& event);
  gloam::Node* optionMenuNode() const { return optionMenu.get(); }
  void setOptionMenuNode(gloam::Node* node) { optionMenu = node; }
  gloam::Node* creditsMenuNode() const { return creditsMenu.get(); }
  void setCreditsMenuNode(gloam::Node* node) { creditsMenu = node; }

  SaveFile::Report consoleReport();

  void loadTexts();

  SaveFile saveFile_;
  TextTable menuTexts_;
  TextTable playerTexts_;
  TextTable storyTexts_;
  TextTable worldTexts_;
};

}  // namespace pzq
