#pragma once
// The model module's registration: binary glTF models as stored scenes, and static batching.
namespace gloam {

class ClassRegistry;
class SceneLibrary;

/// Adds StaticBatch. Called once at start-up by the engine.
void registerModelTypes(ClassRegistry& classes);
/// Lets `scenes` instance "Models/X.glb" resources (see model_import.h).
void installModels(SceneLibrary& scenes);

}  // namespace gloam
