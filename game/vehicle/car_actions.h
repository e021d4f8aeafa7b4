#pragma once
// The story actions of the car's objects, which ObjectText's eval dispatch runs for every object
// whose name holds "Car": the outside door (CarDoor|Text, a child of the car) and the cabin's
// headlight switch, radio and inside handle (children of carInterior). Option 1 works the
// object: the headlights, the radio, getting out, or getting in while the car is empty; options 2
// and 3 play the door opening and closing.
namespace pzq {

class ObjectText;
class VehicleControl;

void carAction(ObjectText& object, int option);
/// The car an object belongs to: its nearest ancestor that is one, or nullptr.
VehicleControl* carOf(ObjectText& object);

}  // namespace pzq
