// Broken shaders are refused out loud: each message names the file and line of the fault with
// the driver's own words, and a renderer that cannot draw the menus refuses to start. Each case
// breaks one file of a copy of the game's shaders. Skipped when no display can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "gloam/app/engine.h"
#include "gloam/platform/sdl_backend.h"
#include "gloam/render/render_module.h"
#include "support/tree_fixture.h"

namespace gloam {
namespace {

namespace fs = std::filesystem;

// Runs one test body over a table of damaged shader files. SetUp copies the shader folder to a
// temporary tree and breaks one file there, then the body starts the SDL backend on that tree.
// From there refusesToStart picks the path: the message comes from start() itself, or from the
// console lines after frames have been presented. Both paths leave their text in one string,
// checked against the expected parts at the end. The fixture holds the folder and the backend, so
// TearDown releases them even when the body stops early or skips.
struct Breakage {
  const char* name;
  const char* file;         // under Shaders/
  const char* text;         // its new text; nullptr removes the file
  bool refusesToStart;      // else the fault is reported once a frame needs the shader
  const char* expected[2];  // parts of the message: where, and the driver's words
};

// gtest finds this by argument-dependent lookup, so a failing case is printed by its name and not
// as raw bytes.
void PrintTo(const Breakage& b, std::ostream* out) { *out << b.name; }

class ShaderFailureTest : public ::testing::TestWithParam<Breakage> {
 protected:
  void SetUp() override {
    // The case name in the path gives each case its own folder, so cases run in separate processes
    // do not disturb each other.
    root_ = fs::temp_directory_path() / ("gloam_shader_failure_" + std::string(GetParam().name));
    // A run that was killed may have left files here, and fs::copy without options fails on files
    // that already exist.
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy(fs::path(GLOAM_TEST_ASSETS) / "Shaders", root_ / "Shaders");
    const fs::path broken = root_ / "Shaders" / GetParam().file;
    // Null and empty differ: "" is a non-null pointer, so it leaves a file of zero bytes, while
    // nullptr deletes the file.
    if (GetParam().text)
      std::ofstream(broken, std::ios::trunc) << GetParam().text;
    else
      fs::remove(broken);
  }
  void TearDown() override {
    // Null when the body ended before it made the backend.
    if (backend_) backend_->stop();
    fs::remove_all(root_);
  }

  fs::path root_;
  std::unique_ptr<Backend> backend_;
};

TEST_P(ShaderFailureTest, NamesTheFileAndTheDriversMessage) {
  const Breakage& b = GetParam();
  testing::TreeFixture f(root_);
  registerRenderTypes(f.classes);
  installRender(f.tree);
  backend_ = makeSdlBackend(WindowSettings{"shader test"});
  std::string error;
  const bool started = backend_->start(f.tree, error);
  // start() fails both for want of a display and for a bad shader. Only a message that names no
  // shader path counts as a missing display, so a shader fault is never skipped.
  if (!started && error.find("Shaders/") == std::string::npos) GTEST_SKIP() << "no display: " << error;
  std::string message = error;
  if (b.refusesToStart) {
    EXPECT_FALSE(started);
    EXPECT_NE(error.find("cannot draw the menus"), std::string::npos) << error;
  } else {
    ASSERT_TRUE(started) << error;
    // The box stands 3 units ahead of the camera and the effect covers the screen, so that
    // presenting a frame needs their shaders.
    SceneLoad view = f.scenes.parse(R"(
root:
  name: View
  type: Node3D
  children:
    - {name: Camera, type: Camera3D, props: {current: true}}
    - {name: Box, type: MeshInstance3D, props: {position: [0, 0, -3], mesh: {primitive: box, size: [1, 1, 1]}}}
    - {name: Filter, type: ScreenEffect, props: {material: {shader: Shaders/screen_filter}}}
)",
                                    "view.yaml");
    ASSERT_TRUE(view.ok()) << view.error;
    auto node = f.scenes.instance(*view.scene, error);
    ASSERT_TRUE(node) << error;
    f.tree.root().addChild(std::move(node));
    const auto& lines = f.tree.console().lines();
    // Counts afresh on each call, through a reference to the console's lines, so lines added
    // between frames are seen.
    auto reports = [&] {
      return std::count_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(b.expected[0]) != std::string::npos; });
    };
    f.step();
    backend_->present(f.tree);
    const auto firstFrame = reports();
    // Not exactly one: several programs may include the same broken file, and each reports it.
    EXPECT_GE(firstFrame, 1);
    f.step();
    backend_->present(f.tree);
    EXPECT_EQ(reports(), firstFrame) << "each failed program is reported once, not every frame";
    for (const std::string& line : lines)
      if (line.find(b.expected[0]) != std::string::npos) message = line;
  }
  for (const char* part : b.expected) EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
}

INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, ShaderFailureTest,
    ::testing::Values(
        Breakage{"CanvasTypo",
                 "canvas.frag",
                 "out vec4 fragColor;\nvoid main() { fragColor = undeclaredColour; }\n",
                 true,
                 {"Shaders/canvas.frag:2", "undeclaredColour"}},
        Breakage{"CanvasEmptied", "canvas.frag", "", true, {"Shaders/canvas.frag", "error"}},
        Breakage{"CanvasVertexGone", "canvas.vert", nullptr, true, {"cannot read Shaders/canvas.vert", "canvas"}},
        Breakage{"StandardTypo",
                 "standard.frag",
                 "#include \"common.glsl\"\nout vec4 fragColor;\nvoid main() { fragColor = missingAlbedo; }\n",
                 false,
                 {"Shaders/standard.frag:3", "missingAlbedo"}},
        Breakage{"IncludedFileTypo",
                 "fxaa.glsl",
                 "uniform sampler2D screen;\nuniform vec2 texelSize;\nvec3 fxaaColor(vec2 uv) { return nothing; }\n",
                 false,
                 {"Shaders/fxaa.glsl:3", "nothing"}},
        Breakage{
            "IncludedFileGone", "lighting.glsl", nullptr, false, {"cannot read Shaders/lighting.glsl", "standard"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace gloam
