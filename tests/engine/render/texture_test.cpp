// Textures from PNG and JPEG files by resource name, cached, with missing files reported.
#include "gloam/render/texture.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

TEST(TextureCache, LoadsPngAndJpegOnceEach) {
  TextureCache cache(GLOAM_TEST_ASSETS);
  for (const char* name : {"Imports/Textures/brick.png", "Imports/Textures/KillerFaceManic.jpg"}) {
    std::string error;
    auto texture = cache.load(name, &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_GT(texture->width(), 0);
    EXPECT_EQ(texture->pixels().size(), static_cast<std::size_t>(texture->width() * texture->height() * 4));
    EXPECT_EQ(texture->resourceName(), name);
    EXPECT_EQ(cache.load(name), texture);
  }
}

TEST(TextureCache, MissingFileGivesNullAndAnErrorEveryTime) {
  TextureCache cache(GLOAM_TEST_ASSETS);
  std::string first, second;
  EXPECT_EQ(cache.load("Imports/Textures/none.png", &first), nullptr);
  EXPECT_NE(first.find("none.png"), std::string::npos);
  EXPECT_EQ(cache.load("Imports/Textures/none.png", &second), nullptr);
  EXPECT_NE(second.find("none.png"), std::string::npos);
}

TEST(Texture, ResizeKeepsTheTopLeftAndBumpsTheVersion) {
  Texture t(2, 2, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4});
  const auto before = t.version();
  t.resize(3, 1);
  EXPECT_GT(t.version(), before);
  EXPECT_EQ(t.pixels(), (std::vector<std::uint8_t>{1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace gloam
