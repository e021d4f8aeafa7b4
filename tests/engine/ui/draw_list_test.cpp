// The draw list: what the renderer gets from the UI for a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "gloam/render/render_service.h"
#include "gloam/ui/button.h"
#include "gloam/ui/canvas_layer.h"
#include "gloam/ui/color_rect.h"
#include "gloam/ui/font.h"
#include "gloam/ui/label.h"
#include "ui_test_tree.h"
#include "utf8.h"  // engine/src/ui

namespace gloam {
namespace {

// Counts the commands that draw from a texture. For a label these are its glyphs, so the result is
// the number of characters drawn.
std::size_t textured(const DrawList2D& list) {
  return static_cast<std::size_t>(std::count_if(list.commands().begin(), list.commands().end(),
                                                [](const auto& c) { return c.texture != nullptr; }));
}

TEST(DrawList, LayersDrawInOrderOfTheirIndexNotOfTheTree) {
  test::UiTree t;
  // The upper layer is added first on purpose: drawing in tree order would put red before blue and
  // fail the colour checks below.
  auto* top = t.add<CanvasLayer>("Top");
  top->layer = 5;
  auto* front = t.add<ColorRect>("Front", top);
  front->color = {1, 0, 0, 1};
  auto* back = t.add<ColorRect>("Back");  // outside any layer: the default layer 0
  back->color = {0, 0, 1, 1};
  for (auto* r : {front, back}) r->setSize({10, 10});
  DrawList2D list;
  t.ui->buildDrawList(list);
  ASSERT_EQ(list.commands().size(), 2u);
  EXPECT_EQ(list.commands()[0].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(list.commands()[1].color, (Color{1, 0, 0, 1}));
}

TEST(DrawList, ModulateReachesTheColoursAndHiddenControlsDrawNothing) {
  test::UiTree t;
  auto* parent = t.add<Control>("Parent");
  // The parent's alpha multiplies into the child's: 0.5 times 0.8 gives the 0.4 expected below.
  // The parent is a plain Control and adds no command of its own, so the list holds the visible
  // rectangle alone.
  parent->modulate = {1, 1, 1, 0.5f};
  auto* rect = t.add<ColorRect>("Rect", parent);
  rect->color = {1, 1, 1, 0.8f};
  rect->setSize({10, 10});
  auto* hidden = t.add<ColorRect>("Hidden", parent);
  hidden->setSize({10, 10});
  hidden->hide();
  DrawList2D list;
  t.ui->buildDrawList(list);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_FLOAT_EQ(list.commands()[0].color.a, 0.4f);
}

TEST(DrawList, TextDrawsGlyphsFromTheAtlasWithinIt) {
  test::UiTree t;
  auto* label = t.add<Label>("Text");
  label->text = "设置 Settings";
  // Without a shadow each visible character gives exactly one command, which the counts below
  // depend on.
  label->shadowOffset = {0, 0};
  DrawList2D list;
  t.ui->buildDrawList(list);
  // Two Chinese characters and the eight letters of "Settings" make ten.
  EXPECT_EQ(textured(list), 10u);  // every character but the space
  for (const auto& c : list.commands()) {
    EXPECT_EQ(c.texture, t.ui->font()->atlas());
    EXPECT_GE(c.uvMin.x, 0.0f);
    EXPECT_LE(c.uvMax.y, 1.0f);
    EXPECT_GT(c.rect.size.x, 0.0f);
  }
  // The limit counts characters, not bytes: the two left are the Chinese ones, each three bytes
  // long in UTF-8.
  label->visibleCharacters = 2;
  list.clear();
  t.ui->buildDrawList(list);
  EXPECT_EQ(textured(list), 2u);
}

// Builds UTF-8 text from consecutive code points, so ideographs(0x4E00, 3) holds U+4E00, U+4E01
// and U+4E02. It gives the atlas many distinct glyphs to store.
std::string ideographs(char32_t first, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += utf8::encode(first + static_cast<char32_t>(i));
  return text;
}

TEST(DrawList, GlyphsListedBeforeTheAtlasGrowsPointAtTheirPixels) {
  test::UiTree t;
  auto* first = t.add<Label>("First");
  first->text = ideographs(0x4E00, 20);  // two rows of the atlas
  first->fontSize = 60;
  first->shadowOffset = {0, 0};
  DrawList2D list;
  t.ui->buildDrawList(list);
  // Enough large new glyphs after them to make the atlas grow in the same frame.
  auto* many = t.add<Label>("Many");
  many->fontSize = 90;
  many->text = ideographs(0x5000, 200);
  // Taken after the first build, so that a different epoch below proves the atlas changed during
  // the second one.
  const std::uint64_t epoch = t.ui->font()->atlasEpoch();
  list.clear();
  t.ui->buildDrawList(list);
  ASSERT_NE(t.ui->font()->atlasEpoch(), epoch) << "the atlas did not grow; the test needs more glyphs";
  // Texture coordinates are fractions of the atlas size, so growth changes the right value for a
  // glyph already listed. If a glyph sat at y 64 of a 512 pixel atlas its v would be 0.125; at a
  // height of 1024 it must be 0.0625. The height is therefore read after the build, and each v
  // times it must give the glyph's pixel row.
  const float height = static_cast<float>(t.ui->font()->atlas()->height());
  for (int i = 0; i < 20; ++i) {
    const GlyphImage image = t.ui->font()->glyphImage(0x4E00 + static_cast<char32_t>(i), 60);
    if (image.empty) continue;
    // The label "First" was added first and gives one command per character, so command i belongs
    // to character i.
    EXPECT_FLOAT_EQ(list.commands()[static_cast<std::size_t>(i)].uvMin.y * height, image.atlasRect.position.y) << i;
  }
}

TEST(DrawList, TextOnALargerWindowIsRasterisedAtTheWindowsResolution) {
  test::UiTree t;
  auto* render = t.tree.addService(std::make_unique<RenderService>(test::assetsRoot()));
  // A 1920 by 1080 viewport is 1.5 times the canvas, which is thus 1280 by 720.
  render->setViewport({Vec2(0.0f), Vec2(1920, 1080)});
  auto* label = t.add<Label>("Text");
  label->text = "门";
  label->shadowOffset = {0, 0};
  DrawList2D list;
  t.ui->buildDrawList(list);
  ASSERT_EQ(list.commands().size(), 1u);
  const GlyphImage sharp = t.ui->font()->glyphImage(U'门', 36);  // 24 canvas pixels at 1.5x
  // The quad stays in canvas units while its pixels come from the larger glyph: an image 33 pixels
  // wide would be drawn 22 units wide. The next check ties the command to the 36 pixel glyph's
  // place in the atlas.
  EXPECT_FLOAT_EQ(list.commands()[0].rect.size.x, sharp.atlasRect.size.x / 1.5f);
  EXPECT_FLOAT_EQ(list.commands()[0].uvMin.x * static_cast<float>(t.ui->font()->atlas()->width()),
                  sharp.atlasRect.position.x);
}

TEST(InstallUi, JoinsTheRendererTheInputMapAndTheTreesGuiSink) {
  // Assembled by hand rather than with the UiTree fixture, because the joining done by installUi
  // is what is under test. The order matters: each object is built from references to the ones
  // above it.
  ClassRegistry classes;
  InputMap map;
  Input input{map};
  SceneLibrary scenes{classes, test::assetsRoot()};
  SceneTree tree{map, input, scenes};
  // The renderer is in the tree before installUi runs, which then has to enter the new UiService
  // as its draw list source.
  auto* render = tree.addService(std::make_unique<RenderService>(test::assetsRoot()));
  installUi(tree);
  auto* ui = tree.service<UiService>();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(render->drawList2DSources(), std::vector<DrawList2DSource*>{ui});
  for (const char* action : {"ui_accept", "ui_up", "ui_down", "ui_left", "ui_right"})
    EXPECT_TRUE(map.hasAction(action));
  auto* button = static_cast<Button*>(tree.root().addChild(std::make_unique<Button>("Play")));
  int presses = 0;
  button->pressed.connect(nullptr, [&] { ++presses; });
  button->grabFocus();
  // Return has to travel from the tree through the GUI sink and the ui_accept action to the
  // focused button, so one press shows that these parts are connected.
  tree.dispatchInput(InputEvent::key("Return", true));
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(tree.quitRequested());
}

TEST(InstallUi, FontsLoadingOnAThreadAreWaitedForAndAMissingFaceStopsTheGame) {
  ClassRegistry classes;
  InputMap map;
  Input input{map};
  SceneLibrary scenes{classes, test::assetsRoot()};
  struct Case {
    bool loaded;
    bool quits;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SceneTree tree{map, input, scenes};
    std::promise<UiFontLoad> loading;
    // The constructor must not wait for the future: its value is set only afterwards on this same
    // thread, so waiting here would hang the test.
    UiService ui(tree, loading.get_future());
    // The load ends after the service exists, as it does while the window opens.
    loading.set_value(c.loaded ? UiFontLoad{test::gameFonts(), ""} : UiFontLoad{{}, "the font \"X\" is not installed"});
    EXPECT_EQ(ui.font() != nullptr, c.loaded);
    EXPECT_EQ(ui.font(true) != nullptr, c.loaded);
    EXPECT_EQ(tree.quitRequested(), c.quits);
    // A failed load asks the tree to quit with exit code 1 and leaves the loader's own message,
    // behind a fixed prefix, as the last console line.
    if (c.quits) {
      EXPECT_EQ(tree.exitCode(), 1);
      ASSERT_FALSE(tree.console().lines().empty());
      EXPECT_EQ(tree.console().lines().back(), "cannot start the user interface: the font \"X\" is not installed");
    }
  }
}

TEST(DrawList, FocusedButtonsShowTheAccentFrame) {
  test::UiTree t;
  auto* button = t.add<Button>("Play");
  button->setSize({200, 44});
  DrawList2D unfocused, focused;
  t.ui->buildDrawList(unfocused);
  button->grabFocus();
  t.ui->buildDrawList(focused);
  // Finds the frame by exact colour, so it holds only while no other part of the button uses the
  // accent colour. The four matches are the sides of the frame.
  auto accentRects = [&](const DrawList2D& l) {
    return std::count_if(l.commands().begin(), l.commands().end(),
                         [&](const auto& c) { return c.color == t.ui->theme().accent; });
  };
  EXPECT_EQ(accentRects(unfocused), 0);
  EXPECT_EQ(accentRects(focused), 4);
}

}  // namespace
}  // namespace gloam
