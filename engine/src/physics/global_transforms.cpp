/*
 * Finds a node's world matrix by recursing up through its Node3D ancestors, remembering each
 * result by node address.
 */
#include "global_transforms.h"

namespace gloam {

namespace {

// Plain nodes in between are skipped, as they carry no transform.
const Node3D* parentSpace(const Node3D& node) {
  for (const Node* n = node.parent(); n; n = n->parent())
    if (auto* spatial = dynamic_cast<const Node3D*>(n)) return spatial;
  return nullptr;
}

}  // namespace

Mat4 GlobalTransforms::of(const Node3D& node) {
  if (auto found = known_.find(&node); found != known_.end()) return found->second;
  const Node3D* parent = parentSpace(node);
  const Mat4 world = parent ? of(*parent) * node.localTransform() : node.localTransform();
  known_.emplace(&node, world);
  return world;
}

}  // namespace gloam
