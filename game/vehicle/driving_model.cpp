/*
 * Computes engine force, sound pitch, beeper volume, steering and throttle from plain numbers,
 * with no state kept between calls. The sound and steering figures go through remap, which does
 * not clamp, so functions that need bounds add their own. Both pitch functions share gearBand.
 */
#include "game/vehicle/driving_model.h"

#include <algorithm>
#include <cmath>

namespace pzq {
namespace {

constexpr double kBonus = 1.3;
constexpr double kFlatForceUpTo = 2.0;  // m/s
constexpr double kHardBrake = 10.0;
constexpr double kRollOutBrake = 1.0;

}  // namespace

double remap(double x, double a, double b, double c, double d) { return c + (x - a) * (d - c) / (b - a); }

double bonusFactor(bool bonusUnlocked, bool bonusOn) { return bonusUnlocked && bonusOn ? kBonus : 1.0; }

double engineForceAt(double speed, double limit, double torque) {
  // The 0.2 added below keeps the logarithm finite at u = 0, where g is about 9.95 and the force
  // nearly the full torque. The torque must be at least 150, or the clamp's floor would lie above
  // its ceiling.
  const double u = std::clamp(speed - kFlatForceUpTo, 0.0, std::max(0.0, limit - kFlatForceUpTo));
  const double g = std::log(u + 0.2) / std::log(0.6) + 6.8;
  return std::clamp(g * torque / 10.0, torque / 3.0 + 100.0, torque);
}

GearBand gearBand(double speed, double limit) {
  if (speed < limit / 3.0) return {0.0, 0.1};
  if (speed < 2.0 * limit / 3.0) return {limit / 3.0, 0.2};
  if (speed < limit - 0.8) return {2.0 * limit / 3.0, 0.3};
  return {limit - 0.8, 0.4};
}

double humPitch(double speed, double limit) {
  // At limit 30 the pitch climbs to about 0.83 just below 10 m/s and falls to 0.7 at 10.
  const GearBand band = gearBand(speed, limit);
  return remap(speed - band.offset, 0.0, limit, 0.5 + band.lift, 1.2 + band.lift);
}

double rpmPitch(double speed, double limit) {
  const GearBand band = gearBand(speed, limit);
  return remap(speed - band.offset, 0.0, limit, 0.7 + band.lift, 1.4 + band.lift);
}

double reverseVolume(double forwardSpeed, double limit) {
  return std::clamp(remap(forwardSpeed, 0.0, 4.0 - limit, -35.0, -10.0), kReverseSilentDb, -12.0);
}

double steeringLock(double speed, double limit) { return std::max(0.35, remap(speed, 5.0, limit, 0.5, 0.35)); }

double steeringWheelDegrees(double steeringAngle) { return remap(steeringAngle, 0.7, -0.7, -80.0, 80.0); }

DriveControls keyboardControls(double forward, double back, double space, bool spacePressed) {
  DriveControls c;
  c.brake = space * kHardBrake;
  c.acceleration = forward - back;
  if (c.acceleration == 0.0 && !spacePressed) c.brake = kRollOutBrake;
  return c;
}

DriveControls padControls(double run, double brake, bool runPressed, double forwardSpeed) {
  DriveControls c;
  c.brake = (forwardSpeed >= 0.0 ? brake : run) * kHardBrake;
  c.acceleration = run - brake;
  // Both triggers held alike also give zero throttle; runPressed keeps their hard brake from
  // dropping to 1.
  if (c.acceleration == 0.0 && !runPressed) c.brake = kRollOutBrake;
  return c;
}

}  // namespace pzq
