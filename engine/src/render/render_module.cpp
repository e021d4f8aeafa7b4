/*
 * Connects the render module to the engine: one function makes its node classes known to a class
 * registry, the other gives a scene tree its render service.
 */
#include "gloam/render/render_module.h"

#include <memory>

#include "gloam/core/class_registry.h"
#include "gloam/render/directional_light_3d.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/omni_light_3d.h"
#include "gloam/render/render_service.h"
#include "gloam/render/screen_effect.h"
#include "gloam/render/spot_light_3d.h"
#include "gloam/render/world_environment.h"
#include "gloam/scene/scene_library.h"

namespace gloam {

void registerRenderTypes(ClassRegistry& classes) {
  classes.add<MeshInstance3D>();
  classes.add<OmniLight3D>();
  classes.add<SpotLight3D>();
  classes.add<DirectionalLight3D>();
  classes.add<WorldEnvironment>();
  classes.add<ScreenEffect>();
}

void installRender(SceneTree& tree) {
  // Repeat calls on one tree keep the service it already has, along with its scales and draw list
  // sources.
  if (tree.service<RenderService>()) return;
  tree.addService(std::make_unique<RenderService>(tree.scenes().resourceRoot()));
}

}  // namespace gloam
