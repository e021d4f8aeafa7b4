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

// The fields of Global in their order of declaration, one line each:
// X(type, name, start value, lifetime). `Game` fields are cleared as each game begins (reStart);
// `Session` fields last from start-up to quitting.
#define PZQ_GLOBAL_FIELDS(X)                                                                         \
  X(bool, Debug, true, Session)                                                                      \
  X(std::string, inputDevice, kNoDevice, Session) /* or "<pad> : Device N", "Keyboard : Device N" */ \
  X(bool, PlayerLock, false, Game)                                                                   \
  X(gloam::NodeRef<gloam::Node>, optionMenu, , Session)  /* the options overlay opened last */       \
  X(gloam::NodeRef<gloam::Node>, creditsMenu, , Session) /* the credits overlay opened last */       \
  X(bool, menuOpen, false, Game)                                                                     \
  X(double, sensitivity, 0.45, Session)                                                              \
  X(double, brightness, 0.25, Session)                                                               \
  X(double, SFXvolume, -1.0, Session)                                                                \
  X(double, BGMvolume, -1.0, Session)                                                                \
  X(bool, filtereffects, true, Session)                                                              \
  X(bool, fullscreen, true, Session)                                                                 \
  X(bool, limitFPS, true, Session)                                                                   \
  X(bool, invertX, false, Session)                                                                   \
  X(bool, invertY, false, Session)                                                                   \
  X(bool, headbob, true, Session)                                                                    \
  X(bool, aa, false, Session)                                                                        \
  X(bool, autoRun, false, Session)                                                                   \
  X(gloam::Variant, Task, , Game) /* nil, or the task id as text */                                  \
  X(gloam::Variant, end, , Game)  /* nil, or the ending code 1..7 */                                 \
  X(bool, murderFound, false, Game)                                                                  \
  X(bool, audioDistort, false, Game)                                                                 \
  X(EndingRecord, totalEndings, emptyRecord(), Session)                                              \
  X(bool, afterLag, false, Session)                                                                  \
  X(gloam::Variant, sliderEditable, , Session) /* nil until the first input event; reads false */    \
  X(bool, start, false, Game)                                                                        \
  X(gloam::Variant, baseScene, , Session) /* nil until the startup scene sets it */

class Global : public gloam::Node {
  GLOAM_CLASS(Global, gloam::Node)

 public:
  Global();

  // Each field, its start value and whether a new game clears it are written once, in
  // PZQ_GLOBAL_FIELDS above; start values are set again when Global enters the tree.
  /// inputDevice before the first input event.
  static constexpr const char* kNoDevice = "0";
#define PZQ_DECLARE_GLOBAL_FIELD(type, name, startValue, lifetime) type name{startValue};
  PZQ_GLOBAL_FIELDS(PZQ_DECLARE_GLOBAL_FIELD)
#undef PZQ_DECLARE_GLOBAL_FIELD

  /// Clears the per-game state; the player calls it as each game begins.
  void reStart();
  /// Adds the ending in `end` to the record and writes the save file (done at every ending).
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
  const TextTable& vehicleTexts() const { return vehicleTexts_; }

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

  SaveFile::Report consoleReport();

  void loadTexts();

  SaveFile saveFile_;
  TextTable menuTexts_;
  TextTable playerTexts_;
  TextTable storyTexts_;
  TextTable worldTexts_;
  TextTable vehicleTexts_;
};

}  // namespace pzq
