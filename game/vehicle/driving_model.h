#pragma once
// The car's driving figures as plain functions of speed and input: the speed limit and torque with
// the bonus, the engine force curve, the gear bands of the engine sounds, the reverse beeper's
// volume, the speed-dependent steering lock and the controls read from keyboard or pad. Kept apart
// from VehicleControl so the curve can be checked without a physics world.
namespace pzq {

/// c + (x - a) * (d - c) / (b - a): maps x from [a, b] onto [c, d] without clamping.
double remap(double x, double a, double b, double c, double d);

/// The factor on speed limit and torque: 1.3 once the bonus is unlocked and switched on.
double bonusFactor(bool bonusUnlocked, bool bonusOn);

/// Newtons on each rear wheel at full throttle, at `speed` m/s, for the speed limit `limit` and
/// the torque `torque`: flat up to 2 m/s, then falling along a log curve to a floor of torque/3+100.
double engineForceAt(double speed, double limit, double torque);

/// The gear band of the engine sound at `speed`: the speed where the band starts and its pitch lift.
struct GearBand {
  double offset;
  double lift;
};
GearBand gearBand(double speed, double limit);
/// Pitch factors of the two engine loops; they climb within a band and drop at each change.
double humPitch(double speed, double limit);
double rpmPitch(double speed, double limit);
/// The reverse beeper's volume in dB for a forward speed (negative backwards), in [-30, -12];
/// at -30 it is silent.
double reverseVolume(double forwardSpeed, double limit);
inline constexpr double kReverseSilentDb = -30.0;

/// The largest steering angle in radians at `speed`: wide at standstill, 0.35 from the limit on.
double steeringLock(double speed, double limit);
/// The steering wheel mesh's z rotation in degrees for a steering angle in radians.
double steeringWheelDegrees(double steeringAngle);

/// Throttle (-1..1) and brake units of one tick.
struct DriveControls {
  double acceleration = 0.0;
  double brake = 0.0;
};
/// Keyboard: space brakes hard, forward and back drive; with neither, the car rolls out on brake 1.
DriveControls keyboardControls(double forward, double back, double space, bool spacePressed);
/// Pad: the right trigger ("run") drives forward and the left ("Brake") backwards; each brakes
/// while the car rolls the other way.
DriveControls padControls(double run, double brake, bool runPressed, double forwardSpeed);

}  // namespace pzq
