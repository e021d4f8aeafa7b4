#include "game/characters/npc_marker.h"

#include "game/characters/npc.h"
#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {
namespace {

gloam::Node* asNode(const gloam::NodeRef<NPC>& ref) { return static_cast<gloam::Node*>(ref.get()); }

template <gloam::NodeRef<NPC> NeedsNPC::*Field>
void setField(NPCMarker& marker, gloam::Node* node) {
  marker.*Field = dynamic_cast<NPC*>(node);
}

}  // namespace

const gloam::ClassInfo& NPCMarker::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<NPCMarker>("NPCMarker", &gloam::Node3D::staticClassInfo(), false)
          .property(
              "killer", [](const NPCMarker& m) { return asNode(m.killer); }, &setField<&NeedsNPC::killer>)
          .property(
              "oldMan", [](const NPCMarker& m) { return asNode(m.oldMan); }, &setField<&NeedsNPC::oldMan>)
          .property(
              "server", [](const NPCMarker& m) { return asNode(m.server); }, &setField<&NeedsNPC::server>)
          .property(
              "streetMan", [](const NPCMarker& m) { return asNode(m.streetMan); }, &setField<&NeedsNPC::streetMan>)
          .property(
              "dummy", [](const NPCMarker& m) { return asNode(m.dummy); },
              [](NPCMarker& m, gloam::Node* node) { m.dummy = dynamic_cast<NPC*>(node); })
          .property(
              "player", [](const NPCMarker& m) { return static_cast<gloam::Node*>(m.player.get()); },
              [](NPCMarker& m, gloam::Node* node) { m.player = dynamic_cast<Player*>(node); })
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
  if (location.type() == gloam::Variant::Type::String && nameHasKey(name(), location.asString()))
    character->setGlobalPosition(globalPosition());
  character->setGlobalRotation(angle);
}

void NPCMarker::pounce() {
  if (NPC* intruder = killer.get()) intruder->requestState("Pounce");
}

}  // namespace pzq
