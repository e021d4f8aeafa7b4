/*
 * Registers FButton as a kind of ActionButton, adding no methods of its own.
 */
#include "game/platform/f_button.h"

namespace pzq {

const gloam::ClassInfo& FButton::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<FButton>("FButton", &ActionButton::staticClassInfo(), false).build();
  return info;
}

}  // namespace pzq
