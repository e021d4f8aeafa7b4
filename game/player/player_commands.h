#pragma once
// Automation commands for the player's scenarios:
//   attention PATH [moving]            emits the attention event with that node, as the story does
//   markposition PATH                  remembers the node's global position
//   expecttravel PATH METRES TOLERANCE the node's horizontal distance from its marked position
//   expectclose EXPR VALUE TOLERANCE   a number, or a vector written Vector3(x, y, z), within
//                                      TOLERANCE of VALUE (the length of the difference)
namespace gloam {
class Engine;
}

namespace pzq {

void addLookAndTravelCommands(gloam::Engine& engine);

}  // namespace pzq
