// TextureRect: where each stretch mode puts the picture, and textures named by resource.
#include "gloam/ui/texture_rect.h"

#include <gtest/gtest.h>

#include "gloam/render/render_service.h"
#include "ui_test_tree.h"

namespace gloam {
namespace {

// Checks the draw command a TextureRect produces for each stretch mode, then how it finds a
// texture by name. The stretch cases hand over a texture made in memory and read the rectangle and
// the texture coordinates from the draw list, so they need no render service. The resource cases
// add one through WithTextures, because naming a texture only leads to loading once the node is in
// the tree.
struct StretchCase {
  const char* mode;
  Rect2 rect;  // for a 100x50 texture in a 400x200 control at the origin
  Vec2 uvMin;
  Vec2 uvMax;
};

class Stretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(Stretch, PlacesThePictureInTheRectangle) {
  test::UiTree t;
  auto* picture = t.add<TextureRect>("Icon");
  // Four bytes a pixel, all 255; only the 100x50 size matters to the placement.
  picture->setTextureData(std::make_shared<Texture>(100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 255)));
  picture->expand = true;
  picture->setSize({400, 300});
  ASSERT_TRUE(setProperty(*picture, "stretchMode", GetParam().mode));
  DrawList2D list;
  t.ui->buildDrawList(list);
  // Stops here unless there is exactly one command, as the next line indexes the list.
  ASSERT_EQ(list.commands().size(), 1u);
  const DrawCommand2D& c = list.commands()[0];
  EXPECT_EQ(c.rect.position, GetParam().rect.position);
  EXPECT_EQ(c.rect.size, GetParam().rect.size);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(c.uvMin[i], GetParam().uvMin[i], 1e-6);
    EXPECT_NEAR(c.uvMax[i], GetParam().uvMax[i], 1e-6);
  }
}

// Filling 400x300 needs scales of 4 across and 6 down. Tiling repeats the picture 4 by 6 times,
// keeping the aspect uses the smaller scale for 400x200, and covering uses the larger for 600x300.
// That is 200 too wide, so 100 / 600 = 1/6 of the picture is cut from each side.
INSTANTIATE_TEST_SUITE_P(
    Modes, Stretch,
    ::testing::Values(StretchCase{"scale", {{0, 0}, {400, 300}}, {0, 0}, {1, 1}},
                      StretchCase{"tile", {{0, 0}, {400, 300}}, {0, 0}, {4, 6}},
                      StretchCase{"keepCentered", {{150, 125}, {100, 50}}, {0, 0}, {1, 1}},
                      StretchCase{"keepAspect", {{0, 0}, {400, 200}}, {0, 0}, {1, 1}},
                      StretchCase{"keepAspectCentered", {{0, 50}, {400, 200}}, {0, 0}, {1, 1}},
                      StretchCase{"keepAspectCovered", {{0, 0}, {400, 300}}, {1.0f / 6, 0}, {5.0f / 6, 1}}),
    [](const auto& p) { return std::string(p.param.mode); });

struct WithTextures : test::UiTree {
  RenderService* render = tree.addService(std::make_unique<RenderService>(test::assetsRoot()));
};

TEST(TextureRectResource, LoadsByNameOnEnteringTheTreeAndSizesToTheTexture) {
  WithTextures t;
  auto picture = std::make_unique<TextureRect>();
  ASSERT_TRUE(setProperty(*picture, "texture", "Imports/Textures/carpet.png"));
  EXPECT_EQ(picture->textureData(), nullptr);  // not loaded outside the tree
  // The tree takes ownership and picture is left empty, so later checks go through the returned
  // pointer.
  auto* placed = static_cast<TextureRect*>(t.tree.root().addChild(std::move(picture)));
  ASSERT_NE(placed->textureData(), nullptr);
  const auto& texture = *placed->textureData();
  t.ui->updateLayout();
  EXPECT_EQ(placed->rect().size, Vec2(static_cast<float>(texture.width()), static_cast<float>(texture.height())));
}

TEST(TextureRectResource, AMissingTextureIsReportedWithTheNodePath) {
  WithTextures t;
  auto* picture = t.add<TextureRect>("icon");
  // The node is already in the tree, so the load is tried at once and its failure goes to the
  // console.
  picture->setTexture("Imports/Textures/Icons/nothing.png");
  EXPECT_EQ(picture->textureData(), nullptr);
  ASSERT_FALSE(t.tree.console().lines().empty());
  const std::string& line = t.tree.console().lines().back();
  EXPECT_NE(line.find("/root/icon"), std::string::npos) << line;
  EXPECT_NE(line.find("nothing.png"), std::string::npos) << line;
}

}  // namespace
}  // namespace gloam
