// What a frame would show, gathered headless: culling, inherited visibility, lights per object.
#include "gloam/render/visible_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "gloam/render/directional_light_3d.h"
#include "gloam/render/frustum.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/omni_light_3d.h"
#include "gloam/render/primitive_mesh.h"
#include "gloam/render/render_service.h"
#include "gloam/render/screen_effect.h"
#include "gloam/render/world_environment.h"
#include "gloam/scene/camera3d.h"
#include "render_fixture.h"

namespace gloam {
namespace {

using testing::RenderFixture;

// Checks collectVisible, which walks a scene tree and returns a VisibleSet of mesh instances,
// lights, the environment and screen effects, with no window needed. Most tests build a small tree
// on ViewFixture, which adds a current camera, then gather a set and look nodes up in it. An
// instance the camera cannot see may still be in the set with inView false, so being gathered and
// being in view are checked apart. The later tests cover the frustum, letterboxing, ambient light,
// the render service's settings and the development scene.
std::shared_ptr<const Mesh> unitBox() {
  auto mesh = std::make_shared<Mesh>();
  mesh->surfaces.push_back(primitives::box(Vec3(1.0f)));
  return mesh;
}

struct ViewFixture : RenderFixture {
  ViewFixture() {
    camera = add<Camera3D>();
    camera->setCurrent(true);  // at the origin looking down -Z
  }
  // The position is relative to `parent`, so the box is at that place in the world only under an
  // unmoved parent.
  MeshInstance3D* box(Node& parent, Vec3 position) {
    auto* m = parent.add<MeshInstance3D>();
    m->setMesh(unitBox());
    m->setPosition(position);
    return m;
  }
  // False both for a node outside the view and for one not in the set at all; gathered() tells the
  // two apart.
  bool inView(const VisibleSet& set, const MeshInstance3D* node) const {
    for (const VisibleInstance& i : set.instances)
      if (i.node == node) return i.inView;
    return false;
  }
  // True for any entry of the node, whatever its inView says.
  bool gathered(const VisibleSet& set, const MeshInstance3D* node) const {
    for (const VisibleInstance& i : set.instances)
      if (i.node == node) return true;
    return false;
  }
  Camera3D* camera = nullptr;
};

TEST(VisibleSet, CullsWhatTheCameraCannotSee) {
  ViewFixture f;
  struct Case {
    Vec3 position;
    bool visible;
  };
  // Boxes reach half a metre each way from their centre. The one at z -399 is in and the one at
  // -420 is out, so the far limit lies between them. The last spans z -0.1 to 0.9: its centre is
  // behind the camera but part of it is in front.
  const Case cases[] = {{{0, 0, -5}, true},   {{0, 0, 5}, false},    {{40, 0, -5}, false},
                        {{0, 0, -399}, true}, {{0, 0, -420}, false}, {{3, 2, -5}, true},
                        {{0, 30, -5}, false}, {{0, 0, 0.4f}, true}};  // straddling the eye
  // Kept in the order of the cases, so one index serves both.
  std::vector<MeshInstance3D*> boxes;
  for (const Case& c : cases) boxes.push_back(f.box(f.tree.root(), c.position));
  const VisibleSet set = collectVisible(f.tree, 16.0f / 9.0f);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    EXPECT_EQ(f.inView(set, boxes[i]), cases[i].visible)
        << "box at z " << cases[i].position.z << " x " << cases[i].position.x;
  // The four cases marked false: behind, far to the right, too far away and far above.
  EXPECT_EQ(set.culled, 4u);
}

// A box 1 cm across (bounding sphere 0.87 cm in radius) under a 70 degree view 360 pixels tall
// covers a pixel up to about 4.45 m away.
TEST(VisibleSet, LeavesOutWhatCoversLessThanAPixel) {
  struct Case {
    float distance;
    float viewHeight;
    bool visible;
  };
  // At 6 m the 1.73 cm sphere covers about 0.74 of a pixel in 360 rows and 1.48 in 720, so the
  // finer view shows it. A height of 0 means unknown and turns the size test off, which is why
  // even 40 m passes.
  const Case cases[] = {{3.0f, 360.0f, true}, {6.0f, 360.0f, false}, {6.0f, 720.0f, true},
                        {6.0f, 0.0f, true},   {40.0f, 0.0f, true},   {40.0f, 360.0f, false}};
  for (const Case& c : cases) {
    ViewFixture f;
    auto* tiny = f.box(f.tree.root(), Vec3(0, 0, -c.distance));
    // Shrinks the 1 m box to 1 cm, so the size test has to use the world bounds and not the mesh's
    // own.
    tiny->setScale(Vec3(0.01f));
    const VisibleSet set = collectVisible(f.tree, 16.0f / 9.0f, c.viewHeight);
    EXPECT_EQ(f.inView(set, tiny), c.visible) << c.distance << " m, " << c.viewHeight << " pixels";
    EXPECT_TRUE(f.gathered(set, tiny));  // still a shadow caster
  }
}

// A surface with coarse levels draws the farthest one whose `from` its bounds are past and whose
// error is under half a pixel of the view there: at 70 degrees and 360 rows a pixel at d metres is
// d / 257 m across. An instance's surfaces draw one level together; a surface with fewer levels
// draws its last in place of those it lacks.
TEST(VisibleSet, FarInstancesDrawTheirFarthestCoarseLevel) {
  struct Level {
    float from;
    float error;  // metres
  };
  // One instance at one distance, with the level it must draw: 0 is full detail and n is the nth
  // entry of the coarse levels.
  struct Case {
    const char* name;
    float nearestDistance;  // to the front face of a 2 m box
    std::vector<Level> levels;
    float viewHeight;
    std::size_t level;
    std::vector<Level> otherSurface = {};  // the levels of a second surface, if any
    float scale = 1.0f;                    // of the instance: its levels' errors grow with it
  };
  const std::vector<Level> one = {{100.0f, 0.1f}};
  const std::vector<Level> three = {{50.0f, 0.05f}, {100.0f, 0.1f}, {200.0f, 0.2f}};
  const std::vector<Level> roughThird = {{50.0f, 0.05f}, {100.0f, 0.1f}, {200.0f, 0.5f}};
  // Half a pixel in 360 rows is d / 514 metres. At 150 m that is 0.29, so an error of 0.5 is
  // refused, while at 300 m it is 0.58 and the level is taken. Scale multiplies the error: 0.2 x 3
  // = 0.6 fails at 150 m and 0.5 x 0.5 = 0.25 passes. With two surfaces the more cautious one
  // decides: at 201 m the first would take level 3, but a second whose only level starts at 250 m
  // holds both at 0.
  const std::vector<Case> cases = {
      {"near", 60.0f, one, 360.0f, 0},
      {"just short of the coarse distance", 99.5f, one, 360.0f, 0},
      {"far", 101.0f, one, 360.0f, 1},
      {"far, without coarse levels", 150.0f, {}, 360.0f, 0},
      {"far, but the error is over half a pixel there", 150.0f, {{100.0f, 0.5f}}, 360.0f, 0},
      {"farther, where it is under half a pixel", 300.0f, {{100.0f, 0.5f}}, 360.0f, 1},
      {"far, in a view twice as fine", 150.0f, {{100.0f, 0.3f}}, 720.0f, 0},
      {"far, in a view of unknown height", 150.0f, {{100.0f, 0.5f}}, 0.0f, 1},
      {"near, with three levels", 30.0f, three, 360.0f, 0},
      {"between the first and the second", 75.0f, three, 360.0f, 1},
      {"between the second and the third", 199.0f, three, 360.0f, 2},
      {"past the third", 201.0f, three, 360.0f, 3},
      {"past the third, but its error is over half a pixel there", 201.0f, roughThird, 360.0f, 2},
      {"past the third; the other surface's one level holds", 201.0f, three, 360.0f, 3, one},
      {"past the third, where the other surface keeps full detail", 201.0f, three, 360.0f, 0, {{250.0f, 0.1f}}},
      {"the other surface allows the first level alone", 201.0f, three, 360.0f, 1, {{50.0f, 0.05f}, {150.0f, 1.0f}}},
      {"far, scaled so that its error is over half a pixel there", 150.0f, {{100.0f, 0.2f}}, 360.0f, 0, {}, 3.0f},
      {"far, scaled down", 150.0f, {{100.0f, 0.5f}}, 360.0f, 1, {}, 0.5f},
  };
  // Takes the surface by value, so the levels go onto a copy. Each level is just the first six
  // indices, two triangles, since only the choice of level is checked and not its shape.
  const auto withLevels = [](MeshSurface s, const std::vector<Level>& levels) {
    for (const Level& l : levels)
      s.coarseLevels.push_back({{s.indices.begin(), s.indices.begin() + 6}, l.from, l.error});
    return s;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFixture f;
    auto mesh = std::make_shared<Mesh>();
    mesh->surfaces.push_back(withLevels(primitives::box(Vec3(2.0f)), c.levels));
    // An empty list means no second surface, so this table cannot describe a second surface
    // without levels.
    if (!c.otherSurface.empty()) mesh->surfaces.push_back(withLevels(primitives::box(Vec3(2.0f)), c.otherSurface));
    auto* m = f.add<MeshInstance3D>();
    m->setMesh(mesh);
    m->setScale(Vec3(c.scale));
    // The 2 m box reaches 1 m from its centre times the scale. At distance 150 and scale 3 the
    // centre goes to z -153, which puts the front face at -150.
    m->setPosition(Vec3(0, 0, -c.nearestDistance - c.scale));
    const VisibleSet set = collectVisible(f.tree, 16.0f / 9.0f, c.viewHeight);
    // Two surfaces still make one instance, which carries the one level they share.
    ASSERT_EQ(set.instances.size(), 1u);
    EXPECT_TRUE(set.instances[0].inView);
    EXPECT_EQ(set.instances[0].level, c.level);
  }
}

TEST(VisibleSet, HiddenAncestorsHideMeshesAndPutLightsOut) {
  ViewFixture f;
  auto* group = f.add<Node3D>("Lamps");
  auto* plain = group->add<Node>("Holder");  // a plain node between still passes visibility on
  auto* mesh = f.box(*plain, {0, 0, -4});
  auto* light = plain->add<OmniLight3D>();
  light->setPosition({0, 1, -4});
  VisibleSet shown = collectVisible(f.tree, 1.0f);
  EXPECT_TRUE(f.gathered(shown, mesh));
  ASSERT_EQ(shown.lights.size(), 1u);
  EXPECT_EQ(shown.instances.front().lightCount, 1);

  group->setVisible(false);
  // Gathered again after each change, since a set describes the tree as it was when collected.
  VisibleSet hidden = collectVisible(f.tree, 1.0f);
  EXPECT_FALSE(f.gathered(hidden, mesh));
  EXPECT_TRUE(hidden.lights.empty());

  group->setVisible(true);
  // With the group shown again, the lamp's own switch takes out the lamp alone and leaves its
  // neighbour mesh.
  light->setVisible(false);
  VisibleSet lampOff = collectVisible(f.tree, 1.0f);
  EXPECT_TRUE(f.gathered(lampOff, mesh));
  EXPECT_TRUE(lampOff.lights.empty());
}

TEST(VisibleSet, WorldPlacementFollowsParents) {
  ViewFixture f;
  auto* parent = f.add<Node3D>();
  parent->setPosition({10, 0, 0});
  auto* light = parent->add<OmniLight3D>();
  light->setPosition({0, 2, 0});
  auto* mesh = f.box(*parent, {0, 0, -3});
  const VisibleSet set = collectVisible(f.tree, 1.0f);
  ASSERT_EQ(set.lights.size(), 1u);
  // The parent's 10 along x is added to the lamp's own (0, 2, 0). Exact comparison works because
  // these are small whole numbers, which floats hold without rounding.
  EXPECT_EQ(set.lights[0].position, Vec3(10, 2, 0));
  EXPECT_EQ(set.instances[0].bounds.center(), mesh->worldBounds().center());
  EXPECT_EQ(set.instances[0].bounds.center(), Vec3(10, 0, -3));
}

TEST(VisibleSet, EachObjectGetsAtMostEightLights) {
  ViewFixture f;
  auto* mesh = f.box(f.tree.root(), {0, 0, -5});
  for (int i = 0; i < 70; ++i) {
    auto* lamp = f.add<OmniLight3D>();
    // Lays the lamps out in seven rows of ten: x runs from -5 to 4 and z from -5 back to -11, all
    // one metre above the box's centre.
    lamp->setPosition({static_cast<float>(i % 10) - 5.0f, 1.0f, -5.0f - static_cast<float>(i / 10)});
  }
  const VisibleSet set = collectVisible(f.tree, 1.0f);
  // The limit is per object: the set itself keeps all 70 lamps.
  EXPECT_EQ(set.lights.size(), 70u);
  ASSERT_TRUE(f.inView(set, mesh));
  EXPECT_EQ(set.instances[0].lightCount, 8);
}

TEST(VisibleSet, LightsShadeOnlyTheMeshesOnLayersOfTheirMask) {
  // A shop's inside on layer 2 beside the street on layer 1: the street lamp is masked to the
  // street, the shop's own lamp and the moon keep every layer.
  ViewFixture f;
  auto* street = f.box(f.tree.root(), {-2, 0, -5});
  auto* inside = f.box(f.tree.root(), {2, 0, -5});
  auto* both = f.box(f.tree.root(), {0, 0, -5});
  // Layers are bits, and a light reaches a mesh when its mask and the mesh's layers share one.
  // Here 2 is the second layer alone and 3 is both; the street box keeps its default.
  ASSERT_TRUE(setProperty(*inside, "lightLayers", 2));
  ASSERT_TRUE(setProperty(*both, "lightLayers", 3));
  auto* streetLamp = f.add<OmniLight3D>();
  streetLamp->setName("StreetLamp");
  streetLamp->setPosition({-1, 2, -5});
  // Mask 1 shares no bit with the inside's 2 but does with the 3 of the box on both layers, so
  // only the inside loses this lamp.
  ASSERT_TRUE(setProperty(*streetLamp, "lightMask", 1));
  auto* shopLamp = f.add<OmniLight3D>();
  shopLamp->setName("ShopLamp");
  shopLamp->setPosition({1, 2, -5});
  auto* moon = f.add<DirectionalLight3D>();
  moon->setName("Moon");
  moon->energy = 0.1f;
  // An instance stores its lights as indices into set.lights, and only the first lightCount
  // entries count. The names are sorted so that the order in which lights were picked does not
  // matter.
  auto litBy = [&](const VisibleSet& set, const MeshInstance3D* node) {
    std::vector<std::string> names;
    for (const VisibleInstance& i : set.instances)
      if (i.node == node)
        for (int l = 0; l < i.lightCount; ++l)
          names.push_back(set.lights[static_cast<std::size_t>(i.lights[l])].node->name());
    std::sort(names.begin(), names.end());
    return names;
  };
  const VisibleSet set = collectVisible(f.tree, 1.0f);
  EXPECT_EQ(litBy(set, street), (std::vector<std::string>{"Moon", "ShopLamp", "StreetLamp"}));
  EXPECT_EQ(litBy(set, inside), (std::vector<std::string>{"Moon", "ShopLamp"}));
  EXPECT_EQ(litBy(set, both), (std::vector<std::string>{"Moon", "ShopLamp", "StreetLamp"}));
  // A directional light is masked too: the sky's light then leaves those meshes dark.
  ASSERT_TRUE(setProperty(*moon, "lightMask", 2));
  // Mask 2 has no bit in common with the street box, so the moon drops from its list and stays on
  // the inside's.
  const VisibleSet inShopOnly = collectVisible(f.tree, 1.0f);
  EXPECT_EQ(litBy(inShopOnly, street), (std::vector<std::string>{"ShopLamp", "StreetLamp"}));
  EXPECT_EQ(litBy(inShopOnly, inside), (std::vector<std::string>{"Moon", "ShopLamp"}));
}

TEST(VisibleSet, FirstEnvironmentAndVisibleEffectsInTreeOrder) {
  ViewFixture f;
  auto* first = f.add<WorldEnvironment>();
  // A second environment that must be passed over in favour of the one added before it.
  f.add<WorldEnvironment>();
  auto* grain = f.add<ScreenEffect>();
  auto* hidden = f.add<ScreenEffect>();
  hidden->visible = false;
  const VisibleSet set = collectVisible(f.tree, 1.0f);
  EXPECT_EQ(set.environment, first);
  ASSERT_EQ(set.effects.size(), 1u);
  EXPECT_EQ(set.effects[0], grain);
}

TEST(VisibleSet, NoCameraGathersButCullsNothing) {
  // The plain fixture is used here, because ViewFixture would bring a camera.
  RenderFixture f;
  auto* m = f.add<MeshInstance3D>();
  m->setMesh(unitBox());
  const VisibleSet set = collectVisible(f.tree, 1.0f);
  EXPECT_FALSE(set.hasCamera);
  // The mesh is still listed, but without a camera nothing counts as in view, so callers must not
  // take an empty view for an empty scene.
  EXPECT_EQ(set.instances.size(), 1u);
  EXPECT_FALSE(set.instances[0].inView);
}

TEST(Frustum, TransformedBoxesStayConservative) {
  // A long thin box rotated 45 degrees: its corners reach into view though its centre does not.
  const Mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
  // The camera is taken to be at the origin looking down -Z, so the projection alone serves as the
  // view-projection matrix.
  const Frustum frustum = Frustum::fromViewProjection(projection);
  const Aabb stick{Vec3(-0.1f, -0.1f, -10.0f), Vec3(0.1f, 0.1f, 10.0f)};
  const Mat4 turned =
      glm::translate(Mat4(1.0f), Vec3(12, 0, -10)) * glm::rotate(Mat4(1.0f), glm::radians(45.0f), Vec3(0, 1, 0));
  // Turned by 45 degrees, the 10 m half length reaches about 7.1 m along x and z, so the near-side
  // end lies at about x 4.9, z -17.1. There the 60 degree view is about 9.9 m wide to each side,
  // and the end is inside it. At the centre's depth of 10 m it is only 5.8 m, so x 12 is outside.
  EXPECT_TRUE(frustum.intersects(stick.transformed(turned)));
  EXPECT_FALSE(frustum.contains(Vec3(12, 0, -10)));
  // Moved 40 m aside the stick is clear of the view, which shows that the test does not simply
  // accept everything.
  EXPECT_FALSE(frustum.intersects(stick.transformed(glm::translate(Mat4(1.0f), Vec3(40, 0, 0)))));
}

TEST(Letterbox, KeepsThePictureShape) {
  struct Case {
    Vec2 window;
    Rect2 expected;
  };
  // At 16:9 a width of 1280 gives 720 rows, and (1024 - 720) / 2 = 152 is left above and below. A
  // height of 1080 gives 1920 columns, and (2560 - 1920) / 2 = 320 is left at each side. The 0 x 0
  // window must give zeros; a division by its height could give NaN, which equals nothing.
  const Case cases[] = {
      {{1280, 720}, {{0, 0}, {1280, 720}}},
      {{1920, 1080}, {{0, 0}, {1920, 1080}}},
      {{1280, 1024}, {{0, 152}, {1280, 720}}},   // bars above and below
      {{2560, 1080}, {{320, 0}, {1920, 1080}}},  // bars left and right
      {{0, 0}, {{0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    const Rect2 r = letterbox(c.window, RenderService::kPictureAspect);
    EXPECT_EQ(r.position, c.expected.position) << c.window.x << "x" << c.window.y;
    EXPECT_EQ(r.size, c.expected.size) << c.window.x << "x" << c.window.y;
  }
}

TEST(WorldEnvironment, SkyShareMixesSkyLightIntoAmbientLight) {
  WorldEnvironment env;
  env.ambientColor = {1, 0, 0, 1};
  env.skyColor = {0, 0, 0.5f, 1};
  env.backgroundColor = {0, 1, 0, 1};  // what is drawn behind everything sheds no light
  env.ambientEnergy = 2.0f;
  env.ambientSkyContribution = 0.0f;
  // With no share for the sky this is the ambient colour times the energy: red 1 x 2.
  EXPECT_EQ(env.ambientLight(), Vec3(2, 0, 0));
  env.ambientSkyContribution = 1.05f;  // the game's brightness slider goes past 1: all sky
  // The share is held at 1, so the result is the sky's 0.5 blue x 2. Used as it is, 1.05 would
  // make the red negative: -0.05 x 2 = -0.1.
  EXPECT_EQ(env.ambientLight(), Vec3(0, 0, 1));
  ASSERT_TRUE(setProperty(env, "ambientSkyContribution", 0.5));
  // Half of each colour is (0.5, 0, 0.25), and the energy of 2 doubles it.
  EXPECT_EQ(env.ambientLight(), Vec3(1, 0, 0.5f));
}

TEST(RenderService, SwitchesAndScaleStayInRange) {
  RenderFixture f;
  auto* service = f.tree.service<RenderService>();
  ASSERT_TRUE(service);
  EXPECT_FALSE(service->msaa());
  // One call switches both kinds on, while setFxaa below changes its own kind only.
  service->setAntialiasing(true);
  EXPECT_TRUE(service->msaa() && service->fxaa());
  service->setFxaa(false);
  EXPECT_TRUE(service->msaa());
  EXPECT_FALSE(service->fxaa());
  // Values outside 0.25 to 1 are brought to the nearer end, not refused.
  service->setRenderScale(0.1f);
  EXPECT_FLOAT_EQ(service->renderScale(), 0.25f);
  service->setRenderScale(3.0f);
  EXPECT_FLOAT_EQ(service->renderScale(), 1.0f);
}

TEST(RenderRoom, DevelopmentSceneLoads) {
  RenderFixture f;
  std::string error;
  auto room = f.scenes.instance("Scenes/dev/render_room", error);
  ASSERT_TRUE(room) << error;
  // The tree takes ownership, so `room` is empty from here on.
  f.tree.root().addChild(std::move(room));
  const VisibleSet set = collectVisible(f.tree, 16.0f / 9.0f);
  EXPECT_TRUE(set.hasCamera);
  EXPECT_TRUE(set.environment);
  // These counts follow the scene file: adding or hiding a lamp or an effect there means changing
  // them here.
  EXPECT_EQ(set.lights.size(), 3u);
  EXPECT_EQ(set.effects.size(), 1u);
  EXPECT_EQ(set.effects[0]->shaderParameter("enabled"), Variant(true));
}

}  // namespace
}  // namespace gloam
