/*
 * Checks how a record of endings turns into the gallery's row of icons, and that the ending table
 * gives its codes the right looks. The row is filled with an icon and a placeholder for each kind;
 * showRecord() sets their visibility, and the names of the visible children are compared in child
 * order.
 */
#include "game/endings/ending_icons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/endings/ending_table.h"
#include "gloam/ui/texture_rect.h"

namespace pzq {
namespace {

// The gallery row as the ending scene holds it, outside any tree.
struct Gallery {
  Gallery() {
    for (const char* kind : {"bed", "eat", "killed", "police"}) {
      row.add<gloam::TextureRect>()->setName(kind);
      row.add<gloam::TextureRect>()->setName(std::string("?") + kind + "?");
    }
  }
  std::vector<std::string> shown(const EndingRecord& record) {
    row.showRecord(record);
    std::vector<std::string> names;
    for (const auto& child : row.children())
      if (static_cast<gloam::Control&>(*child).visible()) names.push_back(child->name());
    return names;
  }
  EndingIcons row;
};

// Several codes lead to one icon: 2 and 7 both stand for "eat". The codes 0, 98 and 99 count for
// no kind, so {0, 99, 98} leaves even the placeholders hidden.
TEST(EndingIcons, ShowsEachKindFoundAndPlaceholdersForTheRest) {
  using Names = std::vector<std::string>;
  const std::pair<EndingRecord, Names> cases[] = {
      {{0}, {}},
      {{0, 1}, {"bed", "?eat?", "?killed?", "?police?"}},
      {{0, 4, 99, 98}, {"?bed?", "?eat?", "killed", "?police?"}},
      {{0, 2, 7, 99}, {"?bed?", "eat", "?killed?", "?police?"}},
      {{0, 1, 7, 4, 5, 99, 98}, {"bed", "eat", "killed", "police"}},
      {{0, 99, 98}, {}},
  };
  // One gallery serves all cases, so each record must also hide what the one before it showed; the
  // last case empties a row that was full.
  Gallery gallery;
  for (const auto& [record, want] : cases) EXPECT_EQ(gallery.shown(record), want) << record.size();
}

TEST(EndingTable, EachCodeHasItsAnimationAndSharedIcons) {
  ASSERT_TRUE(endingLook(1) && endingLook(7));
  EXPECT_EQ(endingLook(1)->animation, "Sleepless");
  EXPECT_EQ(endingLook(7)->animation, "slept_nicely");
  EXPECT_EQ(endingLook(3)->icon, endingLook(4)->icon);
  EXPECT_EQ(endingLook(5)->icon, endingLook(6)->icon);
  EXPECT_EQ(endingLook(2)->icon, endingLook(7)->icon);
  EXPECT_NE(endingLook(1)->icon, endingLook(2)->icon);
  // 0 and 8 lie just outside the codes 1 to 7 and have no look.
  EXPECT_FALSE(endingLook(0));
  EXPECT_FALSE(endingLook(8));
}

}  // namespace
}  // namespace pzq
