#pragma once
// Registration of the scene module's node types (Node, Node3D, Camera3D, Timer).
namespace gloam {
class ClassRegistry;
void registerSceneTypes(ClassRegistry& classes);
}  // namespace gloam
