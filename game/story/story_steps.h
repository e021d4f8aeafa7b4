#pragma once
// The small steps the story actions of the takeaway, the town and the house share: the one-line
// message on the HUD, the view following an object, an object's pickup animations, sounds,
// the end of a game and the intruder's hiding.
#include <string>

namespace gloam {
class AnimationPlayer;
class Node;
}  // namespace gloam

namespace pzq {

class NPC;
class ObjectText;
class Player;

/// Sets the player's Info label to `text` and shows it.
void showMessage(const ObjectText& object, const std::string& text);
/// Empties the Info label and hides it.
void clearMessage(const ObjectText& object);
/// The view turns to `target` and follows it until its animation has ended.
void follow(const ObjectText& object, gloam::Node* target);
/// Plays `first` on the node's animation child and, when given, queues `then` after it.
void playPickup(const gloam::Node* node, const char* first = "pickup", const char* then = nullptr);
/// Plays the named sound player child of `node` (either kind), optionally with a new sound and
/// volume first.
void playSoundChild(const gloam::Node* node, const char* child);
void playSoundChild(const gloam::Node* node, const char* child, const std::string& sound, float db);
/// Plays a sound player of the player's (horrorSnare, shockSFX).
void playPlayerSound(const ObjectText& object, const char* child);
/// The horror drone takes over the player's ambience, once.
void turnToHorror(const ObjectText& object);
/// Records ending `code`, locks the player and opens the ending screen over the current scene.
void endGame(const ObjectText& object, int code);
/// The intruder, looked up for the object; nullptr when the scene has none.
NPC* lookUpKiller(ObjectText& object);
/// The intruder goes back to hiding, its walk started over.
void sendIntruderIntoHiding(ObjectText& object);

}  // namespace pzq
