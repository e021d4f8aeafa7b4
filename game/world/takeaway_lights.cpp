/*
 * Answers the bus's takeawayLights event by clearing the "Closing" groups and changing the
 * lantern's lights. Both light changes go through forEachLantern, which finds the lights by name
 * at each event, so no pointers are held between events. The stored scene is checked with the same
 * lookup.
 */
#include "game/world/takeaway_lights.h"

#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "gloam/render/light_3d.h"

namespace pzq {

namespace {
constexpr const char* kLantern = "LanternMain";
constexpr const char* kLanternLights[] = {"MainLight", "SecondLight"};
}  // namespace

const gloam::ClassInfo& TakeawayLights::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<TakeawayLights>("takeawayLights", &gloam::Node3D::staticClassInfo(), false)
          .method("onTakeawayLights", &TakeawayLights::onTakeawayLights)
          .build();
  return info;
}

void TakeawayLights::ready() { signalBus(*this).takeawayLights.connect(this, &TakeawayLights::onTakeawayLights); }

void TakeawayLights::onTakeawayLights(int id) {
  if (id == 1) {
    closeUp();
    forEachLantern([](gloam::Light3D& light) { light.energy /= kDimming; });
  } else if (id == 2) {
    forEachLantern([](gloam::Light3D& light) { light.setVisible(false); });
  }
}

void TakeawayLights::closeUp() {
  // Only the groups' children are queued for freeing; the "Closing" nodes themselves stay, so a
  // second event finds them empty or refilled.
  for (const auto& child : children())
    if (nameHasKey(child->name(), "Closing"))
      for (const auto& item : child->children()) item->queueFree();
}

// Takes a plain function pointer, so the lambdas passed in must capture nothing. A light that is
// not found is skipped.
void TakeawayLights::forEachLantern(void (*act)(gloam::Light3D&)) {
  for (const char* name : kLanternLights)
    if (gloam::Light3D* light = lanternLight(name)) act(*light);
}

gloam::Light3D* TakeawayLights::lanternLight(const char* name) const {
  const Node* lantern = findChild(kLantern);
  // A child that is missing or is no Light3D gives nullptr alike.
  return lantern ? dynamic_cast<gloam::Light3D*>(lantern->findChild(name)) : nullptr;
}

// Stops at the first thing missing and writes fault only when it returns false.
bool TakeawayLights::checkStoredScene(std::string& fault) const {
  if (!findChild(kLantern)) {
    fault = "needs a child 'LanternMain'";
    return false;
  }
  for (const char* name : kLanternLights)
    if (!lanternLight(name)) {
      fault = std::string("needs a light '") + name + "' under 'LanternMain'";
      return false;
    }
  return true;
}

}  // namespace pzq
