/*
 * Connects the press to sendIntruderFromKitchen in development builds and hides the button in
 * release builds.
 */
#include "game/platform/debug.h"

#include "game/characters/npc.h"
#include "gloam/core/build_kind.h"

namespace pzq {

const gloam::ClassInfo& Debug::staticClassInfo() {
  static const gloam::ClassInfo info = gloam::ClassBuilder<Debug>("Debug", &gloam::Button::staticClassInfo(), false)
                                           .method("onPressed", &Debug::onPressed)
                                           .build();
  return info;
}

void Debug::ready() {
  gloam::Button::ready();
  // The early return also skips the connection, so there only a direct call of onPressed has an
  // effect.
  if constexpr (gloam::isReleaseBuild()) {
    hide();
    return;
  }
  pressed.connect(this, &Debug::onPressed);
}

void Debug::onPressed() { sendIntruderFromKitchen(*this); }

}  // namespace pzq
