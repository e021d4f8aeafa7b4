// MeshInstance3D from scene data: one material per surface, owned per instance.
#include "gloam/render/mesh_instance_3d.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace gloam {
namespace {

using testing::RenderFixture;

// Loads MeshInstance3D nodes from YAML and checks that a change to one surface stays there, that
// surfaces without an entry get a default material, and that faulty props are refused.
// RenderFixture does the loading: load() puts the node in the tree, loadError() returns the reason
// for a refusal, and one test parses once and instances twice by itself. Both barriers below start
// with equal materials, so a later difference can only come from the test's own change.
constexpr const char* kTwoBarriers = R"(
root:
  name: Room
  type: Node3D
  children:
    - name: BarrierA
      type: MeshInstance3D
      props:
        mesh: {primitive: quad, size: [2, 2]}
        materials: [{shader: Shaders/barrier, params: {Fade_Distance: 2.5}}]
    - name: BarrierB
      type: MeshInstance3D
      props:
        mesh: {primitive: quad, size: [2, 2]}
        materials: [{shader: Shaders/barrier, params: {Fade_Distance: 2.5}}]
)";

TEST(MeshInstance3D, ShaderParametersBelongToEachInstance) {
  RenderFixture f;
  Node* room = f.load(kTwoBarriers);
  ASSERT_TRUE(room);
  auto* a = room->getNodeAs<MeshInstance3D>("BarrierA");
  auto* b = room->getNodeAs<MeshInstance3D>("BarrierB");
  ASSERT_TRUE(a && b);
  a->surfaceMaterial(0)->setShaderParameter("Fade_Distance", 15.0);
  EXPECT_EQ(a->surfaceMaterial(0)->shaderParameter("Fade_Distance"), Variant(15.0));
  EXPECT_EQ(b->surfaceMaterial(0)->shaderParameter("Fade_Distance"), Variant(2.5));
  EXPECT_EQ(a->surfaceMaterial(0)->shader, "Shaders/barrier");
  // The scene text sets no "Color", and asking for a parameter that was not set gives nil.
  EXPECT_TRUE(a->surfaceMaterial(0)->shaderParameter("Color").isNil());
}

TEST(MeshInstance3D, InstancesOfOneStoredSceneDoNotShareMaterials) {
  RenderFixture f;
  SceneLoad loaded = f.scenes.parse(kTwoBarriers, "two.yaml");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  // Both copies come from one parsed scene, so a material held by the scene and shared between
  // them would carry the 5.0 over into the second.
  auto first = f.scenes.instance(*loaded.scene);
  auto second = f.scenes.instance(*loaded.scene);
  first->getNodeAs<MeshInstance3D>("BarrierA")->surfaceMaterial(0)->setShaderParameter("Fade_Distance", 5.0);
  EXPECT_EQ(second->getNodeAs<MeshInstance3D>("BarrierA")->surfaceMaterial(0)->shaderParameter("Fade_Distance"),
            Variant(2.5));
}

TEST(MeshInstance3D, SurfaceTextureOverrideTouchesOnlyItsSurface) {
  RenderFixture f;
  Node* root = f.load(R"(
root:
  name: Face
  type: MeshInstance3D
  props:
    mesh:
      surfaces:
        - {positions: [0,0,0, 1,0,0, 0,1,0], normals: [0,0,1, 0,0,1, 0,0,1], uvs: [0,0, 1,0, 0,1], indices: [0,1,2]}
        - {positions: [0,0,0, 1,0,0, 0,1,0], normals: [0,0,1, 0,0,1, 0,0,1], uvs: [0,0, 1,0, 0,1], indices: [0,1,2]}
    materials: [{albedoTexture: Imports/Textures/KillerFaceCalm.jpg}, {albedoTexture: Imports/Textures/brick.png}]
)");
  auto* face = dynamic_cast<MeshInstance3D*>(root);
  ASSERT_TRUE(face);
  ASSERT_EQ(face->surfaceCount(), 2u);
  // The override is kept apart from the material: surfaceTexture() reports the new path while
  // albedoTexture still holds the loaded one, which is what makes going back possible.
  face->setSurfaceTexture(0, "Imports/Textures/KillerFaceManic.jpg");
  EXPECT_EQ(face->surfaceTexture(0), "Imports/Textures/KillerFaceManic.jpg");
  EXPECT_EQ(face->surfaceTexture(1), "Imports/Textures/brick.png");
  EXPECT_EQ(face->surfaceMaterial(0)->albedoTexture, "Imports/Textures/KillerFaceCalm.jpg");
  // An empty path takes the override off, so surface 0 shows its material's own texture again.
  face->setSurfaceTexture(0, "");
  EXPECT_EQ(face->surfaceTexture(0), "Imports/Textures/KillerFaceCalm.jpg");
  face->setSurfaceTexture(7, "Imports/Textures/brick.png");  // no such surface: reported, ignored
  // Looks at the last console line only, so nothing else may be logged between the call and this
  // check.
  EXPECT_NE(f.tree.console().lines().back().find("no surface 7"), std::string::npos);
}

TEST(MeshInstance3D, SurfacesWithoutAMaterialEntryGetTheStandardOne) {
  RenderFixture f;
  auto* box =
      dynamic_cast<MeshInstance3D*>(f.load("root: {name: Box, type: MeshInstance3D, props: {mesh: {primitive: box}}}"));
  ASSERT_TRUE(box);
  ASSERT_EQ(box->surfaceCount(), 1u);
  EXPECT_TRUE(box->surfaceMaterial(0)->shader.empty());
  EXPECT_EQ(box->surfaceMaterial(0)->albedoColor, (Color{1, 1, 1, 1}));
  // A box has the single surface 0, so index 1 is past the end and gives null.
  EXPECT_EQ(box->surfaceMaterial(1), nullptr);
}

TEST(MeshInstance3D, CallableByNameForScriptsAndAnimationKeys) {
  RenderFixture f;
  Node* room = f.load(kTwoBarriers);
  auto* a = room->getNodeAs<MeshInstance3D>("BarrierA");
  Variant result;
  // The values stand in the method's own order: surface index, parameter name, new value.
  const Variant args[] = {0, "Fade_Distance", 9.0};
  ASSERT_TRUE(callMethod(*a, "setSurfaceShaderParameter", args, result));
  EXPECT_EQ(a->surfaceMaterial(0)->shaderParameter("Fade_Distance"), Variant(9.0));
}

struct BadScene {
  const char* label;
  const char* props;
  const char* fault;
};

TEST(MeshInstance3D, FaultyDataIsRefusedNamingTheNode) {
  // In the "material value" case the empty first entry is valid, so "material 1" shows that
  // entries are counted from 0 and that the fault is pinned to the right one.
  const BadScene cases[] = {
      {"unknown primitive", "{mesh: {primitive: teapot}}", "unknown primitive 'teapot'"},
      {"material key", "{mesh: {primitive: box}, materials: [{albedo: [1, 0, 0]}]}",
       "material 0: unknown material key 'albedo'"},
      {"material value", "{mesh: {primitive: box}, materials: [{}, {roughness: rough}]}",
       "material 1: material key 'roughness' has a wrong value"},
      {"materials not a list", "{mesh: {primitive: box}, materials: {roughness: 1}}", "Broken"},
  };
  for (const BadScene& c : cases) {
    RenderFixture f;
    const std::string yaml = std::string("root: {name: Broken, type: MeshInstance3D, props: ") + c.props + "}";
    const std::string error = f.loadError(yaml);
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.label << ": '" << error << "'";
    EXPECT_NE(error.find("Broken"), std::string::npos) << c.label << ": names the node: '" << error << "'";
    // loadError() also returns faults found while instancing, so parsing once more proves that
    // these are caught before any node is made.
    EXPECT_FALSE(f.scenes.parse(yaml, "test.yaml").ok()) << c.label << ": refused when the file loads";
  }
}

}  // namespace
}  // namespace gloam
