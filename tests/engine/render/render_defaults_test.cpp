// What the renderer picks by itself for the GL it finds: a smaller 3D view on software renderers,
// GLOAM_RENDER_SCALE over that, and a scale chosen by the game over both.
#include "gloam/render/render_defaults.h"

#include <gtest/gtest.h>

#include "gloam/render/render_service.h"
#include "render_fixture.h"

namespace gloam {
namespace {

// Checks how the scale of the 3D view is decided, first in defaultRenderScale(), which works from
// the GL renderer's name and the variable's text, then in RenderService, which weighs that
// automatic scale against the game's own. The service test is one sequence, each step building on
// the state the last one left.
TEST(RenderDefaults, SoftwareRenderersDrawASmallerViewUnlessTheVariableSaysOtherwise) {
  struct Case {
    const char* glRenderer;
    const char* variable;  // GLOAM_RENDER_SCALE, null when unset
    float scale;
    bool fault;
  };
  // A GPU's name may mention LLVM too, so that word alone must not count as software. Empty text
  // counts as unset. Refused text falls back to what the name alone gives: "2" on llvmpipe gives
  // kSoftwareRenderScale, "half" on a GPU gives 1.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, kSoftwareRenderScale, false},
      {"softpipe", nullptr, kSoftwareRenderScale, false},
      {"Google SwiftShader", nullptr, kSoftwareRenderScale, false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", nullptr, 1.0f, false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "", 1.0f, false},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "1", 1.0f, false},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "0.75", 0.75f, false},
      {"AMD Radeon RX 6600", "0.25", 0.25f, false},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "0.1", kSoftwareRenderScale, true},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "2", kSoftwareRenderScale, true},
      {"AMD Radeon RX 6600", "half", 1.0f, true},
      {"AMD Radeon RX 6600", "0.5x", 1.0f, true},
      {"AMD Radeon RX 6600", "nan", 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.glRenderer) + " / " + (c.variable ? c.variable : "unset"));
    // Filled beforehand so that a call without a fault has to clear it.
    std::string fault = "left from before";
    EXPECT_FLOAT_EQ(defaultRenderScale(c.glRenderer, c.variable, fault), c.scale);
    EXPECT_EQ(!fault.empty(), c.fault) << fault;
    if (c.fault) {
      EXPECT_NE(fault.find(c.variable), std::string::npos) << "the fault names the value";
    }
  }
}

TEST(RenderService, AScaleTheGameChoosesWinsOverTheAutomaticOne) {
  testing::RenderFixture f;
  auto* service = f.tree.service<RenderService>();
  ASSERT_TRUE(service);
  EXPECT_FLOAT_EQ(service->renderScale(), 1.0f) << "headless there is no renderer to pick one";
  service->setAutomaticRenderScale(0.5f);
  EXPECT_FLOAT_EQ(service->renderScale(), 0.5f);
  service->setRenderScale(0.8f);
  service->setAutomaticRenderScale(0.5f);  // the renderer sets it again every frame
  EXPECT_FLOAT_EQ(service->renderScale(), 0.8f);
  service->setRenderScale(1.0f);
  // 1.0 was also the starting value, so the service must remember that a choice was made;
  // otherwise the automatic 0.5 would return.
  EXPECT_FLOAT_EQ(service->renderScale(), 1.0f) << "choosing full size is a choice too";
}

}  // namespace
}  // namespace gloam
