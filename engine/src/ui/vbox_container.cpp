/*
 * Describes VBoxContainer for reflection as a BoxContainer with no members added.
 */
#include "gloam/ui/vbox_container.h"

namespace gloam {

const ClassInfo& VBoxContainer::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<VBoxContainer>("VBoxContainer", &BoxContainer::staticClassInfo()).build();
  return info;
}

}  // namespace gloam
