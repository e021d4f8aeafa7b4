#pragma once
// The story actions of the first half of the game, which ObjectText's eval dispatch runs for
// objects named with their keywords: the takeaway's server ("Staff"), the menu at home ("Menu"),
// the coin purse ("Purse"), the dish splashed on the car ("quabDamage"), the dish on the
// takeaway's counter ("quabGet"), the man in the street ("StreetMan") and a newspaper
// ("newspaper"). An option a branch does not list does nothing; the damage's and the street
// man's actions ignore the option and run whole on every call.
//
// Children the objects need: an animation child ("pickup", "pickup_2", "rotate" as each uses).
namespace pzq {

class ObjectText;

void staffAction(ObjectText& server, int option);
void menuAction(ObjectText& menu, int option);
void purseAction(ObjectText& purse, int option);
void quabDamageAction(ObjectText& damage, int option);
void quabGetAction(ObjectText& dish, int option);
void streetManAction(ObjectText& streetMan, int option);
void newspaperAction(ObjectText& newspaper, int option);

}  // namespace pzq
