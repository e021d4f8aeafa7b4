/*
 * Binds a check box to a Global field through its node name, which serves both as the property to
 * read and write and as the key that selects a side effect. The handler is connected before the
 * stored state is loaded, so a change made by loading can run through it too. Filter and
 * antialiasing changes go out on the signal bus, while the other fields are written here.
 */
#include "game/settings/set_checkbox.h"

#include "game/core/global.h"
#include "game/core/progress_record.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/menus/menu_flow.h"
#include "game/settings/display_settings.h"
#include "gloam/input/input.h"
#include "gloam/platform/display.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {
namespace {

constexpr int kOverlayDepth = 4;

}  // namespace

const gloam::ClassInfo& SetCheckbox::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<SetCheckbox>("SetCheckbox", &gloam::CheckBox::staticClassInfo(), false)
          .method("onToggled", &SetCheckbox::onToggled)
          .build();
  return info;
}

void SetCheckbox::ready() {
  Global& state = global(*this);
  toggled.connect(this, &SetCheckbox::onToggled);
  gloam::Variant stored;
  // When Global has no property of this name, the box keeps the state it already had.
  if (gloam::getProperty(state, name(), stored)) setButtonPressed(stored.asBool());
  if (state.onTitleScreen()) linkFocusOnTitle();
  if (name() == "autoRun" && bonusUnlocked(state.totalEndings)) {
    text = menuText(*this, "bonusOption");
    setDisabled(false);
  }
}

void SetCheckbox::linkFocusOnTitle() {
  // Boxes with other names leave here with their focus links untouched.
  const char* below = name() == "headbob" ? "backButton" : name() == "invertX" ? "controlsButton" : nullptr;
  if (!below) return;
  if (gloam::Node* target = findInOverlay(*this, below, kOverlayDepth))
    setFocusNeighbour(gloam::Side::Bottom, target->path());
}

void SetCheckbox::onToggled(bool on) {
  const std::string& field = name();
  Global& state = global(*this);
  if (field == "filtereffects") {
    signalBus(*this).emitToggleEffects(on);  // the screen filter stores the field
    return;
  }
  if (field == "aa") {
    signalBus(*this).emitToggleAA(on);
    // Leaves before setProperty, since the bus listener writes this field.
    return;
  }
  if (field == "fullscreen") switchFullscreen(on);
  if (field == "limitFPS")
    if (auto* display = tree()->service<gloam::Display>()) applyFrameCap(*display, on);
  gloam::setProperty(state, field, on);
}

void SetCheckbox::switchFullscreen(bool on) {
  if (auto* display = tree()->service<gloam::Display>()) display->setFullscreen(on);
  // The mouse mode changes only during keyboard play; Confined keeps the pointer inside the
  // window.
  if (global(*this).usingKeyboard())
    tree()->input().setMouseMode(on ? gloam::MouseMode::Confined : gloam::MouseMode::Visible);
}

}  // namespace pzq
