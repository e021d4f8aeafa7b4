// Broken scene files never leave the player on a silent, locked screen: a scene that fails to
// load is told on the console and on screen and the game goes back to the title; without a title
// it quits with 1; a broken options overlay leaves the game running instead of paused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/core/global.h"
#include "game/core/scene_manager.h"
#include "game/game_types.h"
#include "game/menus/menu_flow.h"
#include "gloam/core/files.h"
#include "gloam/ui/label.h"
#include "gloam/ui/ui_module.h"
#include "tests/support/tree_fixture.h"

namespace pzq {
namespace {

namespace fs = std::filesystem;

const char* const kTitle = "root: {name: TitleScreen, type: Node}\n";

// Builds a new asset directory with the menu texts and an empty Scenes folder. What an earlier
// case left there is deleted first, so every call starts without scene files. The process id in
// the name keeps test processes that run at the same time apart.
fs::path freshAssets() {
  const fs::path root = fs::temp_directory_path() / ("pzq-broken-scenes-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Scenes");
  fs::create_directories(root / "texts");
  fs::copy_file(fs::path(PZQ_TEST_ASSETS) / kMenuTextsFile, root / kMenuTextsFile);
  return root;
}

// Sets up a small running game on the given assets. The order matters: the types are registered
// before the autoloads are created by class name, and the autoloads are in the tree before the
// scene manager joins it as the current scene.
struct Game {
  explicit Game(const fs::path& root) : f(root) {
    registerGameTypes(f.classes);
    gloam::registerUiTypes(f.classes);
    for (const auto& singleton : gameAutoloads()) {
      // create() hands over the object under a more general type, so its ownership is released and
      // taken up again as a Node, which is what addChild() takes.
      auto node = std::unique_ptr<gloam::Node>(
          static_cast<gloam::Node*>(f.classes.find(singleton.className)->create().release()));
      node->setName(singleton.name);
      f.tree.root().addChild(std::move(node));
    }
    global = static_cast<Global*>(f.tree.root().findChild("Global"));
    auto owned = std::make_unique<SceneManager>();
    owned->setName("SceneManager");
    manager = static_cast<SceneManager*>(f.tree.root().addChild(std::move(owned)));
    f.tree.setCurrentScene(manager);
  }
  // Gives the text of the notice on screen. "none" stands for no notice at all, which keeps that
  // apart from a notice with an empty text.
  std::string notice() {
    auto* label = dynamic_cast<gloam::Label*>(f.tree.root().getNode("SceneManager/LoadError/Message"));
    return label ? label->text : "none";
  }

  gloam::testing::TreeFixture f;
  // This pointer and the next do not own their nodes. The tree inside the fixture does, so they
  // are valid only as long as the fixture is.
  Global* global = nullptr;
  SceneManager* manager = nullptr;
};

// A failed ASSERT leaves just this helper: the test is marked as failed but goes on with its next
// line.
void put(const fs::path& root, const std::string& scene, const char* yaml) {
  ASSERT_TRUE(gloam::files::writeTextAtomic(root / "Scenes" / (scene + ".yaml"), yaml));
}

TEST(SceneRefusal, ABrokenOverworldGoesBackToTheTitleWithTheFaultOnScreen) {
  struct Case {
    const char* name;
    const char* yaml;  ///< nullptr: no file
    const char* fault;
  };
  const Case cases[] = {
      {"missing", nullptr, "cannot read the file"},
      {"empty", "", "overworld"},
      {"not YAML", "root: [\x01\x02", "overworld"},
      {"an unknown node type", "root: {name: Overworld, type: NoSuchThing}\n", "NoSuchThing"},
      {"a refused property", "root: {name: Overworld, type: Node3D, props: {position: soon}}\n", "position"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The directory is made anew for each case, so the "missing" case really has no overworld
    // file.
    const fs::path root = freshAssets();
    put(root, "title_screen", kTitle);
    if (c.yaml) put(root, "overworld", c.yaml);
    Game game(root);
    // As the title's play button leaves it: locked, on the way to the overworld.
    game.global->PlayerLock = true;
    game.global->baseScene = "Overworld";
    game.manager->changeScene(kOverworldScene);
    game.f.step(2);
    EXPECT_NE(game.manager->findChild("TitleScreen"), nullptr);
    // The lock was set on the way to the overworld. If the fallback left it set, the player would
    // stand on the title unable to do anything.
    EXPECT_FALSE(game.global->PlayerLock) << "escape and the menus work again";
    EXPECT_FALSE(game.f.tree.paused());
    EXPECT_EQ(game.global->baseScene, gloam::Variant("TitleScreen"));
    EXPECT_NE(game.notice().find("这一部分无法载入"), std::string::npos) << game.notice();
    EXPECT_NE(game.notice().find(c.fault), std::string::npos) << game.notice();
    EXPECT_FALSE(game.f.tree.quitRequested());
    game.f.step(60 * 9);
    EXPECT_EQ(game.notice(), "none") << "the notice goes after a few seconds";
  }
}

TEST(SceneRefusal, WithoutATitleTheGameQuitsWithAMessage) {
  const fs::path root = freshAssets();
  // The list is never closed, so the title fails to parse. There is no overworld file either, so
  // the fallback from the overworld fails too, and quitting is all that is left.
  put(root, "title_screen", "root: {name: TitleScreen, type: Node, children: [");
  Game game(root);
  game.manager->changeScene(kOverworldScene);
  // The request is there as soon as changeScene() returns; no step is needed first.
  EXPECT_TRUE(game.f.tree.quitRequested());
  EXPECT_EQ(game.f.tree.exitCode(), 1);
  EXPECT_NE(game.f.tree.console().lines().back().find("cannot go on without the title screen"), std::string::npos);
}

TEST(SceneRefusal, ABrokenOptionsOverlayLeavesTheGameRunning) {
  const fs::path root = freshAssets();
  put(root, "title_screen", kTitle);
  put(root, "options_menu", "root: {name: OptionsMenu, type: NoSuchThing}\n");
  Game game(root);
  // The title loads properly here, so the notice read below can only come from the overlay.
  game.manager->changeScene(kTitleScene);
  openOptionsOverlay(*game.manager);
  EXPECT_FALSE(game.global->menuOpen);
  EXPECT_FALSE(game.f.tree.paused()) << "nothing could close the pause";
  EXPECT_NE(game.notice().find("NoSuchThing"), std::string::npos) << game.notice();
  fs::remove_all(root);
}

// The entry 98 in the record stands for the pop-up having been shown. It may be added and saved
// only after the pop-up has loaded; otherwise a failed load would count as shown and the player
// would never see it.
TEST(SceneRefusal, ThePopUpIsRecordedAsShownOnlyOnceItIsShown) {
  const fs::path root = freshAssets();
  // The bonus component on the title's child opens the pop-up when the title comes up, so changing
  // to the title scene is all the test has to do.
  put(root, "title_screen",
      "root: {name: TitleScreen, type: Node, children: [{name: Bonus, type: Node, component: bonus}]}\n");
  // The root is fine and one child has an unknown type, which is enough to refuse the whole
  // pop-up.
  put(root, "popup", "root: {name: Popup, type: Node, children: [{name: Box, type: Nod}]}\n");
  Game game(root);
  // Gives the test a save file of its own, whose absence or content then shows whether the record
  // was written.
  game.global->setSavePath(root / "save.json");
  game.global->totalEndings = {0, 3, 99};
  game.manager->changeScene(kTitleScene);
  EXPECT_EQ(game.global->totalEndings, (EndingRecord{0, 3, 99})) << "a pop-up that failed to load was not shown";
  EXPECT_FALSE(fs::exists(root / "save.json"));
  // The same file is now valid. The second change to the title has to read it again for the pop-up
  // to appear.
  put(root, "popup", "root: {name: Popup, type: Node}\n");
  game.manager->changeScene(kTitleScene);
  game.f.step();
  EXPECT_NE(game.f.tree.root().getNode("SceneManager/TitleScreen/Bonus/Popup"), nullptr);
  EXPECT_EQ(game.global->totalEndings, (EndingRecord{0, 3, 99, 98}));
  EXPECT_EQ(gloam::files::readText(root / "save.json").value_or("none"), "[0, 3, 99, 98]");
  fs::remove_all(root);
}

}  // namespace
}  // namespace pzq
