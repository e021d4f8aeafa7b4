/*
 * Keeps a flat list of the Node3D descendants with the local pose each had when gathered, and
 * answers name lookups and resets from it. refreshBones() takes the poses as they stand, so
 * gathering again after an animation has moved the bones makes the moved pose the rest.
 */
#include "gloam/animation/skeleton3d.h"

#include "gloam/animation/bone_attachment3d.h"

namespace gloam {

const ClassInfo& Skeleton3D::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Skeleton3D>("Skeleton3D", &Node3D::staticClassInfo())
                                    .method("resetToRest", &Skeleton3D::resetToRest)
                                    .method("boneNames", &Skeleton3D::boneNames)
                                    .build();
  return info;
}

Node3D* Skeleton3D::findBone(std::string_view name) const {
  // Of several bones with one name, the first in depth-first order is returned.
  for (const auto& b : bones_)
    if (Node3D* node = b.node.get(); node && node->name() == name) return node;
  return nullptr;
}

std::vector<std::string> Skeleton3D::boneNames() const {
  std::vector<std::string> names;
  for (const auto& b : bones_)
    if (Node3D* node = b.node.get()) names.push_back(node->name());
  return names;
}

void Skeleton3D::refreshBones() {
  bones_.clear();
  gather(*this);
}

void Skeleton3D::gather(Node& under) {
  for (const auto& child : under.children()) {
    // Skips the attachment's whole subtree, so nodes hung on a bone are neither found nor reset as
    // bones.
    if (dynamic_cast<BoneAttachment3D*>(child.get())) continue;
    if (auto* bone = dynamic_cast<Node3D*>(child.get()))
      bones_.push_back({NodeRef<Node3D>(bone), bone->position(), bone->rotation(), bone->scale()});
    gather(*child);
  }
}

void Skeleton3D::resetToRest() {
  for (const auto& b : bones_)
    if (Node3D* node = b.node.get()) {
      node->setPosition(b.restPosition);
      node->setRotation(b.restRotation);
      node->setScale(b.restScale);
    }
}

void Skeleton3D::ready() { refreshBones(); }

}  // namespace gloam
