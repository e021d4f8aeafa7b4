#pragma once
// Automation commands for the characters' scenarios: where a character stands, measured in the
// world, since a script's expect compares whole values only.
//   expectnear PATH X Y Z TOLERANCE       the node's global position within TOLERANCE metres
//   expectnear PATH:PROPERTY X Y Z TOL    a vector property (a rotation in degrees, say); a
//                                         component written * is left out
//   expectdistance PATH OTHER OP METRES   the distance between two nodes' global positions
namespace gloam {
class Engine;
}

namespace pzq {

void addCharacterCommands(gloam::Engine& engine);

}  // namespace pzq
