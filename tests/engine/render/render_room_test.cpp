// The development room drawn through the SDL backend: the torch lights what it points at, the
// dark stays dark but not black, and the switches of the screen filter and antialiasing change
// the picture. Skipped when no display can be opened.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "gloam/app/engine.h"
#include "gloam/core/files.h"
#include "gloam/platform/sdl_backend.h"
#include "gloam/render/directional_light_3d.h"
#include "gloam/render/light_3d.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/render_defaults.h"
#include "gloam/render/render_service.h"
#include "gloam/render/renderer.h"
#include "gloam/render/screen_effect.h"
#include "gloam/render/spot_light_3d.h"
#include "gloam/render/world_environment.h"
#include "gloam/scene/camera3d.h"
#include "render_fixture.h"

namespace gloam {
namespace {

namespace fs = std::filesystem;

struct Picture {
  std::shared_ptr<Texture> image;
  /// Mean brightness (0..255) of a rectangle given in fractions of the picture.
  double mean(float x0, float y0, float x1, float y1) const {
    const int w = image->width();
    const int h = image->height();
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y) {
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
        const auto* p = &image->pixels()[(static_cast<std::size_t>(y) * w + x) * 4];
        sum += (p[0] + p[1] + p[2]) / 3.0;
        ++count;
      }
    }
    return count ? sum / count : 0.0;
  }
  double difference(const Picture& other) const {
    double sum = 0;
    for (std::size_t i = 0; i < image->pixels().size(); ++i)
      sum += std::abs(int(image->pixels()[i]) - int(other.image->pixels()[i]));
    return sum / static_cast<double>(image->pixels().size());
  }
};

/// A node of the room that must be there.
template <class T>
T& part(Node& room, const char* path) {
  T* node = room.getNodeAs<T>(path);
  if (!node) throw std::runtime_error(std::string("the room has no ") + path);
  return *node;
}

/// A square 4 m across facing +z, its texture read at one corner: 1 m before the camera it fills
/// the view.
std::shared_ptr<Mesh> screenSquare() {
  auto mesh = std::make_shared<Mesh>();
  MeshSurface s;
  s.positions = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
  s.normals.assign(4, Vec3(0, 0, 1));
  s.uvs.assign(4, Vec2(0.0f));
  s.indices = {0, 1, 2, 0, 2, 3};
  mesh->surfaces.push_back(std::move(s));
  return mesh;
}

class RenderRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shots_ = std::getenv("GLOAM_RENDER_SHOTS") ? fs::path(std::getenv("GLOAM_RENDER_SHOTS"))
                                               : fs::temp_directory_path() / "gloam_render_test";
    fs::create_directories(shots_);
    backend_ = makeSdlBackend(WindowSettings{"render test"});
    std::string error;
    if (!backend_->start(f_.tree, error)) GTEST_SKIP() << "no display: " << error;
    auto room = f_.scenes.instance("Scenes/dev/render_room", error);
    ASSERT_TRUE(room) << error;
    room_ = f_.tree.root().addChild(std::move(room));
    service_ = f_.tree.service<RenderService>();
    ASSERT_TRUE(service_);
  }
  void TearDown() override {
    if (backend_) backend_->stop();
  }

  Picture shoot(const std::string& name) {
    f_.step();
    backend_->present(f_.tree);
    std::string error;
    EXPECT_TRUE(backend_->screenshot(shots_ / (name + ".png"), error)) << error;
    TextureCache reader(shots_);
    return {reader.load(name + ".png", error)};
  }
  ScreenEffect* filter() { return room_->getNodeAs<ScreenEffect>("Filter"); }

  testing::RenderFixture f_;
  std::unique_ptr<Backend> backend_;
  Node* room_ = nullptr;
  RenderService* service_ = nullptr;
  fs::path shots_;
};

TEST_F(RenderRoomTest, TorchLightsItsPoolAndTheDarkStaysDarkButNotBlack) {
  filter()->setShaderParameter("enabled", false);
  const Picture lit = shoot("render_room_plain");
  auto* torch = room_->getNodeAs<Node3D>("Camera/Torch");
  ASSERT_TRUE(torch);
  torch->setVisible(false);
  const Picture unlit = shoot("render_room_torch_off");
  ASSERT_TRUE(lit.image && unlit.image);
  EXPECT_EQ(lit.image->width(), 1280);
  EXPECT_EQ(lit.image->height(), 720);
  const double pool = lit.mean(0.42f, 0.7f, 0.58f, 0.9f);  // the floor in front of the camera
  const double poolUnlit = unlit.mean(0.42f, 0.7f, 0.58f, 0.9f);
  const double darkFloor = lit.mean(0.02f, 0.85f, 0.12f, 1.0f);  // the floor off to the left
  EXPECT_GT(pool, poolUnlit * 2.0) << "torch on " << pool << ", off " << poolUnlit;
  EXPECT_GT(pool, darkFloor * 2.5) << "pool " << pool << ", dark floor " << darkFloor;
  EXPECT_GT(darkFloor, 0.5) << "a little ambient light must remain";
  EXPECT_NEAR(lit.mean(0.0f, 0.0f, 0.3f, 0.3f), unlit.mean(0.0f, 0.0f, 0.3f, 0.3f), 2.0)
      << "the torch does not reach the ceiling corner";
}

TEST_F(RenderRoomTest, ScreenFilterAndAntialiasingChangeThePicture) {
  // At full scale FXAA rides in the filter's pass; on a smaller view it has a pass of its own.
  for (const float scale : {1.0f, kSoftwareRenderScale}) {
    SCOPED_TRACE("render scale " + std::to_string(scale));
    service_->setRenderScale(scale);
    service_->setAntialiasing(false);
    filter()->setShaderParameter("enabled", false);
    const Picture plain = shoot("render_room_plain");
    filter()->setShaderParameter("enabled", true);
    const Picture filtered = shoot("render_room_filtered");
    ASSERT_TRUE(plain.image && filtered.image);
    EXPECT_GT(plain.difference(filtered), 1.0);
    // The vignette darkens the corners more than the middle.
    EXPECT_LT(filtered.mean(0, 0.8f, 0.1f, 1) / std::max(plain.mean(0, 0.8f, 0.1f, 1), 1.0),
              filtered.mean(0.45f, 0.45f, 0.55f, 0.55f) / std::max(plain.mean(0.45f, 0.45f, 0.55f, 0.55f), 1.0));

    filter()->setShaderParameter("enabled", false);
    service_->setAntialiasing(true);
    const Picture smooth = shoot("render_room_antialiased");
    ASSERT_TRUE(smooth.image);
    const double aaChange = plain.difference(smooth);
    EXPECT_GT(aaChange, 0.01);
    EXPECT_LT(aaChange, 3.0) << "antialiasing should only touch edges";
  }
}

TEST_F(RenderRoomTest, SoftwareRendererDrawsTheViewSmallerUnlessTheGameChoosesAScale) {
  if (std::getenv("GLOAM_RENDER_SCALE")) GTEST_SKIP() << "GLOAM_RENDER_SCALE decides the scale";
  filter()->setShaderParameter("enabled", false);
  const Picture automatic = shoot("render_room_automatic_scale");
  const auto& lines = f_.tree.console().lines();
  const auto named =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("renderer: "); });
  ASSERT_NE(named, lines.end()) << "the backend names the GL it draws with";
  if (!isSoftwareRenderer(*named)) GTEST_SKIP() << "drawn on a GPU: " << *named;
  EXPECT_FLOAT_EQ(service_->renderScale(), kSoftwareRenderScale);
  service_->setRenderScale(1.0f);
  const Picture full = shoot("render_room_full_scale");
  ASSERT_TRUE(automatic.image && full.image);
  EXPECT_EQ(automatic.image->width(), full.image->width()) << "the picture keeps the window's size";
  // The smaller view only softens edges and texture detail.
  EXPECT_GT(automatic.difference(full), 0.05);
  EXPECT_LT(automatic.difference(full), 4.0);
  EXPECT_NEAR(automatic.mean(0, 0, 1, 1), full.mean(0, 0, 1, 1), 1.0);
}

TEST_F(RenderRoomTest, EveryKindOfLightInAMixedListShows) {
  // The shaders take an object's lights in groups (with a shadow map, the first directional light,
  // other spot and directional lights, omni lights): whichever group a light falls in, switching
  // it off must show.
  filter()->setShaderParameter("enabled", false);
  room_->getNodeAs<Node3D>("BarrierWall")->setVisible(false);
  room_->getNodeAs<Node3D>("ParkingMesh")->setVisible(false);
  auto* moon = room_->add<DirectionalLight3D>();
  moon->setName("Moon");
  moon->setRotation(Vec3(-50, 30, 0));
  moon->energy = 0.6f;
  auto* glow = room_->add<DirectionalLight3D>();
  glow->setName("Glow");
  glow->setRotation(Vec3(-30, -120, 0));
  glow->energy = 0.6f;
  auto* fill = room_->add<SpotLight3D>();
  fill->setName("Fill");
  fill->setPosition(Vec3(1.5f, 2.8f, 0.5f));
  fill->setRotation(Vec3(-80, 0, 0));
  fill->spotAngle = 40.0f;
  fill->energy = 3.0f;
  // Glow before Moon: while the moon is on it holds the first directional light's place, so Glow
  // is shaded as one of the other lights.
  const char* lights[] = {"Camera/Torch", "Glow", "Moon", "Fill", "WarmLamp", "ColdLamp"};
  Picture last = shoot("render_room_mixed_lights");
  ASSERT_TRUE(last.image);
  for (const char* light : lights) {
    SCOPED_TRACE(light);
    part<Node3D>(*room_, light).setVisible(false);
    const Picture without = shoot("render_room_mixed_lights_off");
    ASSERT_TRUE(without.image);
    // Well above what leaving out lamps too faint beside the moon changes (about 0.01).
    EXPECT_GT(last.difference(without), 0.5);
    last = without;
  }
}

TEST_F(RenderRoomTest, TorchShadowFollowsACasterThatMovesIntoAndOutOfItsBeam) {
  filter()->setShaderParameter("enabled", false);
  auto* torch = room_->getNodeAs<Node3D>("Camera/Torch");
  ASSERT_TRUE(torch);
  // A small box a hand's width in front of the torch: below the camera's view, but in the beam.
  Node* blocker = f_.load(R"(
root:
  name: Blocker
  type: MeshInstance3D
  props:
    mesh: {primitive: box, size: [0.2, 0.2, 0.05]}
)");
  ASSERT_TRUE(blocker);
  auto* box = dynamic_cast<Node3D*>(blocker);
  const Mat4 beam = torch->globalTransform();
  const Vec3 inBeam = Vec3(beam[3]) - glm::normalize(Vec3(beam[2])) * 0.2f;
  box->setPosition(Vec3(0, -50, 0));
  const double lit = shoot("render_room_beam_clear").mean(0.42f, 0.7f, 0.58f, 0.9f);
  box->setPosition(inBeam);
  const double blocked = shoot("render_room_beam_blocked").mean(0.42f, 0.7f, 0.58f, 0.9f);
  // A frame without any light that casts shadows, then the torch again.
  torch->setVisible(false);
  shoot("render_room_beam_dark");
  torch->setVisible(true);
  const double blockedAgain = shoot("render_room_beam_blocked_again").mean(0.42f, 0.7f, 0.58f, 0.9f);
  box->setPosition(Vec3(0, -50, 0));
  const double clearAgain = shoot("render_room_beam_clear_again").mean(0.42f, 0.7f, 0.58f, 0.9f);
  EXPECT_LT(blocked, lit * 0.5) << "the box's shadow covers the torch's pool";
  EXPECT_NEAR(blockedAgain, blocked, 0.5) << "the shadow is back with the torch";
  EXPECT_NEAR(clearAgain, lit, 0.5) << "the shadow goes with the box";
}

TEST_F(RenderRoomTest, BarrierShowsOnlyWithinItsFadeDistance) {
  filter()->setShaderParameter("enabled", false);
  auto* barrier = room_->getNodeAs<MeshInstance3D>("BarrierWall");
  ASSERT_TRUE(barrier);
  barrier->surfaceMaterial(0)->setShaderParameter("Fade_Distance", 0.01);
  const Picture hidden = shoot("render_room_barrier_hidden");
  barrier->surfaceMaterial(0)->setShaderParameter("Fade_Distance", 6.0);
  const Picture shown = shoot("render_room_barrier_shown");
  ASSERT_TRUE(hidden.image && shown.image);
  // The barrier stands to the right of the camera.
  EXPECT_GT(shown.mean(0.75f, 0.2f, 1.0f, 0.8f), hidden.mean(0.75f, 0.2f, 1.0f, 0.8f) + 2.0);
}

// A white square 1 m before the camera whose first coarse level holds only its lower right half
// and whose second only its upper left: which list is drawn shows in those corners of the picture.
TEST_F(RenderRoomTest, AnInstanceDrawsTheCoarseLevelItsDistanceCallsFor) {
  filter()->setShaderParameter("enabled", false);
  auto square = [](float firstFrom, float secondFrom) {
    auto mesh = screenSquare();
    mesh->surfaces[0].coarseLevels = {{{0, 1, 2}, firstFrom, 0.0f}, {{0, 2, 3}, secondFrom, 0.0f}};
    return mesh;
  };
  auto& screen = *part<Node3D>(*room_, "Camera").add<MeshInstance3D>();
  screen.setPosition(Vec3(0, 0, -1));
  struct Case {
    const char* name;
    float firstFrom, secondFrom;
    bool upperLeftWhite, lowerRightWhite;
  };
  const Case cases[] = {
      {"near", 5.0f, 10.0f, true, true}, {"between", 0.5f, 5.0f, false, true}, {"far", 0.25f, 0.5f, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.setMesh(square(c.firstFrom, c.secondFrom));
    screen.surfaceMaterial(0)->unshaded = true;
    const Picture picture = shoot(std::string("render_room_coarse_") + c.name);
    ASSERT_TRUE(picture.image);
    EXPECT_EQ(picture.mean(0.05f, 0.05f, 0.4f, 0.4f) > 200.0, c.upperLeftWhite);
    EXPECT_EQ(picture.mean(0.6f, 0.6f, 0.95f, 0.95f) > 200.0, c.lowerRightWhite);
  }
}

TEST_F(RenderRoomTest, TheViewIsShownByTheFrameAfterTheOneThatDrewItAndTheFirstAndACutAtOnce) {
  filter()->setShaderParameter("enabled", false);
  // Two cameras in the same place looking opposite ways, each with a square of its own colour
  // filling its view.
  auto& camera = part<Camera3D>(*room_, "Camera");
  auto& other = *camera.parent()->add<Camera3D>();
  other.setPosition(camera.position());
  other.setRotation(camera.rotation() + Vec3(0, 180, 0));
  auto square = [](Node3D& eye) -> Material& {
    auto& screen = *eye.add<MeshInstance3D>();
    screen.setPosition(Vec3(0, 0, -1));
    screen.setMesh(screenSquare());
    screen.surfaceMaterial(0)->unshaded = true;
    return *screen.surfaceMaterial(0);
  };
  Material& seen = square(camera);
  square(other).albedoColor = Color(1, 1, 1, 1);
  std::string error;
  // A renderer of the test's own in the backend's context, to look at the window as each frame
  // is shown.
  auto renderer = Renderer::create(GLOAM_TEST_ASSETS, error);
  ASSERT_TRUE(renderer) << error;
  struct Frame {
    const char* drawn;
    Color colour;
    bool cut;        // the other camera made current before the frame
    int shownGreen;  // the green of the window's middle when the frame is shown
  };
  const Frame frames[] = {{"green", Color(0, 1, 0, 1), false, 255},
                          {"blue", Color(0, 0, 1, 1), false, 255},
                          {"red", Color(1, 0, 0, 1), false, 0},
                          {"green again", Color(0, 1, 0, 1), false, 0},
                          {"a cut to white", Color(0, 1, 0, 1), true, 255}};
  for (const Frame& frame : frames) {
    SCOPED_TRACE(frame.drawn);
    seen.albedoColor = frame.colour;
    if (frame.cut) other.setCurrent(true);
    f_.step();
    int shown = 0;
    unsigned char middle[4] = {};
    renderer->drawFrame(f_.tree, glm::ivec2(1280, 720), [&] {
      ++shown;
      glReadPixels(640, 360, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, middle);
    });
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(middle[1], frame.shownGreen, 8);
    if (frame.cut) {
      EXPECT_NEAR(middle[0], 255, 8);  // white: the other camera's view at once
    }
  }
}

TEST_F(RenderRoomTest, TheBarsBesideALetterboxedPictureAreBlackAfterAFullFrame) {
  filter()->setShaderParameter("enabled", false);
  auto& screen = *part<Node3D>(*room_, "Camera").add<MeshInstance3D>();
  screen.setPosition(Vec3(0, 0, -1));
  screen.setMesh(screenSquare());
  screen.surfaceMaterial(0)->unshaded = true;  // white, filling the picture
  std::string error;
  auto renderer = Renderer::create(GLOAM_TEST_ASSETS, error);
  ASSERT_TRUE(renderer) << error;
  struct Frame {
    const char* name;
    glm::ivec2 window;
    int atTheTop;  // the red of the window's top middle when the frame is shown
  };
  // A window 1000 wide holds a picture 562 high: bars of 79 rows above and below.
  const Frame frames[] = {{"full", {1280, 720}, 255}, {"letterboxed", {1000, 720}, 0}};
  for (const Frame& frame : frames) {
    SCOPED_TRACE(frame.name);
    f_.step();
    unsigned char top[4] = {};
    renderer->drawFrame(f_.tree, frame.window, [&] { glReadPixels(500, 710, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, top); });
    EXPECT_NEAR(top[0], frame.atTheTop, 8);
  }
}

TEST_F(RenderRoomTest, APictureFoundBrokenWhenFirstDrawnIsToldOnceOnTheConsole) {
  // Only its header is read when it loads: the rest of the file is read, and found cut short, at
  // the first frame that draws it.
  const std::string png = files::readText(fs::path(GLOAM_TEST_ASSETS) / "Imports/Textures/brick.png").value_or("");
  ASSERT_GT(png.size(), 200u);
  std::ofstream(shots_ / "cut_short.png", std::ios::binary) << png.substr(0, 200);
  TextureCache cache(shots_);
  std::string error;
  std::shared_ptr<Texture> cut = cache.load("cut_short.png", error);
  ASSERT_TRUE(cut) << error;
  auto& screen = *part<Node3D>(*room_, "Camera").add<MeshInstance3D>();
  screen.setPosition(Vec3(0, 0, -1));
  screen.setMesh(screenSquare());
  screen.surfaceMaterial(0)->albedoTextureData = cut;
  auto told = [&] {
    const auto& lines = f_.tree.console().lines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.starts_with("render: cannot decode texture") && l.find("cut_short.png") != std::string::npos;
    });
  };
  ASSERT_TRUE(shoot("render_room_cut_texture").image);
  EXPECT_EQ(told(), 1);
  ASSERT_TRUE(shoot("render_room_cut_texture_again").image);
  EXPECT_EQ(told(), 1);
}

TEST_F(RenderRoomTest, AStillViewIsKeptButEveryChangeToItShowsInTheNextFrame) {
  filter()->setShaderParameter("enabled", false);
  // Their shaders follow the time, so with them in sight the view is never still.
  room_->getNodeAs<Node3D>("BarrierWall")->setVisible(false);
  room_->getNodeAs<Node3D>("ParkingMesh")->setVisible(false);
  const Picture first = shoot("render_room_still");
  const Picture kept = shoot("render_room_still_kept");
  ASSERT_TRUE(first.image && kept.image);
  EXPECT_EQ(first.difference(kept), 0.0);
  struct Change {
    const char* name;
    std::function<void(Node&)> apply;
  };
  const Change changes[] = {
      {"a material's colour",
       [](Node& room) {
         if (Material* wall = part<MeshInstance3D>(room, "BackWall").surfaceMaterial(0))
           wall->albedoColor = Color(1, 0, 0, 1);
       }},
      {"a light's energy", [](Node& room) { part<Light3D>(room, "WarmLamp").energy *= 4.0f; }},
      {"a light switched off", [](Node& room) { part<Node3D>(room, "Camera/Torch").setVisible(false); }},
      {"a mesh moved",
       [](Node& room) {
         auto& crate = part<Node3D>(room, "Crate");
         crate.setPosition(crate.position() + Vec3(0.6f, 0, 0));
       }},
      {"the camera turned",
       [](Node& room) {
         auto& camera = part<Node3D>(room, "Camera");
         camera.setRotation(camera.rotation() + Vec3(0, 8, 0));
       }},
      {"the ambient light", [](Node& room) { part<WorldEnvironment>(room, "Environment").ambientEnergy *= 3.0f; }},
  };
  Picture last = kept;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply(*room_);
    const Picture changed = shoot("render_room_still_changed");
    ASSERT_TRUE(changed.image);
    EXPECT_GT(changed.difference(last), 0.01);
    last = changed;
  }
}

}  // namespace
}  // namespace gloam
