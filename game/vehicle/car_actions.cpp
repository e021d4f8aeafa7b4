/*
 * Works the car's doors, headlights and radio for an object the player uses. carAction climbs from
 * the object to its car with carOf, then picks the job from the option and, for option 1, from
 * words in the object's name; without a car above it, nothing happens.
 */
#include "game/vehicle/car_actions.h"

#include <string_view>

#include "game/dialogue/object_text.h"
#include "game/vehicle/vehicle_control.h"
#include "game/world/radio_actions.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/audio/audio_stream_player_3d.h"

namespace pzq {
namespace {

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

void playDoor(VehicleControl& car, const char* file) {
  gloam::Node* inOut = car.findChild("InOut");
  // Generic, so that one body serves flat and positional players; a missing "InOut" fails both
  // casts and stays silent.
  auto play = [file](auto& sound) {
    sound.setStream(file);
    sound.play();
  };
  if (auto* flat = dynamic_cast<gloam::AudioStreamPlayer*>(inOut)) play(*flat);
  if (auto* spatial = dynamic_cast<gloam::AudioStreamPlayer3D*>(inOut)) play(*spatial);
}

}  // namespace

VehicleControl* carOf(ObjectText& object) {
  for (gloam::Node* node = object.parent(); node; node = node->parent())
    if (auto* car = dynamic_cast<VehicleControl*>(node)) return car;
  return nullptr;
}

void carAction(ObjectText& object, int option) {
  VehicleControl* car = carOf(object);
  if (!car) return;
  const std::string& name = object.name();
  if (option == 1) {
    // The named objects are tested first because the last branch takes whatever name is left as
    // the outside door.
    if (has(name, "Headlight"))
      car->lights();
    else if (has(name, "Radio"))
      carRadioAction(object);
    else if (has(name, "DoorOut"))
      car->exitVehicle();
    else if (!car->occupied)
      car->enterVehicle();
  } else if (option == 2) {
    playDoor(*car, "Audio/Car/car_DoorOpen.ogg");
  } else if (option == 3) {
    playDoor(*car, "Audio/Car/car_DoorClose.ogg");
  }
}

}  // namespace pzq
