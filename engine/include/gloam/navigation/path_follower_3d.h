#pragma once
// PathFollower3D: walks its parent CharacterBody3D along the path of a sibling NavigationAgent3D
// towards a target node, at `speed`, with gravity, turning the body to face where it walks. Used
// by development scenes and tests; game characters steer themselves.
#include <string>

#include "gloam/scene/node.h"

namespace gloam {

class CharacterBody3D;
class NavigationAgent3D;

class PathFollower3D : public Node {
  GLOAM_CLASS(PathFollower3D, Node)

 public:
  PathFollower3D();
  explicit PathFollower3D(std::string name) : PathFollower3D() { setName(std::move(name)); }

  std::string targetPath;                       ///< node path from this node; empty: stand still
  std::string agentName = "NavigationAgent3D";  ///< the sibling agent's name
  float speed = 2.0f;                           ///< m/s
  float gravity = 20.0f;                        ///< m/s²
  int targetsReached = 0;                       ///< counts arrivals, one per target

  void physicsProcess(double delta) override;

 private:
  std::string lastTarget_;
  bool arrived_ = false;
};

}  // namespace gloam
