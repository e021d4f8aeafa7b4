#pragma once
// Skeleton3D: a figure of rigid parts. Its bones are its Node3D descendants (a bone attachment
// and what hangs under it are not bones); animations move them through property tracks on their
// position and rotation, and meshes hang under the bones they follow.
#include <string>
#include <string_view>
#include <vector>

#include "gloam/scene/node3d.h"
#include "gloam/scene/node_ref.h"

namespace gloam {

class Skeleton3D : public Node3D {
  GLOAM_CLASS(Skeleton3D, Node3D)

 public:
  Skeleton3D() = default;

  /// The bones in depth-first tree order, gathered when the skeleton enters the tree (and by
  /// refreshBones() after its children change).
  std::size_t boneCount() const { return bones_.size(); }
  Node3D* bone(std::size_t index) const { return bones_[index].node.get(); }
  /// The first bone with that node name, or nullptr.
  Node3D* findBone(std::string_view name) const;
  std::vector<std::string> boneNames() const;
  void refreshBones();

  /// Puts every bone back to its rest pose: its transform when the bones were gathered.
  void resetToRest();

  void ready() override;

 private:
  struct Bone {
    NodeRef<Node3D> node;
    Vec3 restPosition{0.0f};
    Vec3 restRotation{0.0f};
    Vec3 restScale{1.0f};
  };
  void gather(Node& under);

  std::vector<Bone> bones_;
};

}  // namespace gloam
