/*
 * Records the logo as the base scene on entry and leaves for the title on request.
 */
#include "game/menus/startup_title.h"

#include "game/core/global.h"
#include "game/core/singletons.h"
#include "game/menus/menu_flow.h"

namespace pzq {

// The word goto is reserved in C++, so the method behind it is called gotoTitle.
const gloam::ClassInfo& StartupTitle::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<StartupTitle>("startupTitle", &gloam::Control::staticClassInfo(), false)
          .method("goto", &StartupTitle::gotoTitle)
          .build();
  return info;
}

void StartupTitle::ready() {
  gloam::Control::ready();
  global(*this).baseScene = name();
}

void StartupTitle::gotoTitle() { goToTitle(*this); }

}  // namespace pzq
