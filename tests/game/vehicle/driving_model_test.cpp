// The car's figures against the driving model's own: the force curve at each breakpoint, the
// reverse beeper's range, the steering lock and the controls of keyboard and pad.
#include "game/vehicle/driving_model.h"

#include <gtest/gtest.h>

namespace pzq {
namespace {

TEST(DrivingModel, EngineForceFollowsTheCurveAtEveryBreakpoint) {
  struct Case {
    double speed, limit, torque, force;
  };
  // The 10.4 and 1300 rows are the 8.0 and 1000 car with the 1.3 bonus applied to both figures.
  // The flat end of the curve fits torque / 3 + 100: 433.33 for 1000 and 533.33 for 1300. It holds
  // past the limit too, as the last row shows, so this function alone doesn't stop the car from
  // gaining speed.
  const Case cases[] = {
      {0.0, 8.0, 1000.0, 995.07},   {2.0, 8.0, 1000.0, 995.07},  {2.8, 8.0, 1000.0, 680.0},
      {4.0, 8.0, 1000.0, 525.65},   {5.4, 8.0, 1000.0, 433.33},  {7.9, 8.0, 1000.0, 433.33},
      {1.0, 10.4, 1300.0, 1293.59}, {9.0, 10.4, 1300.0, 533.33}, {2.8, 6.0, 1000.0, 680.0},
      {20.0, 6.0, 1000.0, 433.33},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(engineForceAt(c.speed, c.limit, c.torque), c.force, 0.01)
        << "at " << c.speed << " m/s, limit " << c.limit << ", torque " << c.torque;
}

TEST(DrivingModel, TheBonusNeedsTheUnlockAndTheSwitch) {
  EXPECT_DOUBLE_EQ(bonusFactor(true, true), 1.3);
  EXPECT_DOUBLE_EQ(bonusFactor(true, false), 1.0);
  EXPECT_DOUBLE_EQ(bonusFactor(false, true), 1.0);
}

TEST(DrivingModel, ReverseBeepsOnlyWhileRollingBackwards) {
  struct Case {
    double forwardSpeed, volume;
  };
  // Between 0.8 and 3.68 m/s backwards the volume climbs in a straight line, 6.25 for each m/s: at
  // 2.0 it is -30 + 1.2 * 6.25 = -22.5. Outside that range it stays at -30 or -12.
  const Case cases[] = {{2.0, -30.0}, {0.0, -30.0}, {-0.8, -30.0}, {-2.0, -22.5}, {-3.68, -12.0}, {-6.0, -12.0}};
  for (const Case& c : cases)
    EXPECT_NEAR(reverseVolume(c.forwardSpeed, 8.0), c.volume, 1e-9) << "at " << c.forwardSpeed << " m/s";
}

TEST(DrivingModel, SteeringLockNarrowsWithSpeedButNeverBelowItsFloor) {
  struct Case {
    double speed, limit, lock;
  };
  // With a limit of 8 the lock loses 0.05 per m/s: 0.75 - 5 * 0.05 = 0.5. At 12 m/s the line would
  // give 0.15, so that row proves the floor of 0.35.
  const Case cases[] = {{0.0, 8.0, 0.75}, {5.0, 8.0, 0.5},   {6.5, 8.0, 0.425},
                        {8.0, 8.0, 0.35}, {12.0, 8.0, 0.35}, {0.0, 6.0, 1.25}};
  for (const Case& c : cases) EXPECT_NEAR(steeringLock(c.speed, c.limit), c.lock, 1e-9) << "at " << c.speed;
  EXPECT_NEAR(steeringWheelDegrees(0.7), -80.0, 1e-9);
  EXPECT_NEAR(steeringWheelDegrees(-0.35), 40.0, 1e-9);
}

TEST(DrivingModel, EnginePitchClimbsWithinABandAndDropsAtTheChange) {
  EXPECT_NEAR(humPitch(0.0, 8.0), 0.6, 1e-9);
  EXPECT_NEAR(rpmPitch(0.0, 8.0), 0.8, 1e-9);
  // The edges lie at one third, two thirds and nine tenths of the limit of 8. Sampling a millionth
  // to either side catches the drop without deciding which band owns the edge itself.
  for (double edge : {8.0 / 3.0, 16.0 / 3.0, 7.2}) {
    EXPECT_GT(humPitch(edge - 1e-6, 8.0), humPitch(edge + 1e-6, 8.0)) << "at " << edge;
    EXPECT_GT(rpmPitch(edge - 1e-6, 8.0), rpmPitch(edge + 1e-6, 8.0)) << "at " << edge;
  }
  EXPECT_GT(humPitch(2.0, 8.0), humPitch(1.0, 8.0));
}

TEST(DrivingModel, ControlsOfKeyboardAndPad) {
  struct Case {
    const char* what;
    DriveControls got;
    double acceleration, brake;
  };
  // A pad trigger that works against the rolling direction brakes with ten times its travel, 0.5
  // giving 5.0, and still reports its acceleration. A speed of exactly 0 counts as rolling forward
  // for the left trigger, hence the 10.0 in that row.
  const Case cases[] = {
      {"keys idle roll out", keyboardControls(0, 0, 0, false), 0.0, 1.0},
      {"forward", keyboardControls(1, 0, 0, false), 1.0, 0.0},
      {"back", keyboardControls(0, 1, 0, false), -1.0, 0.0},
      {"space brakes hard", keyboardControls(0, 0, 1, true), 0.0, 10.0},
      {"forward and space", keyboardControls(1, 0, 1, true), 1.0, 10.0},
      {"pad idle rolls out", padControls(0, 0, false, 3.0), 0.0, 1.0},
      {"right trigger drives", padControls(0.6, 0, true, 3.0), 0.6, 0.0},
      {"left trigger brakes rolling forward", padControls(0, 0.5, false, 3.0), -0.5, 5.0},
      {"left trigger reverses from standstill", padControls(0, 1, false, 0.0), -1.0, 10.0},
      {"right trigger brakes rolling back", padControls(0.5, 0, true, -2.0), 0.5, 5.0},
      {"left trigger rolling back is free", padControls(0, 1, false, -2.0), -1.0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.got.acceleration, c.acceleration) << c.what;
    EXPECT_DOUBLE_EQ(c.got.brake, c.brake) << c.what;
  }
}

}  // namespace
}  // namespace pzq
