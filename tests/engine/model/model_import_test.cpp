/*
 * Checks how importModel turns binary glTF data into scenes of engine nodes, and what it says
 * about data it refuses. Models are put together in memory with a GlbBuilder: a test adds nodes or
 * edits the JSON document, takes the bytes and hands them to the importer under a resource name.
 * Successful imports are instanced through the fixture's scene library and their nodes looked up
 * by path, so the checks see real node instances. Refused ones are judged by the error text, which
 * has to start with the resource name.
 */
#include "gloam/model/model_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "gloam/model/model_textures.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/omni_light_3d.h"
#include "gloam/render/spot_light_3d.h"
#include "model_fixture.h"

namespace gloam {
namespace {

using nlohmann::json;
using testing::GlbBuilder;

// About 0.7071, both the sine and the cosine of 45 degrees. A glTF rotation is a quaternion in the
// order x, y, z, w, so {0, k, 0, k} turns by twice 45, that is 90 degrees, about y.
const float kHalfSqrt2 = std::sqrt(0.5f);

class ModelImportTest : public ::testing::Test {
 protected:
  // Googletest makes a new object of this class for each test, so the type registry and scene
  // library start afresh, and the temporary folder goes when the fixture is destroyed.
  testing::ModelFixture fixture;
};

TEST_F(ModelImportTest, BuildsTheHierarchyWithNamesTransformsMeshesAndMaterials) {
  GlbBuilder glb;
  // 9729 is OpenGL's LINEAR filter, read back below as linearFilter. The returned index is what
  // the material's baseColorTexture refers to.
  const int texture = glb.addTexture(2, 2, 0xFF00FF00u, {{"magFilter", 9729}});
  const int glass =
      glb.addMaterial({{"pbrMetallicRoughness",
                        {{"baseColorFactor", {1.0, 0.0, 0.0, 0.5}},
                         {"baseColorTexture", {{"index", texture}}},
                         {"roughnessFactor", 0.25}}},
                       {"alphaMode", "BLEND"},
                       {"doubleSided", true},
                       {"emissiveFactor", {0.0, 1.0, 0.0}},
                       {"extensions", {{"KHR_materials_emissive_strength", {{"emissiveStrength", 4.0}}}}}});
  // A 0 in the extras switches the shadow off. Nothing else is set, so this material also shows
  // the defaults: opaque and without a texture.
  const int plain = glb.addMaterial({{"extras", {{"castShadow", 0}}}});
  // Two materials must give two surfaces, in the order glass, plain. The corners run
  // counter-clockwise seen from +z: (1, 0, 0) x (0, 1, 0) = (0, 0, 1), which is the normal
  // expected below.
  const int mesh = glb.addMesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}, {glass, plain});
  const int kitchen = glb.addNode(
      {{"name", "Kitchen"}, {"translation", {1.0, 2.0, 3.0}}, {"rotation", {0.0, kHalfSqrt2, 0.0, kHalfSqrt2}}});
  glb.addNode({{"name", "Fridge"}, {"mesh", mesh}, {"scale", {2.0, 2.0, 2.0}}}, kitchen);
  // Added without a parent, so it is found directly under the model's root. The group list is
  // split at the comma and the blank after it dropped; otherwise "lamps" would not be found.
  glb.addNode({{"name", "Marker.001"}, {"extras", {{"groups", "spawnPoints, lamps"}, {"hidden", 1}}}});

  auto root = fixture.build(glb);
  ASSERT_TRUE(root);
  // The root is named after the file: the fixture's default resource "Models/test.glb" without its
  // folder and extension.
  EXPECT_EQ(root->name(), "test");
  auto* marker = root->getNodeAs<Node3D>("Kitchen");
  ASSERT_TRUE(marker);
  // Compares the exact class, since getNodeAs would also accept a subclass of Node3D; a node
  // without a mesh or extras has to stay a plain one.
  EXPECT_EQ(marker->classInfo().name(), "Node3D");
  EXPECT_NEAR(marker->position().z, 3.0f, 1e-5f);
  EXPECT_NEAR(marker->rotation().y, 90.0f, 1e-3f);
  EXPECT_NEAR(marker->rotation().x, 0.0f, 1e-3f);
  auto* spawn = root->getNodeAs<Node3D>("Marker.001");
  ASSERT_TRUE(spawn);
  EXPECT_TRUE(spawn->isInGroup("spawnPoints"));
  EXPECT_TRUE(spawn->isInGroup("lamps"));
  EXPECT_FALSE(spawn->visible());
  // Kitchen has no extras, so the hidden flag and the groups of its sibling must not show up here.
  EXPECT_TRUE(marker->visible());
  EXPECT_FALSE(marker->isInGroup("spawnPoints"));

  auto* fridge = root->getNodeAs<MeshInstance3D>("Kitchen/Fridge");
  ASSERT_TRUE(fridge);
  EXPECT_EQ(fridge->scale(), Vec3(2.0f));
  ASSERT_EQ(fridge->surfaceCount(), 2u);
  const MeshSurface& surface = fridge->mesh()->surfaces[0];
  EXPECT_NEAR(surface.normals[0].z, 1.0f, 1e-5f);  // computed from the face: the file has none
  EXPECT_EQ(surface.uvs.size(), 3u);

  const Material& a = *fridge->surfaceMaterial(0);
  EXPECT_EQ(a.albedoColor, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
  EXPECT_TRUE(a.transparent);
  EXPECT_TRUE(a.doubleSided);
  EXPECT_FLOAT_EQ(a.roughness, 0.25f);
  // The file gives three emission components and the fourth comes out as 1. The strength of 4 is
  // kept apart in emissionEnergy and not multiplied into the colour.
  EXPECT_EQ(a.emission, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_FLOAT_EQ(a.emissionEnergy, 4.0f);
  ASSERT_TRUE(a.albedoTextureData);
  EXPECT_EQ(a.albedoTextureData->width(), 2);
  // Byte 1 of the first pixel is its green channel.
  EXPECT_EQ(a.albedoTextureData->pixels()[1], 255);  // green
  EXPECT_TRUE(a.albedoTextureData->linearFilter);
  const Material& b = *fridge->surfaceMaterial(1);
  EXPECT_FALSE(b.castShadow);
  EXPECT_FALSE(b.transparent);
  EXPECT_FALSE(b.albedoTextureData);
}

// The model is imported once and instanced twice. Comparing the mesh pointers, not their contents,
// proves that an instance refers to the imported mesh and makes no copy.
TEST_F(ModelImportTest, InstancesShareTheImportedMesh) {
  GlbBuilder glb;
  glb.addNode({{"name", "Box"}, {"mesh", glb.addCube()}});
  SceneLoad load = fixture.import(glb);
  ASSERT_TRUE(load.ok()) << load.error;
  auto first = fixture.tree.scenes.instance(*load.scene);
  auto second = fixture.tree.scenes.instance(*load.scene);
  ASSERT_TRUE(first && second);
  auto* a = first->getNodeAs<MeshInstance3D>("Box");
  auto* b = second->getNodeAs<MeshInstance3D>("Box");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->mesh(), b->mesh());
}

TEST_F(ModelImportTest, ModelsShareImagesOfTheSameBytesAndSampling) {
  // Makes a complete one-box model from a colour and a filter, so that two models can differ in
  // just one of them.
  auto model = [](std::uint32_t rgba, int magFilter) {
    GlbBuilder glb;
    const int texture = glb.addTexture(4, 4, rgba, {{"magFilter", magFilter}});
    const int brick = glb.addMaterial({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", texture}}}}}});
    glb.addNode({{"name", "Wall"}, {"mesh", glb.addCube(0.5f, brick)}});
    return glb;
  };
  // Imports the model anew on each call and returns the texture of its wall. The scene and its
  // nodes are gone on return; the shared_ptr handed back keeps the texture alive. Passing nullptr
  // for shared imports without a common store.
  auto textureOf = [&](const GlbBuilder& glb, ModelTextures* shared) -> std::shared_ptr<Texture> {
    SceneLoad load = importModel(glb.bytes(), "Models/a.glb", fixture.root, fixture.tree.classes, shared);
    if (!load.ok()) return nullptr;
    auto root = fixture.tree.scenes.instance(*load.scene);
    return root->getNodeAs<MeshInstance3D>("Wall")->surfaceMaterial(0)->albedoTextureData;
  };
  const GlbBuilder brickNearest = model(0xFF2040A0u, 9728);
  ModelTextures shared;
  // Held until the end of the test, so no later texture can be given the same address and the
  // pointer comparisons stay meaningful.
  const auto first = textureOf(brickNearest, &shared);
  ASSERT_TRUE(first);
  EXPECT_EQ(textureOf(brickNearest, &shared), first);
  EXPECT_NE(textureOf(model(0xFF2040A0u, 9729), &shared), first);  // the same picture, filtered otherwise
  // The colour differs from the first one by a single bit (A0 against A1), which is enough to make
  // it a different image.
  EXPECT_NE(textureOf(model(0xFF2040A1u, 9728), &shared), first);  // another picture
  EXPECT_NE(textureOf(brickNearest, nullptr), first);
}

/// A valid model of one box "Wall" that each case below breaks in one way.
struct BrokenModel {
  // Shown only when a check fails, to tell which case it was.
  const char* fault;
  // Receives a builder that already holds "Wall" as node 0, drawing mesh 0, which is why the cases
  // address them by these indices.
  std::function<void(GlbBuilder&)> breakIt;
  std::string expected;  ///< part of the message after "Models/test.glb: "
};

TEST_F(ModelImportTest, RefusesBrokenFilesNamingTheFileAndTheNode) {
  const std::vector<BrokenModel> cases = {
      {"index out of range",
       [](GlbBuilder& g) {
         // Adds a second mesh of three vertices, where 0 to 2 are valid indices, and points the
         // wall at it.
         g.doc["nodes"][0]["mesh"] = g.addMesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 99});
       },
       "node 'Wall': index 99 is out of range (3 vertices)"},
      {"missing texture",
       [](GlbBuilder& g) {
         // The image is reached through a chain: primitive, material, texture, image. Each link is
         // set here, so the one thing wrong is the file that does not exist. The uri is taken
         // relative to the model's folder, hence "Models/" in the message.
         g.doc["images"] = {{{"uri", "Textures/missing.png"}}};
         g.doc["textures"] = {{{"source", 0}}};
         g.doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
         g.doc["meshes"][0]["primitives"][0]["material"] = 0;
       },
       "node 'Wall': missing texture 'Models/Textures/missing.png'"},
      {"texture outside the assets",
       [](GlbBuilder& g) {
         // From Models/ the first ".." reaches the assets root and the other two climb above it.
         // The message quotes the uri as written, not a resolved path.
         g.doc["images"] = {{{"uri", "../../../etc/passwd"}}};
         g.doc["textures"] = {{{"source", 0}}};
         g.doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
         g.doc["meshes"][0]["primitives"][0]["material"] = 0;
       },
       "node 'Wall': texture '../../../etc/passwd' lies outside the assets folder"},
      {"unknown collider kind",
       [](GlbBuilder& g) {
         g.doc["nodes"][0]["extras"] = {{"collider", "sphere"}};
       },
       "node 'Wall': unknown collider kind 'sphere' (expected box, convex or trimesh)"},
      {"unknown body kind",
       [](GlbBuilder& g) {
         // The collider is a valid one, so the body kind is all there is to refuse.
         g.doc["nodes"][0]["extras"] = {{"collider", "box"}, {"body", "rigid"}};
       },
       "node 'Wall': unknown body kind 'rigid'"},
      {"triangle mesh area",
       [](GlbBuilder& g) {
         g.doc["nodes"][0]["extras"] = {{"collider", "trimesh"}, {"body", "area"}};
       },
       "node 'Wall': an area cannot have a trimesh collider"},
      {"collider without a mesh",
       [](GlbBuilder& g) {
         // The wall stays intact and a second node is at fault, so the message has to name "Zone".
         g.addNode({{"name", "Zone"}, {"extras", {{"collider", "box"}}}});
       },
       "node 'Zone': a collider needs a mesh"},
      {"layer that is no number",
       [](GlbBuilder& g) {
         g.doc["nodes"][0]["extras"] = {{"collider", "box"}, {"layer", "ground"}};
       },
       "node 'Wall': custom property 'layer' must be a number"},
      {"coarse distance below zero",
       [](GlbBuilder& g) {
         g.doc["nodes"][0]["extras"] = {{"static", 1}, {"coarseDistance", -20}};
       },
       "node 'Wall': custom property 'coarseDistance' must be 0 (never) or a distance in metres"},
      {"coarse distance that is no number",
       [](GlbBuilder& g) {
         // The node is not marked static, yet the property is still checked.
         g.doc["nodes"][0]["extras"] = {{"coarseDistance", "far"}};
       },
       "node 'Wall': custom property 'coarseDistance' must be a number"},
      {"light layers of a fraction",
       [](GlbBuilder& g) {
         // A number, unlike "far" above, but not a whole one. The upper limit in the message is
         // 2^32 - 1, the largest 32-bit value.
         g.doc["nodes"][0]["extras"] = {{"lightLayers", 1.5}};
       },
       "node 'Wall': custom property 'lightLayers' must be a whole number from 0 to 4294967295"},
      {"name with a slash", [](GlbBuilder& g) { g.doc["nodes"][0]["name"] = "Kitchen/Wall"; },
       "node 'Kitchen/Wall': a node name must not hold '/' or ':'"},
      {"two siblings of one name",
       [](GlbBuilder& g) {
         // Both walls hang directly from the root, named "test" after the file, so that is the
         // parent the message gives.
         g.addNode({{"name", "Wall"}});
       },
       "node 'Wall': two nodes of 'test' share this name"},
      {"node that is its own child", [](GlbBuilder& g) { g.doc["nodes"][0]["children"] = {0}; },
       "node 'Wall': the node hierarchy has a cycle"},
      {"accessor past its buffer", [](GlbBuilder& g) { g.doc["accessors"][0]["count"] = 1000; },
       "node 'Wall': POSITION: the accessor runs past the end of its buffer view"},
      {"lines instead of triangles", [](GlbBuilder& g) { g.doc["meshes"][0]["primitives"][0]["mode"] = 1; },
       "node 'Wall': only triangle meshes are supported"},
      {"mesh that does not exist", [](GlbBuilder& g) { g.doc["nodes"][0]["mesh"] = 7; },
       "node 'Wall': mesh 7 does not exist"},
      {"animation keys out of order",
       [](GlbBuilder& g) {
         const int times = g.addFloats({0.0f, 2.0f, 1.0f}, "SCALAR");
         // Three vectors for three keys: the counts agree and only the times 0, 2, 1 are out of
         // order.
         const int values = g.addFloats({0, 0, 0, 1, 0, 0, 2, 0, 0}, "VEC3");
         json animation = {{"name", "slide"}};
         animation["samplers"].push_back({{"input", times}, {"output", values}});
         // Node 0 is the wall. The message names the animation where other cases name a node, and
         // the wall as the target.
         animation["channels"].push_back({{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}});
         g.doc["animations"].push_back(animation);
       },
       "node 'animation 'slide'': the key times of 'Wall' are not in order"},
      {"position that is not a number",
       [](GlbBuilder& g) {
         // The bad value is the y of the third vertex; the indices are valid.
         g.doc["nodes"][0]["mesh"] = g.addMesh({0, 0, 0, 1, 0, 0, 0, NAN, 0}, {0, 1, 2});
       },
       "node 'Wall': POSITION: a value is not a finite number"},
      {"transform out of range",
       [](GlbBuilder& g) {
         // 1e300 fits the double that JSON numbers are read as but is far beyond a float's largest
         // value, about 3.4e38.
         g.doc["nodes"][0]["translation"] = {1e300, 0.0, 0.0};
       },
       "node 'Wall': the transform is not finite"},
      {"animated node marked static",
       [](GlbBuilder& g) {
         // The animation itself is sound: two keys in order with two values. Only its pairing with
         // the static mark is refused.
         g.doc["nodes"][0]["extras"] = {{"static", 1}};
         json animation = {{"name", "shake"}};
         animation["samplers"].push_back(
             {{"input", g.addFloats({0.0f, 1.0f}, "SCALAR")}, {"output", g.addFloats({0, 0, 0, 1, 0, 0}, "VEC3")}});
         animation["channels"].push_back({{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}});
         g.doc["animations"].push_back(animation);
       },
       "node 'animation 'shake'': 'Wall' moves but is marked static"},
      {"no scene",
       [](GlbBuilder& g) {
         // "scene" is an index into "scenes", so both go together and no index is left pointing at
         // nothing.
         g.doc.erase("scenes");
         g.doc.erase("scene");
       },
       "the file holds no scene"},
  };
  for (const BrokenModel& c : cases) {
    // A new model for each case keeps one case's damage out of the next.
    GlbBuilder glb;
    glb.addNode({{"name", "Wall"}, {"mesh", glb.addCube()}});
    c.breakIt(glb);
    SceneLoad load = fixture.import(glb);
    EXPECT_FALSE(load.ok()) << c.fault;
    // rfind from position 0 equals 0 only if the message starts with the given text; more may
    // follow it.
    EXPECT_EQ(load.error.rfind("Models/test.glb: " + c.expected, 0), 0u) << c.fault << ": " << load.error;
  }
}

TEST_F(ModelImportTest, RefusesDamagedBytes) {
  GlbBuilder glb;
  glb.addNode({{"name", "Wall"}, {"mesh", glb.addCube()}});
  const std::vector<std::uint8_t> whole = glb.bytes();
  // In turn: half the file, the file short of its last 8 bytes, a start shorter than the 12-byte
  // header of a binary glTF, and bytes without its "glTF" mark.
  const std::vector<std::vector<std::uint8_t>> damaged = {
      std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)),
      std::vector<std::uint8_t>(whole.begin(), whole.end() - 8),
      std::vector<std::uint8_t>(whole.begin(), whole.begin() + 10),
      std::vector<std::uint8_t>(64, 'x'),
  };
  for (const auto& bytes : damaged) {
    // Calls the importer directly because the fixture's import takes a builder, not raw bytes.
    SceneLoad load = importModel(bytes, "Models/test.glb", fixture.root, fixture.tree.classes);
    EXPECT_FALSE(load.ok()) << bytes.size() << " bytes";
    EXPECT_EQ(load.error.rfind("Models/test.glb: ", 0), 0u) << load.error;
  }
}

TEST_F(ModelImportTest, PointAndSpotLightsBecomeEngineLights) {
  GlbBuilder glb;
  // The exporter writes candela: a 30 W lamp is 30 / (4 pi) * 683.
  const double thirtyWatts = 30.0 / (4.0 * 3.14159265358979) * 683.0;
  glb.doc["extensionsUsed"] = {"KHR_lights_punctual"};
  // Nodes refer to these by position: 0 is the point light, 1 the spot light. Both have the same
  // intensity, so the lantern's own energy below can be told from a converted one.
  glb.doc["extensions"]["KHR_lights_punctual"]["lights"] = {
      {{"type", "point"}, {"color", {1.0, 0.5, 0.25}}, {"intensity", thirtyWatts}},
      {{"type", "spot"}, {"intensity", thirtyWatts}, {"spot", {{"innerConeAngle", 0.25}, {"outerConeAngle", 0.5}}}}};
  glb.addNode({{"name", "StreetLamp"}, {"extensions", {{"KHR_lights_punctual", {{"light", 0}}}}}});
  glb.addNode({{"name", "LanternMain"},
               {"extras", {{"energy", 2.5}, {"range", 7.0}}},
               {"extensions", {{"KHR_lights_punctual", {{"light", 1}}}}}});
  auto root = fixture.build(glb);
  ASSERT_TRUE(root);
  auto* lamp = root->getNodeAs<OmniLight3D>("StreetLamp");
  ASSERT_TRUE(lamp);
  // Thirty watts, about 1630.5 candela, come out as energy 3, one unit for ten watts.
  EXPECT_NEAR(lamp->energy, 3.0f, 1e-4f);
  EXPECT_EQ(lamp->color, (Color{1.0f, 0.5f, 0.25f, 1.0f}));
  auto* lantern = root->getNodeAs<SpotLight3D>("LanternMain");
  ASSERT_TRUE(lantern);
  // The node's extras win over the light's intensity in the file.
  EXPECT_FLOAT_EQ(lantern->energy, 2.5f);
  EXPECT_FLOAT_EQ(lantern->range, 7.0f);
  // The outer cone angle of 0.5 radians in degrees: 0.5 * 180 / pi = 28.6479. The inner angle is
  // half the outer one, which gives the softness of 0.5.
  EXPECT_NEAR(lantern->spotAngle, 28.6479f, 1e-3f);
  EXPECT_NEAR(lantern->spotSoftness, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace gloam
