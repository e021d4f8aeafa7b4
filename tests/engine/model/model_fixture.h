#pragma once
// A tree whose registry knows the node types a model can hold, and a resource root in a
// temporary folder for models read from files.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "glb_builder.h"
#include "gloam/animation/animation_module.h"
#include "gloam/core/files.h"
#include "gloam/model/model_import.h"
#include "gloam/model/model_module.h"
#include "gloam/physics/physics_module.h"
#include "gloam/render/render_module.h"
#include "support/tree_fixture.h"

namespace gloam::testing {

struct ModelFixture {
  ModelFixture()
      : root(std::filesystem::temp_directory_path() / ("gloam_models_" + std::to_string(::getpid()))), tree(root) {
    registerPhysicsTypes(tree.classes);
    registerAnimationTypes(tree.classes);
    registerRenderTypes(tree.classes);
    registerModelTypes(tree.classes);
    installModels(tree.scenes);
  }
  ~ModelFixture() { std::filesystem::remove_all(root); }

  SceneLoad import(const GlbBuilder& glb, const std::string& resource = "Models/test.glb") {
    const std::vector<std::uint8_t> bytes = glb.bytes();
    return importModel(bytes, resource, root, tree.classes);
  }
  /// A fresh instance of the model, or nullptr (with the failure shown by the test).
  std::unique_ptr<Node> build(const GlbBuilder& glb) {
    SceneLoad load = import(glb);
    if (!load.ok()) {
      ADD_FAILURE() << load.error;
      return nullptr;
    }
    std::string error;
    auto node = tree.scenes.instance(*load.scene, error);
    if (!node) ADD_FAILURE() << error;
    return node;
  }
  void writeFile(const std::string& resource, const std::vector<std::uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    std::filesystem::create_directories((root / resource).parent_path());
    ASSERT_TRUE(files::writeTextAtomic(root / resource, text));
  }

  std::filesystem::path root;
  TreeFixture tree;
};

}  // namespace gloam::testing
