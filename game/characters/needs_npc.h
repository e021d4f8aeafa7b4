#pragma once
// The getNPC handshake, requester side. A component that needs a character emits getNPC with
// the character's key and itself; the character whose name holds the key writes itself into the
// requester's field for that key before the emit returns. Requesters mix this in (markers,
// trigger zones, interactable objects); one without it gets the answer through a reflected
// property of the same name.
#include <string_view>

#include "gloam/scene/node_ref.h"

namespace gloam {
class Node;
}

namespace pzq {

class NPC;

class NeedsNPC {
 public:
  virtual ~NeedsNPC() = default;

  gloam::NodeRef<NPC> killer;     ///< key "Killer": the intruder
  gloam::NodeRef<NPC> oldMan;     ///< key "oldMan"
  gloam::NodeRef<NPC> server;     ///< key "StaffServer": the takeaway's server
  gloam::NodeRef<NPC> streetMan;  ///< key "StreetMan"

  /// The field a lookup key fills, or nullptr for a key that fills none.
  gloam::NodeRef<NPC>* fieldFor(std::string_view key);
};

/// The name of the requester's field that a lookup key fills: "killer" for a key holding
/// "Killer", then "oldMan", "server" (for "StaffServer") and "streetMan"; nullptr for none.
const char* lookupFieldName(std::string_view key);

/// Writes `character` into the requester's field for `key`: the typed field of a NeedsNPC, else
/// the reflected property of that name. False when the requester has no such field.
bool answerLookup(gloam::Node& requester, std::string_view key, NPC& character);

}  // namespace pzq
