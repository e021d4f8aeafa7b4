#pragma once
// The opening of every game, on the player's startGame node (an ObjectText): its story action
// (the opening dialogue's EVAL) and its start(ID) steps, called by the keys of the opening
// animations "start1" and "start2". The player's own part is Player::startGame, afterLag and the
// lag timer.
namespace pzq {

class ObjectText;

/// The "startGame" story action: 1 ends the warm-up for the run and plays "start1" at normal
/// speed; 2 plays "start2".
void startGameAction(ObjectText& object, int option);
/// start(ID), acted on only once Global.afterLag is set: 1 plays the node's next opening text,
/// 2 hands control to the player and removes the node.
void startOpeningStep(ObjectText& object, int ID);

}  // namespace pzq
