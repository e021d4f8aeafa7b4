/*
 * Places and turns story characters in answer to moveNPC events, and checks that a stored
 * overworld holds the characters the story looks up. The references to the characters start empty;
 * the physics tick keeps requesting the missing ones over the signal bus, while `dummy` is taken
 * by path in ready(). moveNPC turns its key into one of these references through characterFor, so
 * an event that names a character not yet found has no effect. The scene check uses none of the
 * references and searches the node tree directly.
 */
#include "game/characters/npc_marker.h"

#include <string_view>

#include "game/characters/npc.h"
#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {
const gloam::ClassInfo& NPCMarker::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<NPCMarker>("NPCMarker", &gloam::Node3D::staticClassInfo(), false)
          .field("killer", &NPCMarker::killer)
          .field("oldMan", &NPCMarker::oldMan)
          .field("server", &NPCMarker::server)
          .field("streetMan", &NPCMarker::streetMan)
          .field("dummy", &NPCMarker::dummy)
          .field("player", &NPCMarker::player)
          .method("moveNPC", &NPCMarker::moveNPC)
          .method("pounce", &NPCMarker::pounce)
          .build();
  return info;
}

NPCMarker::NPCMarker() { setPhysicsProcessing(true); }

void NPCMarker::ready() {
  SignalBus& bus = signalBus(*this);
  bus.moveNPC.connect(this, &NPCMarker::moveNPC);
  bus.emitGetPlayer(this);
  // The cast leaves `dummy` empty when the node is not an NPC. Unlike the other four references,
  // it is not asked for again later.
  dummy = dynamic_cast<NPC*>(tree()->root().getNode(kKillerPath));
}

void NPCMarker::physicsProcess(double delta) {
  (void)delta;
  askForMissing();
  followPlayerAtWindow();
}

void NPCMarker::askForMissing() {
  SignalBus& bus = signalBus(*this);
  if (!killer) bus.emitGetNPC("Killer", this);
  if (!oldMan) bus.emitGetNPC("oldMan", this);
  if (!server) bus.emitGetNPC("StaffServer", this);
  if (!streetMan) bus.emitGetNPC("StreetMan", this);
}

void NPCMarker::followPlayerAtWindow() {
  const Player* target = player.get();
  if (!target || !nameHasKey(name(), "Jumpscare")) return;
  const float x = target->globalPosition().x;
  // Both edges are excluded: a player at x = -53.0 pulls the marker along, one at -52.0 does not.
  // Outside the band the marker keeps its last place.
  if (x <= kWindowMinX || x >= kWindowMaxX) return;
  gloam::Vec3 place = globalPosition();
  place.x = x;
  setGlobalPosition(place);
}

NPC* NPCMarker::characterFor(const std::string& npc) const {
  if (npc == "Killer") return killer.get();
  if (npc == "oldMan") return oldMan.get();
  if (npc == "StaffServer") return server.get();
  if (npc == "StreetMan") return streetMan.get();
  if (npc == "dummy") return dummy.get();
  return nullptr;
}

void NPCMarker::moveNPC(const std::string& npc, const gloam::Variant& location, gloam::Vec3 angle) {
  NPC* character = characterFor(npc);
  if (!character) return;
  // Every connected marker gets the event, but only one whose name holds the key moves the
  // character. The type test comes first because `location` may be a vector, in which case the
  // character is only turned.
  if (location.type() == gloam::Variant::Type::String && nameHasKey(name(), location.asString()))
    character->setGlobalPosition(globalPosition());
  character->setGlobalRotation(angle);
}

namespace {

bool holdsCharacter(const gloam::Node& node, std::string_view key) {
  if (dynamic_cast<const NPC*>(&node) && nameHasKey(node.name(), key)) return true;
  for (const auto& child : node.children())
    if (holdsCharacter(*child, key)) return true;
  return false;
}

// Counts direct children only. A missing path counts as 0, so it fails the six-waypoint test just
// as a short path does.
std::size_t waypointCount(const gloam::Node* path) {
  if (!path) return 0;
  std::size_t count = 0;
  for (const auto& child : path->children())
    if (dynamic_cast<const gloam::Node3D*>(child.get())) ++count;
  return count;
}

}  // namespace

std::string missingStoryCharacters(const gloam::Node& overworld) {
  // Judged once the town's characters are in: before that the story has no cast to miss.
  const bool townCast =
      holdsCharacter(overworld, "oldMan") || holdsCharacter(overworld, "Staff") || holdsCharacter(overworld, "Street");
  if (!townCast) return {};
  if (!dynamic_cast<const NPC*>(overworld.getNode("House/Floor/KillerNPC")))
    return "the intruder 'House/Floor/KillerNPC' is not a character (NPC)";
  // A name with "Street" alone is enough to count as town cast above, but not to pass here.
  if (!holdsCharacter(overworld, "StreetMan")) return "no character's name holds 'StreetMan'";
  if (waypointCount(overworld.findChild("NPCMarker_Walking")) < 6)
    return "'NPCMarker_Walking' needs six waypoint children";
  return {};
}

bool NPCMarker::checkStoredScene(std::string& fault) const {
  const gloam::Node* top = this;
  while (top->parent()) top = top->parent();
  // Only a tree whose topmost node is the overworld itself is judged; under any other root the
  // marker passes and `fault` stays untouched.
  if (top->name() != "Overworld") return true;
  fault = missingStoryCharacters(*top);
  return fault.empty();
}

void NPCMarker::pounce() {
  if (NPC* intruder = killer.get()) intruder->requestState("Pounce");
}

}  // namespace pzq
