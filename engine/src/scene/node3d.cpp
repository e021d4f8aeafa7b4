/*
 * Keeps a 3D node's position, rotation in degrees and scale, and derives its local and global
 * matrices from them on demand. Setters for local and global transform values alike end in
 * setLocal, which drops the cached matrices when something changed; the next globalTransform call
 * rebuilds them, asking the nearest 3D ancestor for its own. The global setters first convert into
 * the parent's space with the inverse of parentGlobalTransform. Euler angles and matrices are
 * converted by one pair of functions, and both must keep the same Y-X-Z order.
 */
#include "gloam/scene/node3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace gloam {

const ClassInfo& Node3D::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Node3D>("Node3D", &Node::staticClassInfo())
                                    .property("position", &Node3D::position, &Node3D::setPosition)
                                    .property("rotation", &Node3D::rotation, &Node3D::setRotation)
                                    .property("scale", &Node3D::scale, &Node3D::setScale)
                                    .property("visible", &Node3D::visible, &Node3D::setVisible)
                                    .property("globalPosition", &Node3D::globalPosition, &Node3D::setGlobalPosition)
                                    .property("globalRotation", &Node3D::globalRotation, &Node3D::setGlobalRotation)
                                    .signal("visibilityChanged", &Node3D::visibilityChanged)
                                    .build();
  return info;
}

// Each glm::rotate multiplies on the right, so the result is Ry * Rx * Rz: a vector is rolled
// about Z first, then pitched about X, then turned about Y.
Mat4 eulerDegreesToMatrix(Vec3 degrees) {
  Vec3 r = glm::radians(degrees);
  Mat4 m(1.0f);
  m = glm::rotate(m, r.y, Vec3(0, 1, 0));
  m = glm::rotate(m, r.x, Vec3(1, 0, 0));
  m = glm::rotate(m, r.z, Vec3(0, 0, 1));
  return m;
}

Vec3 matrixToEulerDegrees(const Mat4& m) {
  // Inverse of Ry * Rx * Rz for orthonormal columns (scale removed by the caller).
  float m12 = m[2][1];  // row 1, column 2
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
  float y, z;
  if (std::abs(m12) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near a pitch of 90 or -90 the Y and Z turns share one axis and can't be told apart, so the
    // whole turn goes into y and z becomes 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return glm::degrees(Vec3(x, y, z));
}

void Node3D::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // Emitted after the store, so a listener that calls isVisibleInTree() sees the new value.
  visibilityChanged.emit();
}

bool Node3D::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent())
    if (n->is3D() && !static_cast<const Node3D*>(n)->visible_) return false;
  return true;
}

namespace {
// Bitwise, so that -0 replacing 0 (or one NaN another) still counts as a change.
bool sameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
}  // namespace

void Node3D::setLocal(Vec3 position, Vec3 rotation, Vec3 scale) {
  if (sameBits(position, position_) && sameBits(rotation, rotation_) && sameBits(scale, scale_)) return;
  position_ = position;
  rotation_ = rotation;
  scale_ = scale;
  localChanged();
}

void Node3D::setPosition(Vec3 p) { setLocal(p, rotation_, scale_); }

void Node3D::setRotation(Vec3 degrees) { setLocal(position_, degrees, scale_); }

void Node3D::setScale(Vec3 s) { setLocal(position_, rotation_, s); }

void Node3D::localChanged() {
  localKnown_ = false;
  parentSpaceChanged();
}

void Node3D::parentSpaceChanged() {
  // A global matrix is computed through the nearest 3D ancestor's, which makes that one known too.
  // So if this one is not known, no 3D node below holds one to drop.
  if (!globalKnown_) return;
  globalKnown_ = false;
  Node::parentSpaceChanged();
}

Mat4 Node3D::localTransform() const {
  if (!localKnown_) {
    Mat4 m = glm::translate(Mat4(1.0f), position_) * eulerDegreesToMatrix(rotation_);
    local_ = glm::scale(m, scale_);
    localKnown_ = true;
  }
  return local_;
}

Mat4 Node3D::parentGlobalTransform() const {
  for (const Node* n = parent(); n; n = n->parent())
    if (n->is3D()) return static_cast<const Node3D*>(n)->globalTransform();
  return Mat4(1.0f);
}

Mat4 Node3D::globalTransform() const {
  if (!globalKnown_) {
    global_ = parentGlobalTransform() * localTransform();
    globalKnown_ = true;
  }
  return global_;
}

void Node3D::setGlobalTransform(const Mat4& world) {
  Mat4 local = glm::inverse(parentGlobalTransform()) * world;
  Vec3 s(glm::length(Vec3(local[0])), glm::length(Vec3(local[1])), glm::length(Vec3(local[2])));
  Mat4 rotation(1.0f);
  // A column of length 0 is divided by 1 instead, which avoids NaN for an axis scaled to nothing.
  for (int i = 0; i < 3; ++i) rotation[i] = Vec4(Vec3(local[i]) / (s[i] > 0 ? s[i] : 1.0f), 0.0f);
  setLocal(Vec3(local[3]), matrixToEulerDegrees(rotation), s);
}

Vec3 Node3D::globalPosition() const { return Vec3(globalTransform()[3]); }

void Node3D::setGlobalPosition(Vec3 world) {
  Mat4 inverseParent = glm::inverse(parentGlobalTransform());
  setPosition(Vec3(inverseParent * Vec4(world, 1.0f)));
}

Vec3 Node3D::globalRotation() const {
  Mat4 g = globalTransform();
  Mat4 rotation(1.0f);
  for (int i = 0; i < 3; ++i) {
    float len = glm::length(Vec3(g[i]));
    rotation[i] = Vec4(Vec3(g[i]) / (len > 0 ? len : 1.0f), 0.0f);
  }
  return matrixToEulerDegrees(rotation);
}

void Node3D::setGlobalRotation(Vec3 degrees) {
  Mat4 world = glm::translate(Mat4(1.0f), globalPosition()) * eulerDegreesToMatrix(degrees);
  // The matrix above has no scale, so under a parent of scale 2 setGlobalTransform would leave 0.5
  // here; the node's own scale is put back afterwards.
  Vec3 keptScale = scale_;
  setGlobalTransform(world);
  setScale(keptScale);
}

void Node3D::lookAt(Vec3 target) {
  Vec3 eye = globalPosition();
  Vec3 dir = target - eye;
  // A target at the eye gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // Yaw then pitch, in the Y-X-Z convention: forward is -Z.
  float yaw = std::atan2(-dir.x, -dir.z);
  float pitch = std::asin(std::clamp(dir.y, -1.0f, 1.0f));
  setGlobalRotation(glm::degrees(Vec3(pitch, yaw, 0.0f)));
}

Vec3 Node3D::forward() const { return -glm::normalize(Vec3(globalTransform()[2])); }
Vec3 Node3D::right() const { return glm::normalize(Vec3(globalTransform()[0])); }
Vec3 Node3D::up() const { return glm::normalize(Vec3(globalTransform()[1])); }

}  // namespace gloam
