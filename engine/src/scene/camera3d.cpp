/*
 * Lets a camera node claim or give up the scene tree's single current-camera slot, and builds its
 * view and projection matrices.
 */
#include "gloam/scene/camera3d.h"

#include <glm/gtc/matrix_transform.hpp>

#include "gloam/scene/scene_tree.h"

namespace gloam {

const ClassInfo& Camera3D::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Camera3D>("Camera3D", &Node3D::staticClassInfo())
                                    .field("fov", &Camera3D::fov)
                                    .field("near", &Camera3D::near)
                                    .field("far", &Camera3D::far)
                                    .property("current", &Camera3D::current, &Camera3D::setCurrent)
                                    .build();
  return info;
}

bool Camera3D::current() const {
  // Outside a tree there is no slot to compare with, so the stored wish is reported; ready() acts
  // on it later.
  if (!tree()) return wantsCurrent_;
  return tree()->currentCamera() == this;
}

void Camera3D::setCurrent(bool on) {
  wantsCurrent_ = on;
  if (!tree()) return;
  // Switching off clears the slot only if this camera holds it, so another camera's picture is not
  // lost.
  if (on)
    tree()->setCurrentCamera(this);
  else if (tree()->currentCamera() == this)
    tree()->setCurrentCamera(nullptr);
}

// A camera that asked to be current takes the slot even from another one.
void Camera3D::ready() {
  // The first camera to enter a tree without one becomes current, as players expect a picture.
  if (wantsCurrent_ || !tree()->currentCamera()) tree()->setCurrentCamera(this);
}

// Runs while tree() is still set, and keeps the tree from pointing at a camera that has left.
void Camera3D::exitTree() {
  if (tree()->currentCamera() == this) tree()->setCurrentCamera(nullptr);
}

Mat4 Camera3D::viewMatrix() const { return glm::inverse(globalTransform()); }

// fov is the vertical angle in degrees; near must be above zero and differ from far.
Mat4 Camera3D::projectionMatrix(float aspect) const { return glm::perspective(glm::radians(fov), aspect, near, far); }

}  // namespace gloam
