/*
 * Registers the StaticBatch type and adds the importer that lets a scene library load .glb files.
 */
#include "gloam/model/model_module.h"

#include "gloam/core/class_registry.h"
#include "gloam/model/model_import.h"
#include "gloam/model/model_textures.h"
#include "gloam/model/static_batch.h"
#include "gloam/scene/scene_library.h"

namespace gloam {

void registerModelTypes(ClassRegistry& classes) { classes.add<StaticBatch>(); }

void installModels(SceneLibrary& scenes) {
  auto textures = std::make_shared<ModelTextures>();
  // The lambda shares ownership of the texture store, so models imported later can reuse its
  // textures; the library is held by reference and must outlive the importer.
  scenes.addImporter(".glb", [&scenes, textures](const std::filesystem::path& file, const std::string& resource) {
    return importModelFile(file, resource, scenes.resourceRoot(), scenes.classes(), textures.get());
  });
}

}  // namespace gloam
