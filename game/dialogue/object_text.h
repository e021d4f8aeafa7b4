#pragma once
// ObjectText: every object the player talks to or uses through a dialogue (the menu, the phones,
// the purse, switches, radios, the bed, characters, the car's doors and controls, the player's
// own startGame node). It is a static body, so the sight ray hits it.
//
// Its texts are a tree of DialogueText children: Text1, Text2, ... directly under the object, or
// Conversation1/Text1, Conversation2/Text1, ... when a child's name holds "Conversation". A text
// whose list ends in an OPTION directive has children Option1..Option4 with the message list of
// each choice, and those may hold marker children `disabled`, `grey` or `once`.
//
// eval(option) runs the story actions: every branch of the dispatch table (story_dispatch.h)
// whose keyword the node name holds, in the table's fixed order.
#include <string>
#include <string_view>
#include <vector>

#include "game/characters/needs_npc.h"
#include "game/player/player.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/scene/node_ref.h"

namespace pzq {

class ObjectText : public gloam::StaticBody3D, public NeedsPlayer, public NeedsNPC {
  GLOAM_CLASS(ObjectText, gloam::StaticBody3D)

 public:
  ObjectText();

  int conversation = 0;  ///< 0: no conversation level; else the current conversation number
  int textBox = 1;       ///< number of the current text node
  std::string textPath;  ///< path, relative to the object, of the text node read last
  int radioStation = 0;  ///< station of a radio
  bool bodies_onceOnly = false;
  bool jumpscare_onceOnly = false;

  /// Radians; above 0 the object faces the camera each tick with this extra turn.
  double billboard() const { return billboard_; }
  /// Only an object that faces the camera has a tick of its own: most never do.
  void setBillboard(double radians);

  /// The current message list, or with `option` ("Option2") the list of that choice; ["$|BREAK"]
  /// when the text read last has no such choice. Parses anew on every call.
  std::vector<std::string> getText(const std::string& option = "");
  /// The node at textPath (the text or choice read last), or nullptr.
  gloam::Node* textNode() const;
  /// The path getText reads for the current conversation and text box (no option).
  std::string currentTextPath() const;
  /// Busy marker: appends "~" to the name, or drops it when the name holds one.
  void toggleTilda();
  /// Runs the story actions for the node name; `option` is read as a whole number by the
  /// branches that use it (a text that is no number gives 0).
  void eval(const std::string& option);
  /// The start sequence's opening keys (startGame node only): 1 plays the next opening text,
  /// 2 hands control to the player. Ignored until Global.afterLag is set.
  void start(int ID);

  /// setConversation: switches to `conversationID` and text box 1 when the key is in the name.
  void onSetConversation(const std::string& objectName, int conversationID);

  void ready() override;
  void physicsProcess(double delta) override;
  /// Refuses a stored scene whose dialogue cannot play: no first text node, a text that is no
  /// well-formed message list (see checkMessageText), or an EVAL path that names no node.
  bool checkStoredScene(std::string& fault) const override;

 private:
  void faceCamera();

  double billboard_ = 0.0;
};

}  // namespace pzq
