#pragma once
// Node3D: a node with a transform relative to its parent (position in metres, rotation in degrees
// applied in Y, X, Z order, scale) and a visibility flag inherited by its 3D descendants.
// Forward is -Z, up is +Y.
#include "gloam/core/math.h"
#include "gloam/scene/node.h"
#include "gloam/scene/signal.h"

namespace gloam {

class Node3D : public Node {
  GLOAM_CLASS(Node3D, Node)

 public:
  Node3D() { markAs3D(); }
  explicit Node3D(std::string name) : Node(std::move(name)) { markAs3D(); }

  Vec3 position() const { return position_; }
  void setPosition(Vec3 p);
  Vec3 rotation() const { return rotation_; }  ///< degrees
  void setRotation(Vec3 degrees);
  Vec3 scale() const { return scale_; }
  void setScale(Vec3 s);

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  /// Visible and every Node3D ancestor visible.
  bool isVisibleInTree() const;
  Signal<> visibilityChanged;

  Mat4 localTransform() const;
  /// The transform from this node's space to world space (through every Node3D ancestor).
  Mat4 globalTransform() const;
  void setGlobalTransform(const Mat4& world);
  Vec3 globalPosition() const;
  void setGlobalPosition(Vec3 world);
  /// The world rotation as Y, X, Z Euler angles in degrees.
  Vec3 globalRotation() const;
  void setGlobalRotation(Vec3 degrees);
  /// Turns -Z towards a world point by yaw and pitch, with no roll (up stays in the vertical plane).
  void lookAt(Vec3 target);
  /// World-space axes of this node: forward is -Z.
  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  /// The nearest Node3D ancestor's global transform (identity when none).
  Mat4 parentGlobalTransform() const;

 protected:
  void parentSpaceChanged() override;

 private:
  /// The local transform changed: both cached transforms are stale, and so are the descendants'.
  void localChanged();
  /// Stores a new local pose; the cached transforms stay when it is the same to the bit (the
  /// animation and the physics write many poses that did not change).
  void setLocal(Vec3 position, Vec3 rotation, Vec3 scale);

  Vec3 position_{0.0f};
  Vec3 rotation_{0.0f};
  Vec3 scale_{1.0f};
  bool visible_ = true;
  // Both transforms are kept until something changes them: most of a town never moves, and the
  // physics, animation and sound read them every tick. A node whose world transform is stale has
  // stale descendants too, so marking stops at the first that already is.
  mutable bool localKnown_ = false;
  mutable bool globalKnown_ = false;
  mutable Mat4 local_{1.0f};
  mutable Mat4 global_{1.0f};
};

/// Helpers for the Y-X-Z Euler convention used by Node3D.
Mat4 eulerDegreesToMatrix(Vec3 degrees);
Vec3 matrixToEulerDegrees(const Mat4& rotation);

}  // namespace gloam
