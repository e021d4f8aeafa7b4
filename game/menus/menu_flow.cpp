/*
 * Loads menu scenes and moves between them for the menu components. A scene is instanced through
 * the tree of the calling node, so that node must already be in the tree; the caller then attaches
 * the result itself. A failed options overlay turns into a timed on-screen notice, and the move to
 * the title goes out as a signal on the signal bus. The small helpers treat a missing node as
 * nothing to do.
 */
#include "game/menus/menu_flow.h"

#include <string>

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "gloam/core/class_info.h"
#include "gloam/input/input.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/timer.h"
#include "gloam/ui/canvas_layer.h"
#include "gloam/ui/label.h"

namespace pzq {

std::string menuText(const gloam::Node& from, std::string_view key) { return global(from).menuTexts().text(key); }

std::unique_ptr<gloam::Node> instanceScene(const gloam::Node& from, std::string_view resource) {
  std::string error;
  return instanceScene(from, resource, error);
}

std::unique_ptr<gloam::Node> instanceScene(const gloam::Node& from, std::string_view resource, std::string& error) {
  gloam::SceneTree* tree = from.tree();
  // The console is reached through the tree, so here the message goes to error alone.
  if (!tree) return error = "not in the tree", nullptr;
  std::unique_ptr<gloam::Node> scene = tree->scenes().instance(resource, error);
  if (!scene) tree->console().line(std::string(resource) + ": " + error);
  return scene;
}

void showLoadError(gloam::Node& parent, const std::string& error) {
  constexpr int kOverEverything = 100;
  constexpr double kShownSeconds = 8.0;
  auto notice = std::make_unique<gloam::CanvasLayer>();
  notice->setName("LoadError");
  notice->layer = kOverEverything;
  // The notice keeps processing in a paused tree, so its Close timer still runs out.
  notice->setProcessMode(gloam::ProcessMode::Always);
  auto* label = notice->add<gloam::Label>("Message");
  label->setAnchorsPreset("topWide");
  label->autowrap = true;
  label->horizontalAlignment = gloam::HorizontalAlignment::Center;
  label->text = menuText(parent, "loadFailed") + "\n" + error;
  auto* timer = notice->add<gloam::Timer>();
  timer->setName("Close");
  timer->waitTime = kShownSeconds;
  timer->oneShot = true;
  timer->autostart = true;
  // The parent owns the notice from here; shown is the plain pointer the timer's handler uses to
  // free it.
  gloam::Node* shown = parent.addChild(std::move(notice));
  timer->timeout.connect(shown, [shown] { freeLater(shown); });
}

void setShown(gloam::Node* node, bool shown) {
  if (node) gloam::setProperty(*node, "visible", shown);
}

// A node without a visible property counts as hidden, as nullptr does.
bool isShown(const gloam::Node* node) {
  gloam::Variant visible;
  return node && gloam::getProperty(*node, "visible", visible) && visible.asBool();
}

void hideTitleQuitConfirm(const gloam::Node& from) { setShown(from.getNode(kTitleQuitConfirm), false); }

void openOptionsOverlay(gloam::Node& parent) {
  Global& state = global(parent);
  std::string error;
  std::unique_ptr<gloam::Node> overlay = instanceScene(parent, kOptionsScene, error);
  if (!overlay) {
    // Without the overlay nothing could close the pause: the game goes on, and says why.
    showLoadError(parent, error);
    return;
  }
  state.menuOpen = true;
  parent.tree()->setPaused(true);
  state.optionMenu = parent.addChild(std::move(overlay));
  if (state.usingKeyboard()) parent.tree()->input().setMouseMode(gloam::MouseMode::Visible);
}

void goToTitle(const gloam::Node& from) {
  // Set before the signal, so a handler that reads baseScene already finds the title.
  global(from).baseScene = "TitleScreen";
  signalBus(from).emitChangeScene(kTitleScene);
}

gloam::Node* ancestorOf(const gloam::Node& from, int levels) {
  // With levels 3 the loop climbs twice more from the parent; a null parent ends it early.
  gloam::Node* node = from.parent();
  for (int i = 1; node && i < levels; ++i) node = node->parent();
  return node;
}

gloam::Node* findInOverlay(const gloam::Node& from, std::string_view name, int levels) {
  for (int up = 1; up <= levels; ++up) {
    gloam::Node* scope = ancestorOf(from, up);
    // Past the root the higher ancestors are null too, so the search ends here.
    if (!scope) return nullptr;
    if (gloam::Node* found = scope->findDescendant(name)) return found;
  }
  return nullptr;
}

void freeLater(gloam::Node* node) {
  if (node && !node->isQueuedForDeletion()) node->queueFree();
}

}  // namespace pzq
