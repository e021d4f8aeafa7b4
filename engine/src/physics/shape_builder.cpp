/*
 * Turns a collision shape description into a Bullet shape with the scale multiplied into its
 * dimensions. buildShape chooses by shape type and use, while the helpers above it fill hulls and
 * triangle meshes. A Bullet mesh shape only points at its triangles, so BuiltShape carries both
 * and they must be kept together. Data that cannot make a shape ends in an error text and an empty
 * result.
 */
#include "shape_builder.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

btVector3 scaled(Vec3 p, Vec3 scale) { return {p.x * scale.x, p.y * scale.y, p.z * scale.z}; }

std::unique_ptr<btCollisionShape> makeConvexHull(const std::vector<Vec3>& points, Vec3 scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  // False puts off the bounding box update for each point; recalcLocalAabb below does it once for
  // the whole hull.
  for (Vec3 p : points) hull->addPoint(scaled(p, scale), false);
  hull->recalcLocalAabb();
  hull->setMargin(0.0f);  // the hull is the surface; a margin would grow it
  return hull;
}

std::unique_ptr<btTriangleMesh> makeMesh(const CollisionShape3D& shape, Vec3 scale) {
  const auto& points = shape.points();
  const auto& indices = shape.indices();
  auto mesh = std::make_unique<btTriangleMesh>(true, false);
  auto vertex = [&](int i) { return scaled(points[static_cast<std::size_t>(i)], scale); };
  if (indices.empty()) {
    // Leftover points that do not fill a triangle are dropped: 7 points give triangles at 0 and 3.
    // Adding 2 to i, instead of taking 2 from the unsigned size, keeps an empty list from wrapping
    // around.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
      mesh->addTriangle(scaled(points[i], scale), scaled(points[i + 1], scale), scaled(points[i + 2], scale));
  } else {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
      mesh->addTriangle(vertex(indices[i]), vertex(indices[i + 1]), vertex(indices[i + 2]));
  }
  return mesh;
}

// The faces of a box as a grid of triangles no larger than kCell: long thin triangles make Bullet's
// sweeps inexact too.
constexpr float kCell = 4.0f;

void addGridFace(btTriangleMesh& mesh, const btVector3& origin, const btVector3& u, const btVector3& v) {
  // An edge of 10 gives ceil(10 / 4) = 3 cells of about 3.33. The max keeps one cell for an edge
  // of zero length.
  const int nu = std::max(1, static_cast<int>(std::ceil(u.length() / kCell)));
  const int nv = std::max(1, static_cast<int>(std::ceil(v.length() / kCell)));
  auto at = [&](int i, int j) { return origin + u * (static_cast<float>(i) / nu) + v * (static_cast<float>(j) / nv); };
  for (int i = 0; i < nu; ++i) {
    for (int j = 0; j < nv; ++j) {
      // Both triangles share the diagonal and wind from u to v, so their normals point along u
      // cross v.
      mesh.addTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      mesh.addTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
}

std::unique_ptr<btTriangleMesh> makeBoxMesh(const btVector3& half) {
  auto mesh = std::make_unique<btTriangleMesh>(true, false);
  const btVector3 x(2 * half.x(), 0, 0), y(0, 2 * half.y(), 0), z(0, 0, 2 * half.z());
  const btVector3 low = -half;
  const btVector3 high = half;
  // The edge order makes u cross v point out of the box: here y cross x is -z. Three faces start
  // at the low corner, the other three at the high corner with negated edges.
  addGridFace(*mesh, low, y, x);     // front (-z)
  addGridFace(*mesh, low, x, z);     // bottom
  addGridFace(*mesh, low, z, y);     // left (-x)
  addGridFace(*mesh, high, -x, -y);  // back (+z)
  addGridFace(*mesh, high, -z, -x);  // top
  addGridFace(*mesh, high, -y, -z);  // right (+x)
  return mesh;
}

}  // namespace

std::optional<BuiltShape> buildShape(const CollisionShape3D& shape, Vec3 scale, ShapeUse use, std::string& error) {
  BuiltShape out;
  using Type = CollisionShape3D::Type;
  // Round shapes have a single radius, so the larger of the x and z scales wins: scale (2, 1, 3)
  // turns radius 0.5 into 1.5.
  const float radialScale = std::max(scale.x, scale.z);
  switch (shape.type()) {
    case Type::Box:
      if (use == ShapeUse::StaticBody) {
        out.mesh = makeBoxMesh(scaled(shape.size() * 0.5f, scale));
        // The constructor builds its search tree from the triangles, so the mesh must be filled
        // first.
        out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
      } else {
        out.shape = std::make_unique<btBoxShape>(scaled(shape.size() * 0.5f, scale));
      }
      break;
    case Type::Sphere:
      out.shape = std::make_unique<btSphereShape>(shape.radius() * std::max(radialScale, scale.y));
      break;
    case Type::Capsule: {
      const float radius = shape.radius() * radialScale;
      const float height = shape.height() * scale.y;
      // Bullet's capsule height is only the part between the caps: height 2 with radius 0.5 gives
      // 1. The max turns a capsule shorter than its two caps into a sphere.
      out.shape = std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
      break;
    }
    case Type::Cylinder: {
      const float radius = shape.radius() * radialScale;
      out.shape = std::make_unique<btCylinderShape>(btVector3(radius, shape.height() * scale.y * 0.5f, radius));
      break;
    }
    case Type::ConvexHull:
      // Four points are the fewest that can enclose a volume.
      if (shape.points().size() < 4) {
        error = "a convex hull needs at least four points";
        return std::nullopt;
      }
      out.shape = makeConvexHull(shape.points(), scale);
      break;
    case Type::TriangleMesh:
      if (use == ShapeUse::Moving) {
        error = "a triangle mesh cannot be the shape of a moving body (use a convex hull)";
        return std::nullopt;
      }
      for (int i : shape.indices()) {
        // The cast turns a negative index into a huge one, so one comparison catches both ends. It
        // has to run before makeMesh, which indexes the points without a check.
        if (static_cast<std::size_t>(i) >= shape.points().size()) {
          error = "a triangle mesh index is past the end of its points";
          return std::nullopt;
        }
      }
      out.mesh = makeMesh(shape, scale);
      if (out.mesh->getNumTriangles() == 0) {
        error = "a triangle mesh needs at least one triangle";
        return std::nullopt;
      }
      out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
      break;
  }
  return out;
}

}  // namespace gloam
