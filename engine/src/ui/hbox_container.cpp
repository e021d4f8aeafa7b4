/*
 * Builds HBoxContainer's class info once, with BoxContainer as parent and no fields added.
 */
#include "gloam/ui/hbox_container.h"

namespace gloam {

const ClassInfo& HBoxContainer::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<HBoxContainer>("HBoxContainer", &BoxContainer::staticClassInfo()).build();
  return info;
}

}  // namespace gloam
