/*
 * Runs the menu buttons by comparing the node's name with fixed ids, first in ready for focus,
 * text and neighbours, then in onPressed for the action. Play works in two steps: the press starts
 * the Timer child and onTimeout asks for the overworld. Quit opens a confirmation that onYes or
 * onNo closes again. Buttons reach their overlay by counting ancestors, so the depth of the menu
 * scenes is part of the logic. The focusButton signal hands the focus to a button in another menu.
 */
#include "game/menus/set_button.h"

#include "game/core/global.h"
#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/menus/menu_flow.h"
#include "gloam/animation/animation_player.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/timer.h"
#include "gloam/ui/label.h"

namespace pzq {
namespace {

// The overlays are at most four levels deep from their root to their buttons.
constexpr int kOverlayDepth = 4;

}  // namespace

const gloam::ClassInfo& SetButton::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<SetButton>("SetButton", &gloam::Button::staticClassInfo(), false)
          .method("onPressed", &SetButton::onPressed)
          .method("onYes", &SetButton::onYes)
          .method("onNo", &SetButton::onNo)
          .method("onTimeout", &SetButton::onTimeout)
          .method("onFocusButton", &SetButton::onFocusButton)
          .build();
  return info;
}

void SetButton::ready() {
  signalBus(*this).focusButton.connect(this, [this](const std::string& key) { onFocusButton(key); });
  connectHelpers();
  if (global(*this).onTitleScreen())
    setUpOnTitle();
  else
    setUpElsewhere();
}

// A button without a confirmation box or Timer child gets null from these lookups and skips that
// connection, so the same set-up serves each kind of button.
void SetButton::connectHelpers() {
  pressed.connect(this, &SetButton::onPressed);
  if (auto* yes = dynamic_cast<gloam::Button*>(confirmButton("Yes"))) yes->pressed.connect(this, &SetButton::onYes);
  if (auto* no = dynamic_cast<gloam::Button*>(confirmButton("No"))) no->pressed.connect(this, &SetButton::onNo);
  if (gloam::Timer* t = timer()) t->timeout.connect(this, &SetButton::onTimeout);
}

void SetButton::setUpOnTitle() {
  const std::string& id = name();
  if (id == "playButton") {
    grabFocus();
    setShown(findChild("LoadingCanvas"), false);
  } else if (id == "backButton") {
    // Only the options overlay's own back button leads up to its check boxes: the controls and
    // credits overlays keep the focus inside themselves.
    const gloam::Node* overlay = ancestor(kOverlayDepth);
    if (overlay && nameHasKey(overlay->name(), "OptionsMenu"))
      if (gloam::Node* headbob = findInOverlay(*this, "headbob", kOverlayDepth))
        setFocusNeighbour(gloam::Side::Top, headbob->path());
    text = menuText(*this, "backToTitle");
    const gloam::Node* grand = ancestor(2);
    if (!grand || !nameHasKey(grand->name(), "Credits")) grabFocus();
  } else if (id == "quitButton") {
    const gloam::Node* overlay = ancestor(kOverlayDepth);
    if (overlay && nameHasKey(overlay->name(), "OptionsMenu")) hide();
  } else if (id == "controlsButton") {
    if (gloam::Node* invertY = findInOverlay(*this, "invertY", kOverlayDepth))
      setFocusNeighbour(gloam::Side::Top, invertY->path());
  } else if (id == "bonusButton") {
    grabFocus();
    // When it runs out, onTimeout takes the focus again and makes the button fully opaque.
    if (gloam::Timer* t = timer()) t->start();
  } else if (id == "pageButton") {
    grabFocus();
  }
}

// Only back buttons get set-up outside the title screen; the label is backToMenu inside the
// controls menu and back elsewhere.
void SetButton::setUpElsewhere() {
  if (!nameHasKey(name(), "backButton")) return;
  grabFocus();
  const gloam::Node* grand = ancestor(2);
  text = menuText(*this, grand && nameHasKey(grand->name(), "Controls") ? "backToMenu" : "back");
}

void SetButton::onPressed() {
  const std::string& id = name();
  Global& state = global(*this);
  if (id == "quitButton") {
    pressQuit();
  } else if (id == "playButton") {
    pressPlay();
  } else if (id == "settingsButton") {
    if (state.onTitleScreen()) hideTitleQuitConfirm(*this);
    // The overlay hangs from the root rather than from this button, so its back button removes it
    // by depth and hands the focus to the settings button through a signal.
    openOptionsOverlay(tree()->root());
  } else if (id == "creditsButton") {
    state.menuOpen = true;
    if (std::unique_ptr<gloam::Node> credits = instanceScene(*this, kCreditsScene))
      state.creditsMenu = addChild(std::move(credits));
  } else if (id == "backButton") {
    pressBack();
  } else if (id == "controlsButton") {
    if (std::unique_ptr<gloam::Node> controls = instanceScene(*this, kControlsScene)) addChild(std::move(controls));
  } else if (id == "bonusButton") {
    freeLater(ancestor(3));
    signalBus(*this).emitFocusButton("play");
  } else if (id == "pageButton") {
    pressPage();
  }
}

// On the title Yes becomes the neighbour below, elsewhere No does; the focus starts on No in both
// cases, so a second accept closes the box instead of quitting.
void SetButton::pressQuit() {
  const bool title = global(*this).onTitleScreen();
  gloam::Node* box = confirm();
  if (auto* label = dynamic_cast<gloam::Label*>(box ? box->findChild("confirmLabel") : nullptr))
    label->text = menuText(*this, title ? "quitGameQuestion" : "quitGameLosesProgress");
  if (gloam::Node* next = confirmButton(title ? "Yes" : "No")) setFocusNeighbour(gloam::Side::Bottom, next->path());
  setShown(box, true);
  if (auto* no = dynamic_cast<gloam::Control*>(confirmButton("No"))) no->grabFocus();
}

// The scene change waits for the Timer child, started last; onTimeout then asks for the overworld,
// so the fade and the loading canvas can show in the meantime.
void SetButton::pressPlay() {
  Global& state = global(*this);
  if (gloam::Node* quit = parent() ? parent()->findChild("quitButton") : nullptr)
    setShown(quit->findChild("confirm"), false);
  setShown(findChild("LoadingCanvas"), true);
  if (auto* fade = dynamic_cast<gloam::AnimationPlayer*>(findChild("Fadeout"))) fade->play("startGameFade");
  state.Debug = false;
  if (gloam::Timer* t = timer()) t->start();
}

// The node two levels up tells which menu this is. For Controls that node is the overlay's root
// and its parent the controls button; for Credits the root is at level 3 and the credits button at
// level 4; in the last branch the options overlay is taken to be at level 4. The button sits
// inside what it removes, so the removal is queued, not immediate.
void SetButton::pressBack() {
  Global& state = global(*this);
  gloam::Node* grand = ancestor(2);
  const std::string grandName = grand ? grand->name() : "";
  if (nameHasKey(grandName, "Controls")) {
    if (auto* controlsButton = dynamic_cast<gloam::Control*>(ancestor(3))) controlsButton->grabFocus();
    freeLater(grand);
  } else if (nameHasKey(grandName, "Ending")) {
    state.audioDistort = false;
    goToTitle(*this);
  } else if (nameHasKey(grandName, "Credits")) {
    if (auto* creditsButton = dynamic_cast<gloam::Control*>(ancestor(4))) creditsButton->grabFocus();
    freeLater(ancestor(3));
  } else {
    if (state.onTitleScreen()) signalBus(*this).emitFocusButton("settings");
    state.menuOpen = false;
    tree()->setPaused(false);
    freeLater(ancestor(kOverlayDepth));
  }
}

// Flips each column of the first row that has a Column1_1. The label is chosen before the flip: if
// Column1_1 is showing, it is about to hide, so the button offers previousPage.
void SetButton::pressPage() {
  gloam::Node* grand = ancestor(2);
  if (!grand) return;
  for (const auto& row : grand->children()) {
    gloam::Node* first = row->findChild("Column1_1");
    if (!first) continue;
    text = menuText(*this, isShown(first) ? "previousPage" : "nextPage");
    for (const auto& column : row->children()) setShown(column.get(), !isShown(column.get()));
    return;
  }
}

void SetButton::onYes() {
  setShown(confirm(), false);
  if (global(*this).onTitleScreen()) {
    tree()->quit(0);
    return;
  }
  // The tree stays paused and menuOpen set: the title's bonus component clears both.
  goToTitle(*this);
}

// Besides closing the box, this points the downward neighbour at the settings button or the
// brightness control, replacing the one pressQuit set.
void SetButton::onNo() {
  setShown(confirm(), false);
  grabFocus();
  const bool title = global(*this).onTitleScreen();
  gloam::Node* next = title ? (parent() ? parent()->findChild("settingsButton") : nullptr)
                            : findInOverlay(*this, "brightness", kOverlayDepth);
  if (next) setFocusNeighbour(gloam::Side::Bottom, next->path());
}

void SetButton::onTimeout() {
  const std::string& id = name();
  if (id == "playButton") {
    Global& state = global(*this);
    // State goes in before the signal, so whatever handles the scene change already sees the
    // locked player and Overworld.
    state.PlayerLock = true;
    state.baseScene = "Overworld";
    signalBus(*this).emitChangeScene(kOverworldScene);
  } else if (id == "bonusButton") {
    grabFocus();
    modulate.a = 1.0f;
  }
}

void SetButton::onFocusButton(const std::string& buttonID) {
  if (nameHasKey(name(), buttonID)) grabFocus();
}

gloam::Node* SetButton::ancestor(int levels) const { return ancestorOf(*this, levels); }

gloam::Node* SetButton::confirm() const { return findChild("confirm"); }

gloam::Node* SetButton::confirmButton(const char* which) const {
  gloam::Node* box = confirm();
  gloam::Node* label = box ? box->findChild("confirmLabel") : nullptr;
  return label ? label->findChild(which) : nullptr;
}

// Takes the first Timer among the direct children, whatever its name.
gloam::Timer* SetButton::timer() const {
  for (const auto& child : children())
    if (auto* t = dynamic_cast<gloam::Timer*>(child.get())) return t;
  return nullptr;
}

}  // namespace pzq
