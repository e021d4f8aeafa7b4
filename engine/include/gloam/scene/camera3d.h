#pragma once
// Camera3D: the eye of the 3D view. The tree's current camera draws the picture and is the
// listener of positional sound; making a camera current un-makes the previous one.
#include "gloam/scene/node3d.h"

namespace gloam {

class Camera3D : public Node3D {
  GLOAM_CLASS(Camera3D, Node3D)

 public:
  Camera3D() = default;

  float fov = 70.0f;   ///< vertical field of view, degrees
  float near = 0.05f;  ///< metres
  float far = 400.0f;  ///< metres

  bool current() const;
  void setCurrent(bool on);
  /// Requested current in scene data; honoured when the camera enters the tree.
  bool wantsCurrent() const { return wantsCurrent_; }

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;

  void ready() override;
  void exitTree() override;

 private:
  bool wantsCurrent_ = false;
};

}  // namespace gloam
