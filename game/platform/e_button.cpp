/*
 * Registers EButton as a kind of ActionButton, adding no methods of its own.
 */
#include "game/platform/e_button.h"

namespace pzq {

const gloam::ClassInfo& EButton::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<EButton>("EButton", &ActionButton::staticClassInfo(), false).build();
  return info;
}

}  // namespace pzq
