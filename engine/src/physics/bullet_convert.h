/*
 * Carries vectors and transforms between GLM and Bullet. Bullet gets rotation and position only,
 * so splitScale takes the scale out of a node matrix and returns it separately. GLM indexes a
 * matrix by column and Bullet by row, hence the swapped indices.
 */
#pragma once
// Conversions between the engine's GLM values and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "gloam/core/math.h"

namespace gloam {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

/// A node matrix split into a rigid transform (what Bullet sees) and the scale of its axes.
struct RigidAndScale {
  btTransform rigid;
  Vec3 scale{1.0f};
};

// A column (0, 2, 0) becomes scale 2 and axis (0, 1, 0). A column of almost no length becomes a
// zero axis, avoiding a division by zero.
inline RigidAndScale splitScale(const Mat4& m) {
  RigidAndScale out;
  Vec3 axes[3];
  for (int i = 0; i < 3; ++i) {
    Vec3 column(m[i]);
    out.scale[i] = glm::length(column);
    axes[i] = out.scale[i] > 1e-8f ? column / out.scale[i] : Vec3(0.0f);
  }
  btMatrix3x3 basis(axes[0].x, axes[1].x, axes[2].x,  //
                    axes[0].y, axes[1].y, axes[2].y,  //
                    axes[0].z, axes[1].z, axes[2].z);
  out.rigid.setBasis(basis);
  out.rigid.setOrigin({m[3].x, m[3].y, m[3].z});
  return out;
}

inline Mat4 toMat(const btTransform& t) {
  Mat4 m(1.0f);
  const btMatrix3x3& b = t.getBasis();
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) m[col][row] = b[row][col];
  m[3] = Vec4(toVec(t.getOrigin()), 1.0f);
  return m;
}

// Compares squared lengths against the squared tolerance, for the origin and for each row of the
// basis.
inline bool nearlyEqual(const btTransform& a, const btTransform& b) {
  const float eps = 1e-6f;
  if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
  for (int i = 0; i < 3; ++i)
    if ((a.getBasis()[i] - b.getBasis()[i]).length2() > eps * eps) return false;
  return true;
}

}  // namespace gloam
