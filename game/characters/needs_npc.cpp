/*
 * Matches a lookup key to one of four character fields and stores the answering character there.
 * Both routes, typed field and reflected property, go through lookupFieldName, so they agree on
 * which key means which field.
 */
#include "game/characters/needs_npc.h"

#include <string>

#include "game/characters/npc.h"
#include "game/core/name_key.h"
#include "gloam/core/class_info.h"

namespace pzq {

const char* lookupFieldName(std::string_view key) {
  if (nameHasKey(key, "Killer")) return "killer";
  if (nameHasKey(key, "oldMan")) return "oldMan";
  if (nameHasKey(key, "StaffServer")) return "server";
  if (nameHasKey(key, "StreetMan")) return "streetMan";
  return nullptr;
}

gloam::NodeRef<NPC>* NeedsNPC::fieldFor(std::string_view key) {
  // A string_view must not be built from a null pointer, so an unknown key becomes "", which
  // matches no case.
  const std::string_view field = lookupFieldName(key) ? lookupFieldName(key) : "";
  if (field == "killer") return &killer;
  if (field == "oldMan") return &oldMan;
  if (field == "server") return &server;
  if (field == "streetMan") return &streetMan;
  return nullptr;
}

bool answerLookup(gloam::Node& requester, std::string_view key, NPC& character) {
  if (auto* asker = dynamic_cast<NeedsNPC*>(&requester)) {
    gloam::NodeRef<NPC>* field = asker->fieldFor(key);
    if (field) *field = &character;
    // A NeedsNPC gets no second try through reflection when the key fills no field.
    return field != nullptr;
  }
  const char* field = lookupFieldName(key);
  return field && gloam::setProperty(requester, field, gloam::Variant(&character));
}

}  // namespace pzq
