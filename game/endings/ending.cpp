/*
 * Plays the ending sequence over the paused game. ready() does the work in one pass: it pauses the
 * tree, records the ending in Global, dresses the overlay through showEndingLook() and then starts
 * and queues the animations. The ending code held by Global selects both the icon and the middle
 * animation. onBackButtonVisibility() works separately, when the scene reports a change of the
 * button.
 */
#include "game/endings/ending.h"

#include "game/core/global.h"
#include "game/core/singletons.h"
#include "game/endings/ending_table.h"
#include "game/platform/plugin_singleton.h"
#include "gloam/input/input.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/ui/label.h"
#include "gloam/ui/texture_rect.h"

namespace pzq {
namespace {

constexpr double kSequenceSpeed = 0.5;
constexpr std::int64_t kPoliceAfterIntruder = 6;

}  // namespace

// The player has to keep processing while the tree is paused, since ready() pauses it and then
// plays the sequence.
Ending::Ending() { setProcessMode(gloam::ProcessMode::Always); }

const gloam::ClassInfo& Ending::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<Ending>("Ending", &gloam::AnimationPlayer::staticClassInfo(), false)
          .method("onBackButtonVisibility", &Ending::onBackButtonVisibility)
          .build();
  return info;
}

void Ending::ready() {
  gloam::AnimationPlayer::ready();
  Global& state = global(*this);
  tree()->setPaused(true);
  if (PluginSingleton* ads = pluginSingleton(*this)) ads->showVideo();
  // Comes before showEndingLook() and the queueing below, which both read the ending code.
  state.setEnd();
  state.audioDistort = true;
  showEndingLook();
  speedScale = kSequenceSpeed;
  play("screenFade");
  // With no code, or one outside the table, "screenFade" leads straight to the closing animation.
  if (std::optional<std::int64_t> code = state.endingCode())
    if (std::optional<EndingLook> look = endingLook(*code)) queue(std::string(look->animation));
  queue("PlimZarnEnding");
}

void Ending::showEndingLook() {
  const Global& state = global(*this);
  std::optional<std::int64_t> code = state.endingCode();
  std::optional<EndingLook> look = code ? endingLook(*code) : std::nullopt;
  if (!look || !parent()) return;
  if (auto* icon = dynamic_cast<gloam::TextureRect*>(parent()->findChild("icon")))
    icon->setTexture(std::string(look->icon));
  // Ending 6 has two wordings: once the murder was found, Story3 takes over the text of its child
  // Story3alt. If either label is missing the text stays as it is.
  if (*code != kPoliceAfterIntruder || !state.murderFound) return;
  gloam::Node* police = parent()->findChild("Police2_inHouse");
  auto* story = dynamic_cast<gloam::Label*>(police ? police->findChild("Story3") : nullptr);
  auto* alt = dynamic_cast<gloam::Label*>(story ? story->findChild("Story3alt") : nullptr);
  if (story && alt) story->text = alt->text;
}

void Ending::onBackButtonVisibility() {
  auto* back = dynamic_cast<gloam::Control*>(parent() ? parent()->findChild("backButton") : nullptr);
  if (back) back->grabFocus();
  if (global(*this).usingKeyboard()) tree()->input().setMouseMode(gloam::MouseMode::Confined);
}

}  // namespace pzq
