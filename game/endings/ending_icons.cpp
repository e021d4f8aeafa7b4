/*
 * Turns the set of recorded endings into a row of icons. ready() passes Global's record to
 * showRecord(), which hides all child controls, shows the icons of the kinds found and then
 * decides on the placeholders. Children are looked up by name, so the scene's node names must
 * agree with the table here.
 */
#include "game/endings/ending_icons.h"

#include <array>
#include <string>

#include "game/core/global.h"
#include "game/core/singletons.h"

namespace pzq {
namespace {

struct GalleryKind {
  const char* icon;
  std::array<std::int64_t, 2> codes;  // the codes that count as this kind (repeated when one)
};

constexpr std::array<GalleryKind, 4> kKinds = {{
    {"bed", {1, 1}},
    {"eat", {2, 7}},
    {"killed", {3, 4}},
    {"police", {5, 6}},
}};

bool isPlaceholder(const gloam::Node& node) { return node.name().find('?') != std::string::npos; }

// A null node, or one that is no control, is skipped, so the scene may lack an icon.
void setShownControl(gloam::Node* node, bool shown) {
  if (auto* control = dynamic_cast<gloam::Control*>(node)) control->setVisible(shown);
}

}  // namespace

const gloam::ClassInfo& EndingIcons::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<EndingIcons>("endingIcons", &gloam::HBoxContainer::staticClassInfo(), false).build();
  return info;
}

void EndingIcons::ready() { showRecord(global(*this).totalEndings); }

void EndingIcons::showRecord(const EndingRecord& record) {
  // Starting from an all-hidden row lets showRecord() be called again with a different record.
  for (const auto& child : children()) setShownControl(child.get(), false);
  std::array<bool, kKinds.size()> found{};
  std::size_t shown = 0;
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    found[i] = holds(record, kKinds[i].codes[0]) || holds(record, kKinds[i].codes[1]);
    if (!found[i]) continue;
    setShownControl(findChild(kKinds[i].icon), true);
    ++shown;
  }
  if (shown == 0 || shown == kKinds.size()) return;  // every placeholder stays hidden
  for (const auto& child : children())
    if (isPlaceholder(*child)) setShownControl(child.get(), true);
  // A record holding only code 7 shows "eat"; the step above revealed the placeholders, and this
  // one takes "?eat?" away again.
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (found[i]) setShownControl(findChild(std::string("?") + kKinds[i].icon + "?"), false);
}

}  // namespace pzq
