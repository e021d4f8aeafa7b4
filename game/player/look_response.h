#pragma once
// How mouse counts and the right stick turn the view on a desktop. The options slider's
// `sensitivity` (0.45 by default, shown as 45) scales both: at 0.45 one mouse count turns the
// view 0.09 degrees (4000 counts, about 13 cm at 800 counts per inch, for a full turn), and the
// stick at full tilt turns it 180 degrees per second.
#include "gloam/core/math.h"

namespace pzq {

/// Degrees of turn per mouse count: sensitivity / 5.
float mouseDegreesPerCount(double sensitivity);

/// The stick's share of full speed after its dead zone (0.15 of the tilt, radial) and a square
/// response curve, so small tilts aim finely and full tilt turns fast; -1..1 per axis.
gloam::Vec2 stickResponse(gloam::Vec2 stick);

/// Degrees per second of yaw (x) and pitch (y) for a stick position: the response times
/// 400 x sensitivity. The turn is per second of game time, so it feels the same at 30 and 60 fps.
gloam::Vec2 stickDegreesPerSecond(gloam::Vec2 stick, double sensitivity);

}  // namespace pzq
