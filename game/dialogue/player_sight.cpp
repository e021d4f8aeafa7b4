/*
 * Turns what the camera ray hits on each physics tick into HUD labels, a reticle, dialogue starts
 * and animation signals. Object names carry the rules: keys such as Text, Anim, | and ~ decide
 * what can be selected and what a press does. A tick runs in a fixed order: door renaming and
 * reach, one-time sightings, labels, the press, then the reticle and the lock release.
 * Global.PlayerLock joins it to the dialogue: ScreenText and the menu set the lock, and
 * releaseLock clears it once they are finished.
 */
#include "game/dialogue/player_sight.h"

#include <cstdlib>

#include "game/core/global.h"
#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/dialogue/dialogue_text.h"
#include "game/dialogue/message_list.h"
#include "game/dialogue/object_text.h"
#include "game/dialogue/screen_text.h"
#include "game/platform/plugin_singleton.h"
#include "game/player/head_x.h"
#include "game/player/head_y.h"
#include "game/player/player.h"
#include "gloam/input/input.h"
#include "gloam/scene/camera3d.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/ui/label.h"

namespace pzq {
namespace {

// Open bounds on the camera's world x: -53 lies inside, -52 itself does not.
constexpr double kJumpscareLow = -53.7;
constexpr double kJumpscareHigh = -52.0;

bool has(const std::string& name, std::string_view key) { return nameHasKey(name, key); }

}  // namespace

const gloam::ClassInfo& PlayerSight::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<PlayerSight>("PlayerSight", &gloam::RayCast3D::staticClassInfo(), false)
          .field("started", &PlayerSight::started)
          .field("checkFood", &PlayerSight::checkFood)
          .field("SuperPlayerLock", &PlayerSight::SuperPlayerLock)
          .build();
  return info;
}

PlayerSight::PlayerSight() { setPhysicsProcessing(true); }

gloam::Node* PlayerSight::hud(const char* name) const {
  // "../onScreen/<name>" step by step: the tick asks for several, and a path text would be
  // put together for each.
  gloam::Node* screen = parent() ? parent()->findChild("onScreen") : nullptr;
  return screen ? screen->findChild(name) : nullptr;
}

// Climbs from the ray over camera, headY and headX to the Player; a missing step gives nullptr.
Player* PlayerSight::body() const {
  gloam::Node* camera = parent();
  gloam::Node* headY = camera ? camera->parent() : nullptr;
  gloam::Node* headX = headY ? headY->parent() : nullptr;
  return headX ? dynamic_cast<Player*>(headX->parent()) : nullptr;
}

ScreenText* PlayerSight::screenText() const { return dynamic_cast<ScreenText*>(hud("ScreenText")); }

void PlayerSight::setLabel(const char* name, const std::string& text) const {
  if (auto* label = dynamic_cast<gloam::Label*>(hud(name))) label->text = text;
}

void PlayerSight::ready() {
  started = false;
  checkFood = false;
  SuperPlayerLock = false;
  for (const char* reticle : {"ReticleIdle", "ReticleSelect"})
    if (auto* c = dynamic_cast<gloam::Control*>(hud(reticle))) c->hide();
  setLabel("Context", "");
  setLabel("Object", "");
}

void PlayerSight::physicsProcess(double delta) {
  (void)delta;
  // Cleared on each tick, so a name stays up only while its object is in reach. Context is cleared
  // in reticle instead.
  setLabel("Object", "");
  bool seen = false;
  std::string name;
  if (gloam::Node* object = isColliding() ? getCollider() : nullptr) {
    // Runs before the reach test and before `name` is read, so a renamed door can be selected in
    // the same tick.
    frontDoor(*object);
    seen = inReach(*object);
    if (seen) {
      sightings(*object);
      if (gloam::Node* item = object->findChild("itemName")) {
        if (!checkFood &&
            (has(object->name(), "Bread") || has(object->name(), "Cereal") || has(object->name(), "Fridge")))
          checkFood = true;
        setLabel("Object", nodeText(item));
      }
      if (gloam::Node* context = object->findChild("context")) setLabel("Context", nodeText(context));
      if (tree()->input().isActionJustPressed("interact")) interact(*object);
    }
    // The object may have gone (a picked-up item); read its name only while it is there.
    if (isColliding() && getCollider() == object) name = object->name();
  }
  const Player* p = body();
  // An occupied player keeps the reticle as it was; with no player found it is still updated.
  if (!p || !p->occupied) reticle(seen, name);
  releaseLock();
}

bool PlayerSight::inReach(const gloam::Node& object) const {
  double reach = kReach;
  // atof gives 0 for a text that is no number, which leaves such an object practically out of
  // reach.
  if (const gloam::Node* range = object.findChild("range")) reach = std::atof(nodeText(range).c_str());
  return glm::distance(globalPosition(), getCollisionPoint()) <= reach;
}

void PlayerSight::frontDoor(gloam::Node& object) const {
  const Global& g = global(*this);
  // The test for "|" makes this happen once per door: Door_Front becomes Door_Front|Anim, which
  // reticle shows as selectable and interact answers with an animation.
  if (g.Task.asString() == "Takeaway" && has(object.name(), "Door_Front") && !has(object.name(), "|"))
    object.setName(object.name() + "|Anim");
}

void PlayerSight::sightings(gloam::Node& object) {
  auto* text = dynamic_cast<ObjectText*>(&object);
  ScreenText* screen = screenText();
  if (!text || !screen) return;
  // Read straight from Text1, without getText, so textPath and the current conversation stay
  // untouched.
  auto firstText = [&] { return messagesOf(nodeText(object.findChild("Text1"))); };
  if (has(object.name(), "deadBodies") && !text->bodies_onceOnly) {
    text->bodies_onceOnly = true;
    screen->startDialogue(text, firstText());
    global(*this).murderFound = true;
  }
  const Player* p = body();
  // Without a player or camera x is 0, outside the jump scare's bounds, so the scare does not
  // fire.
  const double x = p && p->camera() ? p->camera()->globalPosition().x : 0.0;
  if (has(object.name(), "Jumpscare") && x > kJumpscareLow && x < kJumpscareHigh && !text->jumpscare_onceOnly) {
    text->jumpscare_onceOnly = true;
    screen->startDialogue(text, firstText());
  }
}

void PlayerSight::interact(gloam::Node& object) {
  // A copy, so the key tests below use the name as it was at the press, even if a call in between
  // renames the object.
  const std::string name = object.name();
  auto* text = dynamic_cast<ObjectText*>(&object);
  if (has(name, "Text") && !global(*this).PlayerLock && !has(name, "~") && text) {
    if (has(name, "housePhone"))
      if (PluginSingleton* ads = pluginSingleton(*this)) ads->showVideo();
    if (has(name, "NPC"))
      if (gloam::Node* grand = object.parent() ? object.parent()->parent() : nullptr)
        signalBus(*this).emitAttention(grand->getNode("turnHead/lookAt"));
    if (ScreenText* screen = screenText()) screen->startDialogue(text, text->getText());
  }
  // Independent of the dialogue part: a name with both Text and Anim can do both.
  if (has(name, "Anim")) signalBus(*this).emitPlayAnimation(&object);
}

void PlayerSight::reticle(bool seen, const std::string& name) const {
  auto* idle = dynamic_cast<gloam::Control*>(hud("ReticleIdle"));
  auto* select = dynamic_cast<gloam::Control*>(hud("ReticleSelect"));
  auto show = [&](bool idleOn, bool selectOn) {
    if (idle) idle->setVisible(idleOn);
    if (select) select->setVisible(selectOn);
  };
  if (global(*this).PlayerLock) {
    show(false, false);
    setLabel("Context", "");
    setLabel("Object", "");
  } else if (seen && has(name, "|") && !has(name, "~")) {
    const bool locked = has(name, "noSelect");
    show(locked, !locked);
  } else {
    // The Object label stays, so an item in reach without "|" still shows its name beside the idle
    // reticle.
    show(true, false);
    setLabel("Context", "");
  }
}

void PlayerSight::releaseLock() {
  Global& g = global(*this);
  const Player* p = body();
  ScreenText* screen = screenText();
  // Each return stands for something that still holds the lock: the opening, a set `end`, an open
  // menu, running text, a black screen even partly visible, or a forced look.
  if (!started || !g.end.isNil() || !screen || !p) return;
  const auto* menu = dynamic_cast<const gloam::Control*>(hud("dialogueOptionsControl"));
  if (menu && menu->visible()) return;
  if (!screen->idle() || screen->blackAlpha() != 0.0f) return;
  const HeadX* x = p->headX();
  const HeadY* y = p->headY();
  if ((x && x->forcedAttention) || (y && y->forcedAttention)) return;
  if (g.PlayerLock && !SuperPlayerLock) {
    g.PlayerLock = false;
    // A colour set by a COLOUR directive lasts over several lists until the lock is released here.
    screen->fontColor = {1, 1, 1, 1};
  }
}

}  // namespace pzq
