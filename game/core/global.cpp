/*
 * Holds the game-wide state and drives what must react to input in every scene: device tracking,
 * the escape key and the debug toggle. The field list macro in the header is expanded here for
 * reflection, for the start values and for the per-game reset, so a field added there takes part
 * in all three. Each input event first passes the pad dead zone filter, then runs through the
 * three handlers in a fixed order. Endings flow from `end` through setEnd into totalEndings and on
 * to the save file.
 */
#include "game/core/global.h"

#include <array>

#include "game/core/input_device.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/core/sound_muffler.h"
#include "game/menus/menu_flow.h"
#include "game/player/player_texts.h"
#include "game/story/tasks.h"
#include "game/vehicle/vehicle_texts.h"
#include "game/world/world_texts.h"
#include "gloam/audio/audio_server.h"
#include "gloam/core/build_kind.h"
#include "gloam/input/input.h"
#include "gloam/input/input_map.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {
namespace {

// Registered unbound so that looking them up never reports a missing action without a game pad.
constexpr std::array<const char*, 10> kExtraActions = {
    "moveanalog_right0", "moveanalog_left0", "moveanalog_forward0", "moveanalog_back0", "look_right0",
    "look_left0",        "look_up0",         "look_down0",          "joy_look_right0",  "joy_look_left0"};
constexpr float kExtraActionDeadZone = 0.1f;

// The enumerators must be spelled like the lifetime words in the field list, because reStart
// pastes those words after `FieldLifetime::`.
enum class FieldLifetime { Session, Game };

// Repeats of a held key are turned away; otherwise holding escape would open and close the options
// over and over.
bool isPress(gloam::SceneTree& tree, const gloam::InputEvent& event, std::string_view action) {
  return !event.echo && tree.inputMap().isActionEvent(event, action, true);
}

}  // namespace

Global::Global() : saveFile_(SaveFile::defaultPath()) {
  setInputProcessing(true);
  setPhysicsProcessing(true);
}

const gloam::ClassInfo& Global::staticClassInfo() {
  static const gloam::ClassInfo info = [] {
    gloam::ClassBuilder<Global> builder("Global", &gloam::Node::staticClassInfo(), false);
// The reflected name is the field's own spelling, so renaming a field in the list also changes the
// name that settings and scripts must use.
#define PZQ_REFLECT_GLOBAL_FIELD(type, name, startValue, lifetime) builder.field(#name, &Global::name);
    PZQ_GLOBAL_FIELDS(PZQ_REFLECT_GLOBAL_FIELD)
#undef PZQ_REFLECT_GLOBAL_FIELD
    return builder.method("reStart", &Global::reStart)
        .method("setEnd", &Global::setEnd)
        .method("loadData", &Global::loadData)
        .build();
  }();
  return info;
}

void Global::ready() {
  registerExtraActions();
  resetToStartValues();
  setProcessMode(gloam::ProcessMode::Always);
  loadTexts();
  // Must follow resetToStartValues, which sets totalEndings to an empty record and would wipe the
  // loaded one.
  loadData();
}

void Global::loadTexts() {
  const struct {
    TextTable& table;
    const char* file;
    std::span<const std::string_view> keys;
  } tables[] = {{menuTexts_, kMenuTextsFile, kMenuTextKeys},
                {playerTexts_, kPlayerTextsFile, kPlayerTextKeys},
                {storyTexts_, kStoryTextsFile, kStoryTextKeys},
                {worldTexts_, kWorldTextsFile, kWorldTextKeys},
                {vehicleTexts_, kVehicleTextsFile, kVehicleTextKeys}};
  for (const auto& [table, file, keys] : tables) {
    std::string error;
    // A table that fails to load is reported and the loop goes on, so one bad file does not keep
    // the others from loading.
    if (!table.load(tree()->scenes().resourceRoot() / file, keys, error)) tree()->console().line(error);
  }
}

void Global::registerExtraActions() {
  gloam::InputMap& map = tree()->inputMap();
  for (const char* action : kExtraActions) map.addAction(action, kExtraActionDeadZone);
}

void Global::resetToStartValues() {
// An empty start value in the list gives `type{}`, so `Task` becomes nil, while `sensitivity`
// becomes double{0.45}.
#define PZQ_RESET_GLOBAL_FIELD(type, name, startValue, lifetime) name = type{startValue};
  PZQ_GLOBAL_FIELDS(PZQ_RESET_GLOBAL_FIELD)
#undef PZQ_RESET_GLOBAL_FIELD
}

void Global::reStart() {
// Session fields fail the condition and keep their values: a new game sets PlayerLock back to
// false but leaves sensitivity and totalEndings alone.
#define PZQ_RESTART_GLOBAL_FIELD(type, name, startValue, lifetime) \
  if constexpr (FieldLifetime::lifetime == FieldLifetime::Game) name = type{startValue};
  PZQ_GLOBAL_FIELDS(PZQ_RESTART_GLOBAL_FIELD)
#undef PZQ_RESTART_GLOBAL_FIELD
}

std::optional<std::int64_t> Global::endingCode() const {
  // The type is tested before the value is read, so nil or a text such as "3" gives no code.
  if (end.type() != gloam::Variant::Type::Int) return std::nullopt;
  const std::int64_t code = end.asInt();
  if (code < kFirstEnding || code > kLastEnding) return std::nullopt;
  return code;
}

void Global::setEnd() {
  // Without a valid code there is nothing to add, but the file is written all the same.
  if (std::optional<std::int64_t> code = endingCode()) recordEnding(totalEndings, *code);
  saveRecord();
}

void Global::loadData() { totalEndings = saveFile_.load(consoleReport()); }

bool Global::saveRecord() { return saveFile_.save(totalEndings, consoleReport()); }

SaveFile::Report Global::consoleReport() {
  return [this](const std::string& line) {
    // The tree is looked up for each line, not when the report is made; outside a tree the line is
    // dropped.
    if (tree()) tree()->console().line(line);
  };
}

bool Global::baseSceneHas(std::string_view text) const {
  return baseScene.type() == gloam::Variant::Type::String && baseScene.asString().find(text) != std::string::npos;
}

// Dead zone events are dropped first, so a resting stick cannot change the recorded device.
// Tracking runs before the escape step, so the mouse mode is chosen from the menu state as it was
// before this press.
void Global::input(gloam::InputEvent& event) {
  if (insidePadDeadZone(event)) return;
  trackDevice(event);
  escapeStep(event);
  debugToggle(event);
}

void Global::trackDevice(const gloam::InputEvent& event) {
  const std::string before = inputDevice;
  if (std::optional<std::string> device = deviceTextOf(event)) {
    inputDevice = *device;
    if (event.isKeyOrMouse()) {
      const MenuMouseState state{onTitleScreen(), menuOpen, fullscreen, PlayerLock};
      if (std::optional<gloam::MouseMode> mode = menuMouseMode(state)) tree()->input().setMouseMode(*mode);
    }
  }
  // The second test covers the first event: even if it names no device, sliderEditable goes from
  // nil to a real bool.
  if (inputDevice != before || before == kNoDevice) {
    tree()->console().line(inputDevice);
    sliderEditable = usingKeyboard();
  }
}

void Global::escapeStep(const gloam::InputEvent& event) {
  if (!isPress(*tree(), event, "escape") || PlayerLock || baseSceneHas("StartupLogo")) return;
  const bool title = onTitleScreen();
  if (title) hideTitleQuitConfirm(*this);
  // Returning here keeps the press that opens the options from also reaching the closing steps
  // below.
  if (!menuOpen) {
    if (gloam::Node* scene = tree()->currentScene()) openOptionsOverlay(*scene);
    return;
  }
  if (title) {
    signalBus(*this).emitFocusButton("settings");
    // The credits overlay may be gone or already waiting to be freed. When it is still open, the
    // focus request for "credits" comes after the one for "settings".
    if (creditsMenu && !creditsMenu->isQueuedForDeletion()) {
      freeLater(creditsMenu.get());
      signalBus(*this).emitFocusButton("credits");
    }
  }
  menuOpen = false;
  tree()->setPaused(false);
  freeLater(optionMenu.get());
}

void Global::debugToggle(const gloam::InputEvent& event) {
  if constexpr (gloam::isReleaseBuild()) return;
  if (!isPress(*tree(), event, "debug") || onTitleScreen()) return;
  // Debug starts as true, so the first press turns it off and sends false to the listeners.
  Debug = !Debug;
  signalBus(*this).emitDebugValues(Debug);
}

void Global::physicsProcess(double delta) {
  // The flag is passed on each tick whether set or not; without an audio service the step is
  // skipped.
  if (auto* audio = tree()->service<gloam::AudioServer>()) muffleSound(*audio, audioDistort, delta);
}

}  // namespace pzq
