// Trigger zones: parking counts and colours, markers seen only from the car, zones that fire
// once and go, and the murder zone that springs once in a game.
#include "game/characters/npc.h"
#include "game/player/player.h"
#include "game/world/location_area.h"
#include "gloam/animation/animation_player.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/ui/label.h"
#include "tests/game/world/world_fixture.h"

namespace pzq {
namespace {

/// The fields of the car that the zones read and write, on a node named like the car.
class ParkingCar : public gloam::Node3D {
  GLOAM_CLASS(ParkingCar, gloam::Node3D)

 public:
  // The name matters: in the intruder's test a node called "Player" leaves the zone untouched,
  // while this one sets it off.
  ParkingCar() : Node3D("Car") {}
  // Counts the park zones the car is in at the moment; entering adds one and leaving takes one
  // away.
  int parkValid = 0;
  // Park zones clear it at a count of exactly two and set it again at other counts; the dish zone
  // clears it too.
  bool canRespawn = true;
};

}  // namespace

// Both fields are registered under their text names, through which code that does not know this
// test class can read and write them. The names have to match those of the real car.
const gloam::ClassInfo& ParkingCar::staticClassInfo() {
  static const gloam::ClassInfo info = gloam::ClassBuilder<ParkingCar>("ParkingCar", &gloam::Node3D::staticClassInfo())
                                           .field("parkValid", &ParkingCar::parkValid)
                                           .field("canRespawn", &ParkingCar::canRespawn)
                                           .build();
  return info;
}

namespace {

class ZonesTest : public testing::WorldFixture {
 protected:
  // The lookup throws when the node is missing or of another type, so the pointer returned is
  // never null.
  LocationArea* zone(const std::string& path) { return &get<LocationArea>(path); }
  // Reads the live shader parameter of the first surface, so it shows what a zone last wrote
  // there.
  gloam::Color colour(const std::string& mesh) {
    return get<gloam::MeshInstance3D>(mesh).surfaceMaterial(0)->shaderParameter("Color").asColor();
  }
  bool pulsing(const std::string& mesh) {
    return get<gloam::MeshInstance3D>(mesh).surfaceMaterial(0)->shaderParameter("Pulse_Override").asBool();
  }
};

// The parking_bay scene brings two zones, carParkBay and carParkSpot, and the third is written out
// here. Its marker starts hidden, as the visibility test expects.
constexpr const char* kThreeBays = R"(
root:
  name: Bays
  type: Node3D
  children:
    - {name: Bay, instance: Scenes/props/parking_bay}
    - name: carParkNextBay
      type: Area3D
      component: LocationArea
      children:
        - {name: Shape, type: CollisionShape3D}
        - {name: MeshNext, type: MeshInstance3D, props: {visible: false, mesh: {primitive: plane, size: [2, 4]}, materials: [{shader: Shaders/parking_marker}]}}
)";

// The handlers are called by hand, so no physics overlap is needed. The count runs 1, 2, 3, 2, 1;
// at two the car cannot respawn and the marker of the zone that reacted turns magenta, and at one
// or three it turns blue.
TEST_F(ZonesTest, ACarIsParkedInsideExactlyTwoParkZones) {
  ASSERT_NE(addScene(kThreeBays), nullptr);
  step();
  auto* car = room()->add<ParkingCar>();
  const gloam::Color blue(0, 0, 1, 0), magenta(1, 0, 1, 0);
  const std::string bay = "Bays/Bay/carParkBay", spot = "Bays/Bay/carParkSpot", next = "Bays/carParkNextBay";

  zone(bay)->onBodyEntered(car);
  EXPECT_EQ(car->parkValid, 1);
  EXPECT_TRUE(car->canRespawn);
  EXPECT_EQ(colour(bay + "/MeshOutline"), blue);
  zone(spot)->onBodyEntered(car);
  EXPECT_EQ(car->parkValid, 2);
  EXPECT_FALSE(car->canRespawn);
  EXPECT_EQ(colour(spot + "/MeshSpot"), magenta);
  EXPECT_TRUE(pulsing(spot + "/MeshSpot"));
  EXPECT_EQ(
      get<gloam::MeshInstance3D>(spot + "/MeshSpot").surfaceMaterial(0)->shaderParameter("Fade_Distance").asFloat(),
      2.0);
  EXPECT_EQ(colour(bay + "/MeshOutline"), blue) << "a zone colours only its own markers";
  // A third zone at once is not parked.
  zone(next)->onBodyEntered(car);
  EXPECT_EQ(car->parkValid, 3);
  EXPECT_TRUE(car->canRespawn);
  EXPECT_EQ(colour(next + "/MeshNext"), blue);
  // Leaving the third zone brings the count back to two, so the car is parked again, and the zone
  // just left is the one that turns magenta.
  zone(next)->onBodyExited(car);
  EXPECT_FALSE(car->canRespawn);
  EXPECT_EQ(colour(next + "/MeshNext"), magenta);
  zone(bay)->onBodyExited(car);
  EXPECT_EQ(car->parkValid, 1);
  EXPECT_TRUE(car->canRespawn);
  EXPECT_EQ(colour(bay + "/MeshOutline"), blue);
  // The pulse goes with the magenta state and has to stop when the marker returns to blue.
  EXPECT_FALSE(pulsing(bay + "/MeshOutline"));
}

TEST_F(ZonesTest, ParkingMarkersShowOnlyFromTheCar) {
  ASSERT_NE(addScene(kThreeBays), nullptr);
  step();
  // Reads the node's own visible flag, which is what the signal is expected to switch.
  auto shown = [this](const std::string& mesh) { return get<gloam::Node3D>(mesh).visible(); };
  EXPECT_FALSE(shown("Bays/Bay/carParkBay/MeshOutline"));
  bus().emitInVehicle(nullptr, true);
  EXPECT_TRUE(shown("Bays/Bay/carParkBay/MeshOutline"));
  EXPECT_TRUE(shown("Bays/Bay/carParkSpot/MeshSpot"));
  // Sent while the markers are showing, so a missing status that was taken for false would hide
  // them and be noticed.
  bus().emitInVehicle(nullptr);
  EXPECT_TRUE(shown("Bays/Bay/carParkBay/MeshOutline")) << "no status: nothing changes";
  bus().emitInVehicle(nullptr, false);
  EXPECT_FALSE(shown("Bays/carParkNextBay/MeshNext"));
}

// The broken scenery starts hidden with its collision off. Entering the zone has to show it, make
// it solid and remove the zone, so that a second pass finds nothing to trigger.
TEST_F(ZonesTest, TheDishIsThrownOnceAndTheZoneIsGone) {
  ASSERT_NE(addScene(R"(
root:
  name: Road
  type: Node3D
  children:
    - name: quabThrowZone
      type: Area3D
      component: LocationArea
      children: [{name: Shape, type: CollisionShape3D}]
    - name: afterDamage
      type: StaticBody3D
      props: {visible: false}
      children: [{name: Shape, type: CollisionShape3D, component: toggleCollision, props: {disabled: true}}]
)"),
            nullptr);
  step();
  auto* car = room()->add<ParkingCar>();
  zone("Road/quabThrowZone")->onBodyEntered(car);
  EXPECT_FALSE(car->canRespawn);
  EXPECT_TRUE(get<gloam::Node3D>("Road/afterDamage").visible());
  // The respawn flag and the visibility are checked straight after the call; the collision shape
  // and the zone's removal are given a frame to take effect.
  step();
  EXPECT_FALSE(get<gloam::CollisionShape3D>("Road/afterDamage/Shape").disabled());
  // Uses at, which returns null for a missing node, because get would throw.
  EXPECT_EQ(at("Road/quabThrowZone"), nullptr);
}

TEST_F(ZonesTest, TheIntruderLeansOutAtThePassingCarOnceAndOnlyForTheCar) {
  // The intruder enters before the zone, so the zone's handshake finds it.
  ASSERT_NE(addScene(R"(
root:
  name: Street
  type: Node3D
  children:
    - {name: KillerNPC, instance: Scenes/characters/killer, props: {position: [6, 0, -4]}}
    - name: killerLean
      type: Area3D
      component: LocationArea
      children: [{name: Shape, type: CollisionShape3D, component: toggleCollision}]
)"),
            nullptr);
  step();
  gloam::AnimationPlayer* animation = get<NPC>("Street/KillerNPC").animationPlayer();
  ASSERT_NE(animation, nullptr);
  // Without this link the lean below could not reach the intruder, so the test stops here if the
  // handshake failed.
  ASSERT_EQ(zone("Street/killerLean")->killer.get(), &get<NPC>("Street/KillerNPC"));
  // Kept as the baseline to show that a walker passing through leaves the animation alone.
  const std::string before = animation->currentAnimation();

  // Someone walking through is not the car: nothing happens and the zone stays.
  zone("Street/killerLean")->onBodyEntered(room()->add<gloam::Node3D>("Player"));
  step();
  EXPECT_EQ(animation->currentAnimation(), before);
  // The zone has to survive the walker, since the next part sends the car through the same node.
  ASSERT_NE(at("Street/killerLean"), nullptr);

  auto* car = room()->add<ParkingCar>();
  zone("Street/killerLean")->onBodyEntered(car);
  EXPECT_EQ(animation->currentAnimation(), "Man_lean");
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_DOUBLE_EQ(animation->speedScale, 2.5);
  // The zone is gone one frame after it fires.
  step();
  EXPECT_EQ(at("Street/killerLean"), nullptr) << "the zone fires once and goes";
}

}  // namespace
}  // namespace pzq
