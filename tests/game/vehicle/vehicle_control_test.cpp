// The car on its development track with the real player, singletons and scene files, stepped at
// 1/60 s: getting in and the two-step start, the force curve measured on the flat road, the
// parking label, getting out with the view the car gives, the headlights and their flash, the
// respawn rules, the standing snap, the impacts and the dish on the windscreen.
#include "game/vehicle/vehicle_control.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/dialogue/object_text.h"
#include "game/dialogue/screen_text.h"
#include "game/game_types.h"
#include "game/player/head_x.h"
#include "game/player/head_y.h"
#include "game/player/player.h"
#include "game/vehicle/car_actions.h"
#include "game/vehicle/driving_model.h"
#include "gloam/animation/animation_player.h"
#include "gloam/app/engine.h"
#include "gloam/audio/audio_stream_player_3d.h"
#include "gloam/input/input.h"
#include "gloam/input/input_event.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/scene/camera3d.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/ui/label.h"

namespace pzq {
namespace {

// Each test gets an engine and a track of its own, so nothing carries over between them. The
// lookups below throw when a node is missing or of another type, so a renamed scene node shows up
// as a named failure and not as a crash.
class VehicleTest : public ::testing::Test {
 protected:
  // The asset directory is put in the environment before the game starts, replacing any value
  // already there, so that the track is loaded from the test's own assets.
  void SetUp() override {
    ::setenv("GLOAM_ASSETS", VEHICLE_ASSETS_DIR, 1);
    std::string error;
    engine = startHeadlessGame("Scenes/dev/vehicle_track", error);
    // Stops SetUp before the following lines reach through a null engine.
    ASSERT_TRUE(engine) << error;
    global().inputDevice = "Keyboard : Device 0";
    step(30);  // the car settles on its wheels
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->step();
  }
  // Adding a half rounds to the nearest tick, so a product that lands just under a whole number
  // doesn't lose one: 0.9 s is 54 ticks.
  void wait(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

  gloam::SceneTree& tree() { return engine->tree(); }
  gloam::Input& input() { return tree().input(); }
  template <class T>
  T& singleton(const char* name) {
    auto* node = dynamic_cast<T*>(tree().root().findChild(name));
    if (!node) throw std::runtime_error(std::string("no ") + name);
    return *node;
  }
  Global& global() { return singleton<Global>("Global"); }
  SignalBus& bus() { return singleton<SignalBus>("SignalBus"); }
  // Paths start at the current scene, not at the tree's root; the singletons live outside it and
  // need singleton().
  template <class T = gloam::Node>
  T& get(const std::string& path) {
    gloam::Node* scene = tree().currentScene();
    auto* node = scene ? dynamic_cast<T*>(scene->getNode(path)) : nullptr;
    if (!node) throw std::runtime_error("no node '" + path + "' of the expected kind");
    return *node;
  }
  // The car is renamed for a moment after each exit, so it is found by its kind.
  VehicleControl& car() {
    gloam::Node* scene = tree().currentScene();
    if (!scene) throw std::runtime_error("no scene");
    // Looks at the scene's direct children only and takes the first car it meets.
    for (const auto& child : scene->children())
      if (auto* found = dynamic_cast<VehicleControl*>(child.get())) return *found;
    throw std::runtime_error("no car on the track");
  }
  std::string carName() { return car().name(); }
  // Paths start at the car, so they keep working while its name is changed.
  template <class T = gloam::Node>
  T& part(const std::string& path) {
    auto* node = dynamic_cast<T*>(car().getNode(path));
    if (!node) throw std::runtime_error("no car part '" + path + "' of the expected kind");
    return *node;
  }
  Player& player() { return get<Player>("Player"); }
  ObjectText& door() { return part<ObjectText>("CarDoor|Text"); }
  // The first collision shape among the direct children decides. An object without a shape counts
  // as off, while a wrong path throws in part(), so a typing error can't pass as a disabled
  // collider.
  bool colliderOn(const std::string& object) {
    for (const auto& child : part(object).children())
      if (auto* shape = dynamic_cast<gloam::CollisionShape3D*>(child.get())) return !shape->disabled();
    return false;
  }

  /// Gets in by the outside door as its dialogue does, and waits for the engine to run.
  void getInAndStart() {
    carAction(door(), 1);
    wait(2.0);
    // The start takes two stages of under a second each, so two seconds cover both. A failed
    // ASSERT returns from this helper only, not from the test that called it.
    ASSERT_EQ(car().ignition, 2);
    global().PlayerLock = false;  // the dialogue's end releases it
  }

  std::unique_ptr<gloam::Engine> engine;
};

TEST_F(VehicleTest, GettingInHidesThePlayerAndStartsTheEngineInTwoSteps) {
  carAction(door(), 1);
  EXPECT_TRUE(global().PlayerLock) << "until the door's dialogue ends";
  // One tick is enough for the whole change of view, while the ignition has not moved yet.
  step();
  EXPECT_TRUE(car().occupied);
  EXPECT_TRUE(player().occupied);
  EXPECT_EQ(player().currentVehicle.get(), &car());
  EXPECT_FALSE(player().visible());
  EXPECT_TRUE(player().collisionShape()->disabled());
  EXPECT_TRUE(part<gloam::Camera3D>("SwivelX/SwivelY/CarCamera").current());
  EXPECT_TRUE(part<gloam::Node3D>("carInterior").visible());
  EXPECT_FALSE(part<gloam::Node3D>("CarBody").visible());
  EXPECT_FALSE(part<gloam::Node3D>("FL_Wheel/FLWheel").visible());
  EXPECT_EQ(car().ignition, 0);
  EXPECT_FALSE(colliderOn("carInterior/Car_Headlight|Text"));

  // The waits bracket the stages: after 55 ticks in all the starter must have run, and after 109
  // the engine. The cabin's switches get their colliders only with the second stage.
  wait(0.9);
  EXPECT_EQ(car().ignition, 1);
  EXPECT_EQ(part<gloam::AudioStreamPlayer3D>("InOut").stream(), "Audio/Car/car_Start.ogg");
  EXPECT_FALSE(part<gloam::AudioStreamPlayer3D>("Hum").playing());
  wait(0.9);
  EXPECT_EQ(car().ignition, 2);
  EXPECT_TRUE(part<gloam::AudioStreamPlayer3D>("Hum").playing());
  EXPECT_TRUE(part<gloam::AudioStreamPlayer3D>("RPM").playing());
  EXPECT_TRUE(colliderOn("carInterior/Car_Headlight|Text"));
  EXPECT_TRUE(colliderOn("carInterior/Car_Radio|Text"));
}

TEST_F(VehicleTest, TheEngineHoldsTheCarUntilItRuns) {
  carAction(door(), 1);
  // Released by hand so that the ignition is the one thing left that can hold the car.
  global().PlayerLock = false;
  input().actionPress("move_forward");
  // Ten ticks are a sixth of a second, well inside the first stage of the start.
  step(10);
  EXPECT_EQ(car().engineForce, 0.0f);
  EXPECT_EQ(car().brake, 15.0f);
  EXPECT_LT(std::abs(car().forwardSpeed()), 0.05f);
}

TEST_F(VehicleTest, ForceMeasuredOnTheFlatRoadMatchesTheCurveAtEachBreakpoint) {
  getInAndStart();
  input().actionPress("move_forward");
  struct Sample {
    double speed, force;
  };
  std::vector<Sample> samples;
  // Twelve seconds at full throttle, long enough to pass each breakpoint and settle at the limit.
  for (int i = 0; i < 60 * 12; ++i) {
    step();
    samples.push_back({car().crashVelocity, car().engineForce});
  }
  // The force of each tick was set from the speed at its start, the speed of the tick before.
  for (const auto& [speed, force] :
       std::vector<std::pair<double, double>>{{1.5, 995.07}, {2.8, 680.0}, {4.0, 525.65}, {5.6, 433.33}}) {
    // Starts at 1 because each force is paired with the speed one sample earlier.
    std::size_t best = 1;
    for (std::size_t i = 1; i < samples.size(); ++i)
      if (std::abs(samples[i - 1].speed - speed) < std::abs(samples[best - 1].speed - speed)) best = i;
    ASSERT_NEAR(samples[best - 1].speed, speed, 0.05) << "the car never reached " << speed << " m/s";
    // No tick lands exactly on a breakpoint, so the measured force is held against the curve at
    // the speed really reached. The last check in the loop then ties that value to the fixed
    // figure, within one per cent: 680 allows 6.8 either way.
    const double expected = engineForceAt(samples[best - 1].speed, 8.0, 1000.0);
    EXPECT_NEAR(samples[best].force, expected, expected * 0.01) << "at " << speed << " m/s";
    EXPECT_NEAR(expected, force, force * 0.01);
  }
  // Held at the limit: no force above it, and never much past it.
  double fastest = 0.0;
  for (const Sample& s : samples) fastest = std::max(fastest, s.speed);
  // The two bounds work together: the upper one catches a car that runs past its limit of 8, the
  // lower one a car that never got near it.
  EXPECT_LT(fastest, 8.3);
  EXPECT_GT(fastest, 7.8);
}

TEST_F(VehicleTest, ParkingLabelAndTheWayOut) {
  getInAndStart();
  step(2);
  auto& label = part<gloam::Label>("SwivelX/SwivelY/CarCamera/onScreen/parking");
  EXPECT_TRUE(label.visible());
  EXPECT_EQ(label.text, "没有停好");
  EXPECT_EQ(label.fontColor, (gloam::Color{1, 1, 0, 1}));
  EXPECT_FALSE(colliderOn("carInterior/Car_DoorOut|Text"));
  // Written directly, so the check doesn't depend on where on the track the car stands. Any lower
  // value has to keep the label yellow and the handle off.
  car().parkValid = 2;
  step(2);
  EXPECT_EQ(label.text, "停好了");
  EXPECT_EQ(label.fontColor, (gloam::Color{0, 1, 0, 1}));
  EXPECT_TRUE(colliderOn("carInterior/Car_DoorOut|Text"));
  // Driving off hides the label and the handle.
  input().actionPress("move_forward");
  wait(1.5);
  EXPECT_FALSE(label.visible());
  EXPECT_FALSE(colliderOn("carInterior/Car_DoorOut|Text"));
}

TEST_F(VehicleTest, GettingOutSetsThePlayerDownBesideTheDriversDoorLookingDown) {
  getInAndStart();
  // A turned car tells a heading taken relative to the car from a fixed one: 40 - 150 gives the
  // -110 checked below, which a car at 0 degrees would not separate from a constant.
  car().setGlobalRotation({0.0f, 40.0f, 0.0f});
  car().exitVehicle();
  // The trailing mark is on the name as soon as exitVehicle returns; a second later the name must
  // read "Car" again.
  EXPECT_EQ(car().name().back(), '~');
  const gloam::Vec3 spawn = part<gloam::Node3D>("driverSpawn").globalPosition();
  EXPECT_LT(glm::distance(player().globalPosition(), spawn), 0.001f);
  // Drops the height, since the player may still sink from the spawn point to the road while the
  // sideways distance must stay small.
  auto flat = [](gloam::Vec3 v) { return gloam::Vec2(v.x, v.z); };
  step();
  EXPECT_FALSE(car().occupied);
  EXPECT_FALSE(player().occupied);
  EXPECT_TRUE(player().visible());
  EXPECT_EQ(player().currentVehicle.get(), nullptr);
  EXPECT_TRUE(car().brakeLock);
  EXPECT_FALSE(part<gloam::AudioStreamPlayer3D>("Hum").playing());
  EXPECT_FALSE(part<gloam::Node3D>("carInterior").visible());
  EXPECT_TRUE(player().camera()->current());

  EXPECT_NEAR(player().headX()->globalRotation().y, 40.0f - 150.0f, 0.5f);
  EXPECT_NEAR(player().headY()->globalRotation().x, -20.0f, 0.5f);
  EXPECT_NEAR(player().headX()->v.y, -110.0f, 0.01f);
  EXPECT_NEAR(player().headY()->v.x, -20.0f, 0.01f);
  // Gives the player time to come to rest, so the height check sees where they stand and not a
  // moment of falling.
  wait(1.0);
  EXPECT_EQ(carName(), "Car");
  EXPECT_LT(glm::distance(flat(player().globalPosition()), flat(spawn)), 0.2f) << "standing beside the car";
  EXPECT_GT(player().globalPosition().y, 0.7f) << "on the road, not in it";
}

TEST_F(VehicleTest, HeadlightsSwitchAndFlashWhileTheTorchKeyIsHeld) {
  auto& lights = part<gloam::Node3D>("Lights");
  auto& glow = part<gloam::Node3D>("carInterior/glow");
  carAction(door(), 1);
  // With the lock gone, only the unfinished start can keep the torch key from working.
  global().PlayerLock = false;
  // Still starting: the torch key leaves the lights alone.
  input().actionPress("torch");
  step(2);
  input().actionRelease("torch");
  step(2);
  EXPECT_FALSE(lights.visible());
  wait(2.0);
  input().actionPress("torch");
  step(2);
  EXPECT_TRUE(lights.visible());
  EXPECT_TRUE(glow.visible());
  input().actionRelease("torch");
  step(2);
  EXPECT_FALSE(lights.visible());
  // The switch: toggle, then on and off by name, each with its action word.
  struct Case {
    // The word names what the switch would do next, so it is the opposite of the state: lit lights
    // read "关闭", dark ones "打开".
    const char* status;
    bool shown;
    const char* word;
  };
  // The lights are off before the first row. "on" comes twice to show that naming a state sets it
  // and doesn't toggle it.
  for (const Case& c : {Case{"toggle", true, "关闭"}, Case{"toggle", false, "打开"}, Case{"on", true, "关闭"},
                        Case{"on", true, "关闭"}, Case{"off", false, "打开"}}) {
    car().lights(c.status);
    EXPECT_EQ(lights.visible(), c.shown) << c.status;
    EXPECT_EQ(part<gloam::Node3D>("carInterior/glow2").visible(), c.shown) << c.status;
    // The text is read by property name, so the test needn't know which component the context node
    // carries.
    gloam::Variant word;
    ASSERT_TRUE(gloam::getProperty(part<gloam::Node>("carInterior/Car_Headlight|Text/context"), "text", word));
    EXPECT_EQ(word.asString(), c.word) << c.status;
  }
  // Left on when the player gets out, they come back on at the next start.
  car().lights("on");
  car().exitVehicle();
  step();
  EXPECT_FALSE(lights.visible());
  EXPECT_TRUE(car().parkedLights);
  // Lets the exit finish, name included, before the player gets in again.
  wait(1.0);
  carAction(door(), 1);
  wait(2.0);
  EXPECT_TRUE(lights.visible());
}

TEST_F(VehicleTest, RespawnNeedsAStandingCarItsPermissionAndNoLock) {
  struct Case {
    const char* what;
    bool canRespawn, lock;
    double speed;
    bool moves;
  };
  const Case cases[] = {{"allowed", true, false, 0.0, true},
                        {"not allowed", false, false, 0.0, false},
                        {"locked", true, true, 0.0, false},
                        {"moving", true, false, 2.0, false}};
  getInAndStart();
  for (const Case& c : cases) {
    // Each row starts 55 m from the respawn point at z = 5, since the first row moves the car
    // there. With that distance the half-metre test below can't take a car that stayed for one
    // that moved.
    car().teleport({-1.5f, -0.2f, 60.0f});
    step(20);
    car().canRespawn = c.canRespawn;
    global().PlayerLock = c.lock;
    // A dialogue holds the lock, as when one plays in the cabin.
    if (c.lock) player().screenText()->play({"……", "……"});
    // Set after the settling ticks and right before the key, so the car is still rolling on the
    // tick that reads it.
    if (c.speed > 0) car().setLinearVelocity({0.0f, 0.0f, static_cast<float>(c.speed)});
    input().actionPress("respawn");
    // Exactly one tick sees the key held, so a row can't trigger a second respawn.
    step();
    input().actionRelease("respawn");
    const bool moved = glm::distance(car().globalPosition(), gloam::Vec3(-1.5f, 0.0f, 5.0f)) < 0.5f;
    EXPECT_EQ(moved, c.moves) << c.what;
  }
}

TEST_F(VehicleTest, RespawnTakesThePointsHeadingOnlyDuringTheTakeaway) {
  for (const char* task : {"Takeaway", "Home"}) {
    // At z = 170 the point at 180 is 10 m off and the one at 5 is 165 m off, so the choice of the
    // nearest is clear.
    car().teleport({-1.5f, 0.0f, 170.0f});
    global().Task = task;
    car().respawn();
    EXPECT_NEAR(car().globalPosition().z, 180.0f, 0.01f) << "the nearest point wins";
    // fmod keeps the sign of its first argument, so the yaw is lifted by two full turns first:
    // -180 becomes 540 and then 180, the same heading as +180.
    const float yaw = std::fmod(car().globalRotation().y + 720.0f, 360.0f);
    EXPECT_NEAR(yaw, std::string(task) == "Takeaway" ? 180.0f : 0.0f, 0.5f) << task;
  }
}

TEST_F(VehicleTest, AStandingEmptyCarKeepsItsSpotUnlessPushedHard) {
  const gloam::Vec3 spot = car().globalPosition();
  // The two offsets make a move of about 0.021 m, which a single tick must take back.
  car().setGlobalPosition(spot + gloam::Vec3(0.015f, 0.0f, -0.015f));
  step();
  EXPECT_LT(glm::distance(car().globalPosition(), spot), 0.005f) << "a nudge is undone";
  // Measured from the first spot, half a metre away. After 30 ticks the car must be at the new
  // place, so it neither returned nor kept rolling.
  const gloam::Vec3 pushed = spot + gloam::Vec3(0.0f, 0.0f, 0.5f);
  car().setGlobalPosition(pushed);
  step(30);
  EXPECT_LT(glm::distance(car().globalPosition(), pushed), 0.05f) << "a push takes a new spot";
  EXPECT_EQ(car().brake, 15.0f);
}

TEST_F(VehicleTest, OneImpactSoundAtATimeAndNoneForThePlayer) {
  auto& impact = part<gloam::AudioStreamPlayer3D>("Impact");
  car().onBodyEntered(&player());
  EXPECT_FALSE(impact.playing());
  // The test sets crashVelocity itself because the handler is called directly, without a real
  // collision. At 5.0 either of the two medium sounds is right, so both are accepted.
  car().crashVelocity = 5.0;
  car().onBodyEntered(&get<gloam::Node>("Wall_End"));
  EXPECT_TRUE(impact.playing());
  const std::string first = impact.stream();
  EXPECT_TRUE(first == "Audio/Car/car_ImpactMed1.ogg" || first == "Audio/Car/car_ImpactMed2.ogg") << first;
  EXPECT_FLOAT_EQ(impact.volumeDb(), -4.0f);
  car().crashVelocity = 9.0;
  // No tick passes between the two impacts, so the first sound can't have ended. The higher speed
  // would show if the handler changed the stream anyway.
  car().onBodyEntered(&get<gloam::Node>("Wall_End"));
  EXPECT_EQ(impact.stream(), first) << "the second is ignored while the first plays";
}

TEST_F(VehicleTest, GettingInWithTheDishSendsTheServerAway) {
  std::vector<std::string> killed;
  bus().killNPC.connect(&car(), [&](const std::string& who) { killed.push_back(who); });
  // A first ride without the dish shows that getting in alone sends nobody away.
  carAction(door(), 1);
  car().exitVehicle();
  wait(1.0);
  EXPECT_TRUE(killed.empty());
  player().addItem("plimZarnQuab");
  carAction(door(), 1);
  // Checked without a step, so the signal has to be sent during carAction itself, and exactly
  // once.
  EXPECT_EQ(killed, std::vector<std::string>{"Staff"});
}

TEST_F(VehicleTest, TheDishOnTheWindscreenSlowsTheCarAndTheSecondExitOpensTheEnd) {
  std::vector<gloam::Variant> tasks;
  bus().Tasks.connect(&car(), [&](const gloam::Variant& id) { tasks.push_back(id); });
  getInAndStart();
  // The canRespawn check further down relies on the smashed glass, as its message says, so it is
  // shown before the throw.
  part<gloam::Node3D>("CarBody/glassSmash").setVisible(true);
  car().quabThrow();
  EXPECT_EQ(car().maxSpeed, 6.0);
  EXPECT_TRUE(car().brakeLock);
  // Has to be fatal: the next line reads the first element, which an empty list doesn't have.
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].asInt(), 6);
  step(10);
  EXPECT_TRUE(colliderOn("carInterior/Car_DoorOut|Text")) << "held still, the car can be left";
  EXPECT_FALSE(colliderOn("CarDoor|Text"));

  car().exitVehicle();
  // Each exit after the throw moves doorLock and the door's textBox on together, to 1 now and to 2
  // after the second ride. After the second the door's collider must be off.
  step();
  EXPECT_EQ(car().doorLock, 1);
  EXPECT_EQ(door().textBox, 1);
  wait(1.0);
  carAction(door(), 1);  // the door was shut by the dish; a story step would open it again
  EXPECT_TRUE(car().canRespawn) << "smashed and not parked";
  wait(2.0);
  car().exitVehicle();
  step();
  EXPECT_EQ(car().doorLock, 2);
  EXPECT_EQ(door().textBox, 2);
  EXPECT_FALSE(colliderOn("CarDoor|Text"));
}

TEST_F(VehicleTest, CabinObjectsAlwaysOpenTheirFirstTextBox) {
  getInAndStart();
  auto& handle = part<ObjectText>("carInterior/Car_Headlight|Text");
  handle.textBox = 3;
  // Face the headlight switch from the seat.
  auto& camera = part<gloam::Camera3D>("SwivelX/SwivelY/CarCamera");
  // Aims the cabin camera at the switch, and the two ticks after it let the new aim take effect
  // before the key is pressed.
  camera.lookAt(handle.globalPosition());
  step(2);
  input().actionPress("interact");
  step();
  input().actionRelease("interact");
  ScreenText* screen = player().screenText();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->textTarget.get(), &handle);
  // Within one tick the screen may have only noted the request or may already be showing text, so
  // either state counts as opened.
  EXPECT_TRUE(screen->newDialogue || !screen->idle());
}

TEST_F(VehicleTest, TyresSquealOnlyAboveThreeAndAHalfMetresPerSecond) {
  auto& squeal = part<gloam::AudioStreamPlayer3D>("squeal");
  const struct {
    float speed;
    bool squeals;
  } cases[] = {{0.0f, false}, {3.4f, false}, {3.6f, true}, {7.5f, true}};
  // The rows at 3.4 and 3.6 enclose the threshold. squeal() is called right after the velocity is
  // set, with no tick between, so physics can't slow the car across it.
  for (const auto& c : cases) {
    squeal.stop();
    car().setLinearVelocity({0.0f, 0.0f, c.speed});
    car().squeal();
    EXPECT_EQ(squeal.playing(), c.squeals) << c.speed << " m/s";
  }
}

TEST_F(VehicleTest, TheDishOnTheWindscreenMakesTheTyresSquealAtSpeed) {
  getInAndStart();
  auto& squeal = part<gloam::AudioStreamPlayer3D>("squeal");
  for (const float speed : {2.0f, 6.0f}) {
    squeal.stop();
    // Put back to 8.0 in each round, so that the 6.0 found afterwards must come from this round's
    // animation.
    car().maxSpeed = 8.0;
    car().setLinearVelocity({0.0f, 0.0f, speed});
    auto& dish = part<gloam::AnimationPlayer>("carInterior/Windows/WindowsAnim");
    dish.stop();
    dish.play("quabThrow");
    // Eight ticks are 0.133 s, just past the last of these keys. The brake acts for about three
    // ticks before the squeal is decided, so the starting speeds lie well to either side of 3.5.
    step(8);  // the animation's keys: the dish at once, the brake at 0.05 s, the squeal at 0.1 s
    EXPECT_EQ(car().maxSpeed, 6.0);
    EXPECT_EQ(squeal.playing(), speed > 3.5f) << speed << " m/s";
  }
}

TEST_F(VehicleTest, GettingInFacesTheRoadWhereverTheDriverLastLooked) {
  getInAndStart();
  // One finger goes down, moves 120 across and 60 down, and lifts, which turns the view on both
  // axes.
  tree().dispatchInput(gloam::InputEvent::touch(0, {400.0f, 300.0f}, true));
  tree().dispatchInput(gloam::InputEvent::drag(0, {520.0f, 360.0f}, {120.0f, 60.0f}));
  tree().dispatchInput(gloam::InputEvent::touch(0, {520.0f, 360.0f}, false));
  auto& yaw = part<gloam::Node3D>("SwivelX/SwivelY");
  auto& camera = part<gloam::Camera3D>("SwivelX/SwivelY/CarCamera");
  // Without these two checks the zeros expected at the end would also pass if the drag had never
  // turned anything.
  ASSERT_NE(yaw.rotation().y, 0.0f) << "the drag turned the view";
  ASSERT_NE(camera.rotation().x, 0.0f);
  car().exitVehicle();
  wait(1.0);
  carAction(door(), 1);
  // Read without a step, so getting in must reset the view at once. Only the driver's own turning
  // is cleared; the camera's fixed half turn has to stay.
  EXPECT_FLOAT_EQ(yaw.rotation().y, 0.0f);
  EXPECT_FLOAT_EQ(camera.rotation().x, 0.0f);
  EXPECT_NEAR(camera.rotation().y, 180.0f, 0.01f) << "still facing the car's nose";
}

TEST_F(VehicleTest, HeldStillOnTheHillTheCarCanBeLeftEveryTick) {
  getInAndStart();
  // Half way up the track's hill (1 in 10), where the dish stops a car on the hill road.
  car().setGlobalRotation({-5.71f, 0.0f, 0.0f});
  car().teleport({-1.5f, 1.2f, 95.0f});
  step(30);
  car().quabThrow();
  wait(3.0);
  // Makes sure the car is really held before counting; a car still rolling would have its handle
  // off for a different reason.
  ASSERT_LT(car().speed(), 0.2f);
  int open = 0;
  for (int tick = 0; tick < 30; ++tick) {
    step();
    // Counting over 30 ticks catches a flicker that a single look could miss: one tick with the
    // handle off gives 29.
    if (colliderOn("carInterior/Car_DoorOut|Text")) ++open;
  }
  EXPECT_EQ(open, 30) << "the handle must not come and go while the car is held";
}

}  // namespace
}  // namespace pzq
