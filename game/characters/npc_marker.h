#pragma once
// NPCMarker: a named place in the overworld. On moveNPC it puts the character named by the
// event's character key onto itself when its own name holds the location key, and turns that
// character to the event's angle in any case. It finds the characters by the getNPC lookup,
// asked again every physics tick until each is found. The marker whose name holds "Jumpscare"
// keeps level with the player across the kitchen window; a timer connected to `pounce` makes
// the intruder pounce.
#include <string>

#include "game/characters/needs_npc.h"
#include "game/player/player.h"
#include "gloam/core/variant.h"
#include "gloam/scene/node3d.h"

namespace pzq {

class NPCMarker : public gloam::Node3D, public NeedsPlayer, public NeedsNPC {
  GLOAM_CLASS(NPCMarker, gloam::Node3D)

 public:
  NPCMarker();

  /// The house's intruder, taken by its path when the marker enters the tree.
  gloam::NodeRef<NPC> dummy;

  /// The window band, in overworld x, inside which the "Jumpscare" marker follows the player.
  static constexpr float kWindowMinX = -53.7f;
  static constexpr float kWindowMaxX = -52.0f;

  /// moveNPC: `npc` is compared whole ("Killer", "oldMan", "StaffServer", "StreetMan", "dummy");
  /// `location` is a marker key (a text) or the zero vector; `angle` in degrees.
  void moveNPC(const std::string& npc, const gloam::Variant& location, gloam::Vec3 angle);
  /// The connected timer's handler: the intruder's state machine to "Pounce".
  void pounce();
  /// The character a moveNPC key names, or nullptr (unknown key, not yet found, removed).
  NPC* characterFor(const std::string& npc) const;

  void ready() override;
  void physicsProcess(double delta) override;
  /// In the overworld, refuses a scene whose characters the story cannot find (see
  /// missingStoryCharacters).
  bool checkStoredScene(std::string& fault) const override;

 private:
  void askForMissing();
  void followPlayerAtWindow();
};

/// What the story needs of the overworld's characters once the town's bystanders are in it: the
/// intruder NPC at
/// House/Floor/KillerNPC, a character whose name holds "StreetMan", and NPCMarker_Walking with
/// six waypoints. Empty when all are there; else the fault. A story lookup that found nobody
/// would leave the story without its character, so such a scene is refused when it loads.
std::string missingStoryCharacters(const gloam::Node& overworld);

}  // namespace pzq
