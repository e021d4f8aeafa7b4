// Textures from PNG and JPEG files by resource name, cached, with missing files reported.
#include "gloam/render/texture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>

#include "gloam/core/files.h"

namespace gloam {
namespace {

// Checks how textures are loaded through a TextureCache and how a Texture keeps, resizes and
// halves its pixels. A cache resolves names under its root folder; load() gives a texture, or null
// with the reason in the error string. The cache tests follow a file from load, through decoding
// on first use, to the release of its pixels after upload. The later tests build textures from
// bytes in memory, four to a pixel, or one for Coverage.
TEST(TextureCache, LoadsPngAndJpegOnceEach) {
  TextureCache cache(GLOAM_TEST_ASSETS);
  for (const char* name : {"Imports/Textures/brick.png", "Imports/Textures/KillerFaceManic.jpg"}) {
    std::string error;
    auto texture = cache.load(name, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_GT(texture->width(), 0);
    // Four bytes a pixel for both files, though a JPEG stores no alpha.
    EXPECT_EQ(texture->pixels().size(), static_cast<std::size_t>(texture->width() * texture->height() * 4));
    EXPECT_EQ(texture->resourceName(), name);
    // Compares pointers: the second load must return the same object, not an equal copy.
    EXPECT_EQ(cache.load(name, error), texture);
  }
}

TEST(TextureCache, FileTexturesLetTheirPixelsGoOnceUploadedAndMadeOnesKeepThem) {
  TextureCache cache(GLOAM_TEST_ASSETS);
  std::string error;
  auto file = cache.load("Imports/Textures/brick.png", error);
  ASSERT_TRUE(file) << error;
  const int width = file->width();
  // The size must outlive the pixels, so it cannot be worked out from the buffer.
  file->uploaded();
  EXPECT_TRUE(file->pixels().empty());
  EXPECT_EQ(file->width(), width);
  Texture made(2, 1, {}, TextureFormat::Coverage);  // changes as it is drawn, as the glyph atlas
  made.uploaded();
  // Made from an empty list, it was filled out to 2 x 1 pixels of one byte each, and upload leaves
  // them in place.
  EXPECT_EQ(made.pixels().size(), 2u);
}

// Pictures are decoded on first use, to what stb decodes at once; a picture whose header reads but
// whose data is cut short draws as transparent black of its size instead of failing mid-frame,
// and says which file it was for the renderer to tell.
TEST(TextureCache, PixelsDecodedOnFirstUseMatchTheFileAndCutFilesGiveBlack) {
  const std::filesystem::path brick = std::filesystem::path(GLOAM_TEST_ASSETS) / "Imports/Textures/brick.png";
  // An unreadable file becomes an empty string here; the stb load below then fails and ends the
  // test before any case runs.
  const std::string bytes = files::readText(brick).value_or("");
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "gloam_texture_test";
  std::filesystem::create_directories(root);
  struct Case {
    const char* what;
    std::string contents;
    bool loads;
    bool black;
  };
  // The first 200 bytes hold the PNG signature and header chunk, 8 + 25 = 33 bytes, so the size
  // can be read although the data stops short.
  const Case cases[] = {
      {"whole", bytes, true, false},
      {"cut after the header", bytes.substr(0, 200), true, true},
      {"not a picture", "plain text, no picture here", false, false},
      {"empty", "", false, false},
  };
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds; n receives the file's own
  // count.
  stbi_uc* expected = stbi_load(brick.c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(expected);
  const std::vector<std::uint8_t> brickPixels(expected, expected + static_cast<std::size_t>(w * h * 4));
  stbi_image_free(expected);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(root / "picture.png", std::ios::binary) << c.contents;
    // Every case writes the same file name, so a shared cache could return the texture of the case
    // before.
    TextureCache cache(root);
    std::string error;
    auto texture = cache.load("picture.png", error);
    ASSERT_EQ(texture != nullptr, c.loads) << error;
    if (!c.loads) {
      EXPECT_NE(error.find("picture.png"), std::string::npos);
      continue;
    }
    EXPECT_EQ(texture->width(), w);
    EXPECT_EQ(texture->height(), h);
    // pixels() comes before fault() below, because the cut is only found when the data is decoded.
    if (c.black)
      EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(brickPixels.size(), 0));
    else
      EXPECT_EQ(texture->pixels(), brickPixels);
    // Holds both ways: the cut file must be named, and the whole one must not be.
    EXPECT_EQ(texture->fault().find("picture.png") != std::string::npos, c.black) << texture->fault();
  }
  std::filesystem::remove_all(root);
}

// A fresh string for the second call shows that a repeated miss fills in the error again and does
// not just return null.
TEST(TextureCache, MissingFileGivesNullAndAnErrorEveryTime) {
  TextureCache cache(GLOAM_TEST_ASSETS);
  std::string first, second;
  EXPECT_EQ(cache.load("Imports/Textures/none.png", first), nullptr);
  EXPECT_NE(first.find("none.png"), std::string::npos);
  EXPECT_EQ(cache.load("Imports/Textures/none.png", second), nullptr);
  EXPECT_NE(second.find("none.png"), std::string::npos);
}

TEST(Texture, ResizeKeepsTheTopLeftAndBumpsTheVersion) {
  Texture t(2, 2, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4});
  const auto before = t.version();
  // Rows are copied one by one: the top row keeps its two pixels and gains a zero third, and the
  // lower row goes. Cutting the 16 bytes to 12 would wrongly put the 3s in the third pixel.
  t.resize(3, 1);
  EXPECT_GT(t.version(), before);
  EXPECT_EQ(t.pixels(), (std::vector<std::uint8_t>{1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0}));
  // Coverage keeps a byte a pixel through a resize.
  Texture coverage(2, 2, {1, 2, 3, 4}, TextureFormat::Coverage);
  // Each row of two grows to three, 1 2 0 and 3 4 0, and a third row of zeros follows.
  coverage.resize(3, 3);
  EXPECT_EQ(coverage.pixels(), (std::vector<std::uint8_t>{1, 2, 0, 3, 4, 0, 0, 0, 0}));
  EXPECT_EQ(Texture(2, 1, {}, TextureFormat::Coverage).pixels().size(), 2u);
}

// Halves round up in the mean: in the first case the second channel is (10 + 10 + 11 + 11) / 4 =
// 10.5, giving 11, and the last is 510 / 4 = 127.5, giving 128. A side of one pixel stays one, so
// a row or column averages two pixels and not four. A width of 3 halves to 1, which leaves the 255
// column out of the result.
TEST(Texture, EachMipLevelHalvesTheSizeAndAveragesWhatItCovers) {
  struct Case {
    const char* what;
    int width, height, channels;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> halved;
  };
  const Case cases[] = {
      {"2x2 to its rounded mean",
       2,
       2,
       4,
       {0, 10, 255, 255, 1, 10, 0, 255, 2, 11, 0, 0, 4, 11, 0, 0},
       {2, 11, 64, 128}},
      {"a 1x1 level stays", 1, 1, 4, {9, 8, 7, 6}, {9, 8, 7, 6}},
      {"a row averages pairs",
       4,
       1,
       4,
       {0, 0, 0, 0, 100, 100, 100, 100, 10, 20, 30, 40, 30, 40, 50, 60},
       {50, 50, 50, 50, 20, 30, 40, 50}},
      {"a column averages pairs", 1, 2, 4, {0, 0, 0, 0, 255, 255, 255, 255}, {128, 128, 128, 128}},
      {"an odd width drops the last column",
       3,
       2,
       4,
       {0, 0, 0, 0, 40, 40, 40, 40, 255, 255, 255, 255,  //
        0, 0, 0, 0, 40, 40, 40, 40, 255, 255, 255, 255},
       {20, 20, 20, 20}},
      {"coverage halves a byte a pixel",
       4,
       2,
       1,
       {0, 255, 10, 20,  //
        1, 255, 30, 40},
       {128, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(halvePixels(c.pixels, c.width, c.height, c.channels), c.halved);
  }
}

}  // namespace
}  // namespace gloam
