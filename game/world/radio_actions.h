#pragma once
// The story actions of the radios and the light switches, which ObjectText's eval dispatch runs
// for objects named with "Car" and "Radio" (the car radio, option 1 of the car's branch), "Radio"
// without "Car" (a house radio, any option) and "Switch" (any option), and the handlers of a
// radio's Tune/Timer and of the bus's endLights.
//
// A radio steps off, 1, 2, 3, off at each press: a station comes in after a tuning noise, during
// which the radio is busy ("~"), and plays as if it had been on the air all along. Its children:
// the station's player (`Radio` in the car, `HouseRadioONCE` in the house), `Tune` with its
// `Timer`, and `context`. The car radio sits two levels below the car, whose `LightSFX` clicks
// and whose `radioStation` follows the radio's.
//
// A switch's children: its collision shape ("Collision") carrying the meshes `on` and `off`,
// children named with "Light" holding its lights, `context`, `SwitchSFX` and its text
// `Conversation1/Text1`. At the ending the kitchen's and the porch's switches turn on; every
// other switch goes off and from then on only answers "Nothing happened...".
#include <string>

namespace gloam {
class SceneTree;
}

namespace pzq {

class ObjectText;
class TextTable;

inline constexpr const char* kTuneSound = "Audio/radio_tune.ogg";

/// The station's sound file: "Audio/radio_1.mp3" for station 1.
std::string stationSound(int station);
/// The action word of a radio at `station` from the world texts: turnOn off, tuneRadio at 1 and
/// 2, turnOff at the last station.
std::string radioContext(const TextTable& worldTexts, int station);
/// Where a station of `lengthSeconds` stands now, as if it had played since the game started:
/// the game time since start modulo the length (0 for a sound without length). Game time goes on
/// through pauses and does not depend on the frame rate.
double liveStationPosition(const gloam::SceneTree& tree, double lengthSeconds);

/// The car radio's press (option 1 of the car's branch).
void carRadioAction(ObjectText& radio);
/// A house radio's press (any option).
void houseRadioAction(ObjectText& radio);
/// The radio's Tune/Timer fired: the busy marker goes and the station comes in at its live place.
/// The presses connect it to the timer themselves, for the one firing that ends each tuning.
void radioTuned(ObjectText& radio);
/// A light switch's press (any option).
void lightSwitchAction(ObjectText& lightSwitch);
/// endLights: the lighting of the ending, on switches only (other objects ignore it).
void endingLights(ObjectText& object);

}  // namespace pzq
