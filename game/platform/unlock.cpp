/*
 * Links a button press to clearing the shared player lock, in development builds only.
 */
#include "game/platform/unlock.h"

#include "game/core/global.h"
#include "game/core/singletons.h"
#include "gloam/core/build_kind.h"

namespace pzq {

const gloam::ClassInfo& Unlock::staticClassInfo() {
  static const gloam::ClassInfo info = gloam::ClassBuilder<Unlock>("Unlock", &gloam::Button::staticClassInfo(), false)
                                           .method("onPressed", &Unlock::onPressed)
                                           .build();
  return info;
}

void Unlock::ready() {
  gloam::Button::ready();
  // Returning before the connect leaves a release build's button unlinked to onPressed here as
  // well as hidden.
  if constexpr (gloam::isReleaseBuild()) {
    hide();
    return;
  }
  pressed.connect(this, &Unlock::onPressed);
}

void Unlock::onPressed() { global(*this).PlayerLock = false; }

}  // namespace pzq
