/*
 * Walks its parent character towards a target node, one step per physics tick. The agent found
 * under the parent supplies the next corner, which becomes a flat velocity, and gravity is added
 * before the body slides. Without a character parent and an agent of the given name the tick does
 * nothing.
 */
#include "gloam/navigation/path_follower_3d.h"

#include <cmath>

#include "gloam/core/class_info.h"
#include "gloam/navigation/navigation_agent_3d.h"
#include "gloam/physics/character_body_3d.h"

namespace gloam {

const ClassInfo& PathFollower3D::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<PathFollower3D>("PathFollower3D", &Node::staticClassInfo())
                                    .field("targetPath", &PathFollower3D::targetPath)
                                    .field("agentName", &PathFollower3D::agentName)
                                    .field("speed", &PathFollower3D::speed)
                                    .field("gravity", &PathFollower3D::gravity)
                                    .field("targetsReached", &PathFollower3D::targetsReached)
                                    .build();
  return info;
}

PathFollower3D::PathFollower3D() { setPhysicsProcessing(true); }

void PathFollower3D::physicsProcess(double delta) {
  auto* body = dynamic_cast<CharacterBody3D*>(parent());
  auto* agent = body ? dynamic_cast<NavigationAgent3D*>(body->findChild(agentName)) : nullptr;
  if (!agent) return;
  auto* target = targetPath.empty() ? nullptr : dynamic_cast<Node3D*>(getNode(targetPath));
  // Only a new path rearms the count, so a target that wanders off and is reached again adds
  // nothing to targetsReached.
  if (targetPath != lastTarget_) {
    lastTarget_ = targetPath;
    arrived_ = false;
  }
  Vec3 walk(0.0f);
  if (target) {
    // Must come before the arrival test, which judges against the agent's current target.
    agent->setTargetPosition(target->globalPosition());
    if (agent->isNavigationFinished()) {
      if (!arrived_) ++targetsReached;
      arrived_ = true;
    } else {
      const Vec3 to = agent->getNextPathPosition() - body->globalPosition();
      const Vec2 flat(to.x, to.z);
      // Guards normalize against a near-zero vector; the body then stands still for this tick.
      if (glm::length(flat) > 1e-3f) {
        const Vec2 direction = glm::normalize(flat) * speed;
        walk = Vec3(direction.x, 0.0f, direction.y);
        // Face the way it walks: forward is -Z.
        body->setRotation(Vec3(0.0f, glm::degrees(std::atan2(-direction.x, -direction.y)), 0.0f));
      }
    }
  }
  // Runs without a target too, so an idle body still falls. From -1, gravity 9.8 and a 0.1 s tick
  // give -1.98.
  const float fall = body->isOnFloor() ? 0.0f : body->velocity.y - gravity * static_cast<float>(delta);
  body->velocity = Vec3(walk.x, fall, walk.z);
  body->moveAndSlide();
}

}  // namespace gloam
