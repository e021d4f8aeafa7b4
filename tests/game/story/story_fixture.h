#pragma once
// The props development room with the player, the intruder and the story's objects in it, and a
// log of the events the story actions emit, one line each ("disableCollision coinPurse false").
#include <filesystem>
#include <string>
#include <vector>

#include "game/characters/npc.h"
#include "game/core/global.h"
#include "game/dialogue/object_text.h"
#include "game/player/player.h"
#include "tests/game/world/world_fixture.h"

namespace pzq::testing {

class StoryFixture : public WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Global, checked: the story's fields are read through it.
  Global& state();
  ObjectText& object(const std::string& name) { return get<ObjectText>("Story/" + name); }
  Player& player() { return get<Player>("Story/Player"); }
  NPC& killer() { return get<NPC>("Story/KillerNPC"); }
  /// Runs the object's story actions with `option`, as its dialogue's EVAL does, and returns the
  /// events they emitted.
  std::vector<std::string> eval(const std::string& name, const std::string& option);

  std::vector<std::string> events;
  std::filesystem::path savePath;

 private:
  void recordEvents();
};

}  // namespace pzq::testing
