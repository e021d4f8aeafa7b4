/*
 * Runs the story actions that fit an object's name. runStoryBranches reads the option text as a
 * number once, then tests each row of the table it is given through branchMatches and hands the
 * object and that number to the rows that pass. The table is a parameter, so the caller chooses
 * between the one from storyBranches and another. Matching is by case-sensitive substring, so one
 * name can set off several rows.
 */
#include "game/dialogue/story_dispatch.h"

#include <array>
#include <charconv>

#include "game/dialogue/object_text.h"
#include "game/story/house_actions.h"
#include "game/story/start_sequence.h"
#include "game/story/takeaway_actions.h"
#include "game/vehicle/car_actions.h"
#include "game/world/radio_actions.h"

namespace pzq {
namespace {

// A name such as "BedSwitch" holds two keywords; this test leaves it to the Switch row and keeps
// bedAction out.
bool bedIsNoFixture(std::string_view name) {
  return name.find("Switch") == std::string_view::npos && name.find("Door") == std::string_view::npos &&
         name.find("Radio") == std::string_view::npos;
}

// "CarRadio" already matches the Car row, so the Radio row must refuse it or both actions would
// run.
bool radioIsNotTheCars(std::string_view name) { return name.find("Car") == std::string_view::npos; }

// Adapter to the StoryAction signature: the wrapped action takes only the object, so the number is
// dropped.
void switchBranch(ObjectText& object, int) { lightSwitchAction(object); }
void radioBranch(ObjectText& object, int) { houseRadioAction(object); }

constexpr std::array<StoryBranch, 20> kBranches = {{
    {"Staff", nullptr, &staffAction},
    {"startGame", nullptr, &startGameAction},
    {"Menu", nullptr, &menuAction},
    {"Car", nullptr, &carAction},
    {"Purse", nullptr, &purseAction},
    {"quabDamage", nullptr, &quabDamageAction},
    {"plimPlace", nullptr, &plimPlaceAction},
    {"housePhone", nullptr, &housePhoneAction},
    {"tigerBeer", nullptr, &tigerBeerAction},
    {"Torch", nullptr, &torchAction},
    {"quabGet", nullptr, &quabGetAction},
    {"Switch", nullptr, &switchBranch},
    {"deadBodies", nullptr, &deadBodiesAction},
    {"windowJumpscare", nullptr, &windowJumpscareAction},
    {"StreetMan", nullptr, &streetManAction},
    {"Phonebooth", nullptr, &phoneboothAction},
    {"newspaper", nullptr, &newspaperAction},
    {"fortuneCookie", nullptr, &fortuneCookieAction},
    {"Bed", &bedIsNoFixture, &bedAction},
    {"Radio", &radioIsNotTheCars, &radioBranch},
}};

}  // namespace

std::span<const StoryBranch> storyBranches() { return kBranches; }

bool branchMatches(const StoryBranch& branch, std::string_view name) {
  if (name.find(branch.keyword) == std::string_view::npos) return false;
  return !branch.nameAllows || branch.nameAllows(name);
}

void runStoryBranches(ObjectText& object, std::string_view option, std::span<const StoryBranch> table) {
  const int number = storyOption(option);
  for (const StoryBranch& branch : table) {
    // A branch may rename or free the object; each test reads the name as it is now.
    if (branchMatches(branch, object.name()) && branch.action) branch.action(object, number);
  }
}

int storyOption(std::string_view option) {
  int value = 0;
  const auto [end, error] = std::from_chars(option.data(), option.data() + option.size(), value);
  // The whole text must be used up: "12" gives 12, while "2a", an empty text and a number too big
  // for int give 0.
  if (error != std::errc() || end != option.data() + option.size()) return 0;
  return value;
}

}  // namespace pzq
