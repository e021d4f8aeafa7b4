#pragma once
// The story actions of the second half of the game and five of its endings, which ObjectText's
// eval dispatch runs for objects named with their keywords: the place for the dish in the
// kitchen ("plimPlace"), the house phone ("housePhone"), the free beer ("tigerBeer"), the torch
// ("Torch"), the bodies ("deadBodies"), the intruder at the window ("windowJumpscare"), the phone
// booth ("Phonebooth"), a fortune cookie ("fortuneCookie") and the bed ("Bed"). An option a
// branch does not list does nothing; the bodies, the window and the bed ignore the option.
//
// Children the objects need:
// - plimPlace: its collision shape, `itemName`, `context`, the dish `home_plimZarnQuab` and its
//   eating version `home_quabEat` (each with an animation child), and the sibling `housePhone|Text`.
// - housePhone, Phonebooth: an animation child ("pickup"; the house phone's also "ring" and
//   "RESET"), the sound players `receiverSFX`, `dialtone` and `ringingOut`; the house phone's
//   ring-out `Timer`, the booth's marker `lookAt` that the view turns to.
// - tigerBeer, Torch: an animation child with "pickup" and "pickup_2".
// - deadBodies: `lookAt`. windowJumpscare: its collision shape and a `Timer`.
// - fortuneCookie: the cookie `fortuneCookie` with an animation child ("pickup", "pickup_2",
//   "open") and the text `Conversation1/Text2` that the fortune is written into.
#include <string>

namespace gloam {
class Node;
}

namespace pzq {

class ObjectText;

/// The message list written into the cookie's text for the fortune `message`, after the story
/// texts' line that says what the paper reads.
std::string fortuneText(const gloam::Node& from, const std::string& message);

void plimPlaceAction(ObjectText& place, int option);
void housePhoneAction(ObjectText& phone, int option);
/// The house phone's ring-out Timer fired: nobody answered.
void phoneRangOut(ObjectText& phone);
void tigerBeerAction(ObjectText& beer, int option);
void torchAction(ObjectText& torch, int option);
void deadBodiesAction(ObjectText& bodies, int option);
void windowJumpscareAction(ObjectText& window, int option);
void phoneboothAction(ObjectText& booth, int option);
void fortuneCookieAction(ObjectText& cookie, int option);
void bedAction(ObjectText& bed, int option);

}  // namespace pzq
