/*
 * Shows or hides a mesh whenever the bus sends changeVisible with a key found in the mesh's name;
 * ready makes the connection, so a signal sent before it is missed.
 */
#include "game/world/mesh_visibility.h"

#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"

namespace pzq {

const gloam::ClassInfo& MeshVisibility::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<MeshVisibility>("meshVisibility", &gloam::MeshInstance3D::staticClassInfo(), false)
          .method("onChangeVisible", &MeshVisibility::onChangeVisible)
          .build();
  return info;
}

void MeshVisibility::ready() { signalBus(*this).changeVisible.connect(this, &MeshVisibility::onChangeVisible); }

void MeshVisibility::onChangeVisible(bool status, const std::string& node) {
  // A mesh without the key keeps its visibility.
  if (nameHasKey(name(), node)) setVisible(status);
}

}  // namespace pzq
