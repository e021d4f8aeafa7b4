/*
 * Holds a collider's geometry as plain data and tells the parent body whenever it changes. Edits
 * from scenes and scripts arrive through the property table, where checks refuse bad values before
 * a setter stores them. The setters that store a value end in changed(), which passes the news to
 * the CollisionObject3D directly above, if there is one. The same data can also be turned into a
 * list of world-space triangles, with round shapes approximated by flat bands.
 */
#include "gloam/physics/collision_shape_3d.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "bullet_convert.h"
#include "gloam/core/class_info.h"
#include "gloam/physics/collision_object_3d.h"
#include "gloam/physics/physics_world.h"
#include "point_list.h"

namespace gloam {

namespace {

// The one mapping between type and name, read in both directions by checkShapeName, setTypeName
// and typeName. The error text in checkShapeName spells the names out separately, so a new entry
// needs adding there too.
constexpr std::array<std::pair<CollisionShape3D::Type, const char*>, 6> kTypeNames{{
    {CollisionShape3D::Type::Box, "box"},
    {CollisionShape3D::Type::Sphere, "sphere"},
    {CollisionShape3D::Type::Capsule, "capsule"},
    {CollisionShape3D::Type::Cylinder, "cylinder"},
    {CollisionShape3D::Type::ConvexHull, "convex"},
    {CollisionShape3D::Type::TriangleMesh, "mesh"},
}};

// Splits along the a-c diagonal, so the corners must run round the edge in order; that order also
// sets the winding.
void addQuad(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) { out.insert(out.end(), {a, b, c, a, c, d}); }

// A ring-by-ring surface of revolution about Y: profile points (radius, height) from bottom to top.
void addRevolved(std::vector<Vec3>& out, const std::vector<Vec2>& profile, int segments) {
  // Written as ring + 1 < size because size is unsigned: size - 1 would wrap round for an empty
  // profile.
  for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
    for (int s = 0; s < segments; ++s) {
      const float a0 = 2.0f * static_cast<float>(M_PI) * static_cast<float>(s) / static_cast<float>(segments);
      const float a1 = 2.0f * static_cast<float>(M_PI) * static_cast<float>(s + 1) / static_cast<float>(segments);
      auto at = [&](std::size_t r, float a) {
        return Vec3(std::cos(a) * profile[r].x, profile[r].y, std::sin(a) * profile[r].x);
      };
      addQuad(out, at(ring, a0), at(ring, a1), at(ring + 1, a1), at(ring + 1, a0));
    }
  }
}

// With rounded ends, height is the full length including the caps. Radius 0.5 and height 2 give
// half 1 and core 0.5, so the profile runs from -1 to 1. When height is below twice the radius,
// core stops at 0 and the result is a sphere of that radius, taller than the height asked for.
std::vector<Vec2> capsuleProfile(float radius, float height, bool rounded) {
  const float half = height * 0.5f;
  // The points at radius 0 close the two ends with flat discs.
  if (!rounded) return {{0.0f, -half}, {radius, -half}, {radius, half}, {0.0f, half}};
  std::vector<Vec2> profile;
  const float core = std::max(0.0f, half - radius);
  // Angles -90, -60, -30 and 0 degrees make the bottom cap. The next loop starts at 0 degrees
  // again, so the equator is listed at both -core and +core and the band between them becomes the
  // straight side.
  for (int i = 0; i <= 3; ++i) {
    const float a = -static_cast<float>(M_PI) * 0.5f + static_cast<float>(i) * static_cast<float>(M_PI) / 6.0f;
    profile.emplace_back(std::cos(a) * radius, -core + std::sin(a) * radius);
  }
  for (int i = 3; i <= 6; ++i) {
    const float a = -static_cast<float>(M_PI) * 0.5f + static_cast<float>(i) * static_cast<float>(M_PI) / 6.0f;
    profile.emplace_back(std::cos(a) * radius, core + std::sin(a) * radius);
  }
  return profile;
}

void addHull(std::vector<Vec3>& out, const std::vector<Vec3>& points) {
  // Fewer than four points cannot enclose a volume.
  if (points.size() < 4) return;
  btConvexHullComputer hull;
  // Bullet reads three floats at each stride, so Vec3 must begin with x, y and z as floats. The
  // two zeros leave the hull unshrunk.
  hull.compute(&points[0].x, sizeof(Vec3), static_cast<int>(points.size()), 0.0f, 0.0f);
  for (int f = 0; f < hull.faces.size(); ++f) {
    const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
    // Each face becomes a fan around the source of its first edge, starting at the second edge and
    // stopping at the one that leads back. A face with corners 0, 1, 2, 3 gives (0, 1, 2) and (0,
    // 2, 3).
    const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
    const Vec3 origin = toVec(hull.vertices[first->getSourceVertex()]);
    while (edge->getTargetVertex() != first->getSourceVertex()) {
      out.insert(out.end(), {origin, toVec(hull.vertices[edge->getSourceVertex()]),
                             toVec(hull.vertices[edge->getTargetVertex()])});
      edge = edge->getNextEdgeOfFace();
    }
  }
}

}  // namespace

namespace {

// Checks of scene data, run when a scene file loads and again by the setters.
bool checkShapeName(const Variant& v, std::string& error) {
  for (auto [type, text] : kTypeNames)
    if (v.asString() == text) return true;
  error = "unknown shape '" + v.asString() + "' (box, sphere, capsule, cylinder, convex or mesh)";
  return false;
}

bool checkSize(const Variant& v, std::string& error) {
  const Vec3* size = v.getIf<Vec3>();
  // Written as "above 0" tests that must pass, so a NaN on any axis is refused as well.
  if (size && size->x > 0.0f && size->y > 0.0f && size->z > 0.0f) return true;
  error = "a box size must be above 0 on every axis";
  return false;
}

bool checkPositive(const Variant& v, std::string& error) {
  if (v.isNumber() && v.asFloat() > 0.0) return true;
  error = "must be a number above 0 (metres)";
  return false;
}

bool checkPoints(const Variant& v, std::string& error) {
  // The same parser as setPointsVariant uses, so the check and the setter accept the same lists.
  if (pointsFromVariant(v)) return true;
  error = "points are [x, y, z] each, or numbers three at a time";
  return false;
}

bool checkIndices(const Variant& v, std::string& error) {
  // An empty list passes and means a mesh without indices. An index past the end of the points
  // passes too, since the points are a separate property; appendWorldTriangles handles it.
  auto indices = VariantTraits<std::vector<int>>::from(v);
  if (indices && indices->size() % 3 == 0 &&
      std::all_of(indices->begin(), indices->end(), [](int i) { return i >= 0; }))
    return true;
  error = "indices are whole numbers from 0, three per triangle";
  return false;
}

// A setter that runs the load-time check first, so code and scripts meet the same rule.
template <class Apply>
auto checkedSetter(bool (*check)(const Variant&, std::string&), Apply apply) {
  // Captures by copy, because the returned setter outlives this call. A refused value returns
  // false and leaves the shape untouched.
  return [check, apply](CollisionShape3D& s, const Variant& v) {
    std::string error;
    if (!check(v, error)) return false;
    apply(s, v);
    return true;
  };
}

}  // namespace

// Built once, on the first call. The range checks sit only in this table: C++ callers of setSize,
// setRadius or setHeight store whatever they pass. Writing "disabled" goes through
// setDisabledDeferred, so for a body in a world it takes effect at the end of the frame.
const ClassInfo& CollisionShape3D::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<CollisionShape3D>("CollisionShape3D", &Node3D::staticClassInfo())
          .rawProperty(
              "shape", Variant::Type::String, [](const CollisionShape3D& s) { return Variant(s.typeName()); },
              checkedSetter(checkShapeName, [](CollisionShape3D& s, const Variant& v) { s.setTypeName(v.asString()); }))
          .checked("shape", checkShapeName)
          .rawProperty(
              "size", Variant::Type::Vector3, [](const CollisionShape3D& s) { return Variant(s.size()); },
              checkedSetter(checkSize, [](CollisionShape3D& s, const Variant& v) { s.setSize(v.asVec3()); }))
          .checked("size", checkSize)
          .rawProperty(
              "radius", Variant::Type::Float, [](const CollisionShape3D& s) { return Variant(s.radius()); },
              checkedSetter(checkPositive, [](CollisionShape3D& s,
                                              const Variant& v) { s.setRadius(static_cast<float>(v.asFloat())); }))
          .checked("radius", checkPositive)
          .rawProperty(
              "height", Variant::Type::Float, [](const CollisionShape3D& s) { return Variant(s.height()); },
              checkedSetter(checkPositive, [](CollisionShape3D& s,
                                              const Variant& v) { s.setHeight(static_cast<float>(v.asFloat())); }))
          .checked("height", checkPositive)
          .rawProperty(
              "points", Variant::Type::List,
              [](const CollisionShape3D& s) { return VariantTraits<std::vector<Vec3>>::to(s.points_); },
              [](CollisionShape3D& s, const Variant& v) { return s.setPointsVariant(v); })
          .checked("points", checkPoints)
          .rawProperty(
              "indices", Variant::Type::List,
              [](const CollisionShape3D& s) { return VariantTraits<std::vector<int>>::to(s.indices_); },
              [](CollisionShape3D& s, const Variant& v) { return s.setIndicesVariant(v); })
          .checked("indices", checkIndices)
          .property("disabled", &CollisionShape3D::disabled, &CollisionShape3D::setDisabledDeferred)
          .method("setDisabledDeferred", &CollisionShape3D::setDisabledDeferred)
          .method("setDisabledNow", &CollisionShape3D::setDisabledNow)
          .build();
  return info;
}

// An unknown name changes nothing. The other dimensions are kept when the type changes, so
// switching back finds them as they were.
bool CollisionShape3D::setTypeName(const std::string& name) {
  for (auto [type, text] : kTypeNames) {
    if (name == text) {
      type_ = type;
      changed();
      return true;
    }
  }
  return false;
}

std::string CollisionShape3D::typeName() const {
  for (auto [type, text] : kTypeNames)
    if (type == type_) return text;
  return {};
}

bool CollisionShape3D::setPointsVariant(const Variant& value) {
  // Parsed into a local first, so a bad list leaves the old points in place.
  auto points = pointsFromVariant(value);
  if (!points) return false;
  points_ = std::move(*points);
  changed();
  return true;
}

bool CollisionShape3D::setIndicesVariant(const Variant& value) {
  std::string error;
  if (!checkIndices(value, error)) return false;
  // checkIndices has just parsed this same value, so the optional holds a list.
  indices_ = *VariantTraits<std::vector<int>>::from(value);
  changed();
  return true;
}

void CollisionShape3D::setBox(Vec3 size) {
  type_ = Type::Box;
  setSize(size);
}

void CollisionShape3D::setSphere(float radius) {
  type_ = Type::Sphere;
  setRadius(radius);
}

void CollisionShape3D::setCapsule(float radius, float height) {
  type_ = Type::Capsule;
  // Written directly rather than through setRadius, so the body hears of the change once, from
  // setHeight, with type, radius and height all in place.
  radius_ = radius;
  setHeight(height);
}

void CollisionShape3D::setCylinder(float radius, float height) {
  type_ = Type::Cylinder;
  radius_ = radius;
  setHeight(height);
}

void CollisionShape3D::setConvexHull(std::vector<Vec3> points) {
  type_ = Type::ConvexHull;
  points_ = std::move(points);
  changed();
}

void CollisionShape3D::setTriangleMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  type_ = Type::TriangleMesh;
  points_ = std::move(vertices);
  indices_ = std::move(indices);
  changed();
}

void CollisionShape3D::setSize(Vec3 size) {
  size_ = size;
  changed();
}

void CollisionShape3D::setRadius(float radius) {
  radius_ = radius;
  changed();
}

void CollisionShape3D::setHeight(float height) {
  height_ = height;
  changed();
}

// While the body is in a world the switch is queued, and PhysicsWorld::endOfFrame applies the
// queue in order through setDisabledNow, so the last request of a frame wins. Without a world
// there is nothing to wait for.
void CollisionShape3D::setDisabledDeferred(bool disabled) {
  CollisionObject3D* body = owner();
  PhysicsWorld* world = body ? body->world() : nullptr;
  if (!world) {
    setDisabledNow(disabled);
    return;
  }
  world->deferShapeSwitch(*this, disabled);
}

void CollisionShape3D::setDisabledNow(bool disabled) {
  // A repeated request stops here and does not report a change to the body.
  if (disabled_ == disabled) return;
  disabled_ = disabled;
  changed();
}

// Only the direct parent counts: a shape under some node in between has no owner, and its changes
// go unreported.
CollisionObject3D* CollisionShape3D::owner() const { return dynamic_cast<CollisionObject3D*>(parent()); }

void CollisionShape3D::enterTree() { changed(); }

void CollisionShape3D::exitTree() { changed(); }

void CollisionShape3D::changed() {
  if (CollisionObject3D* body = owner()) body->shapesChanged();
}

// Appends three points per triangle after whatever out already holds. The disabled flag is not
// consulted.
void CollisionShape3D::appendWorldTriangles(std::vector<Vec3>& out) const {
  const std::size_t first = out.size();
  const Vec3 half = size_ * 0.5f;
  switch (type_) {
    case Type::Box: {
      // The bits of i choose the side on x, y and z: corner 5 is binary 101, so +x, -y, +z.
      auto corner = [&](int i) {
        return Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
      };
      // Corners run round each face, counterclockwise seen from outside. The last row holds the
      // four corners with bit 0 set, the +x face.
      constexpr int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
      for (const auto& f : faces) addQuad(out, corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3]));
      break;
    }
    case Type::Sphere:
      // A sphere is a capsule whose height is twice its radius, which makes its straight side
      // zero.
      addRevolved(out, capsuleProfile(radius_, 2.0f * radius_, true), 12);
      break;
    case Type::Capsule:
      addRevolved(out, capsuleProfile(radius_, height_, true), 12);
      break;
    case Type::Cylinder:
      addRevolved(out, capsuleProfile(radius_, height_, false), 16);
      break;
    case Type::ConvexHull:
      addHull(out, points_);
      break;
    case Type::TriangleMesh:
      if (indices_.empty()) {
        // Rounds down to whole triangles: of 7 points the first 6 are used.
        out.insert(out.end(), points_.begin(), points_.begin() + static_cast<long>(points_.size() / 3 * 3));
      } else {
        // An index outside the points gives the local origin instead of being skipped, which would
        // shift every later triangle out of step.
        for (int i : indices_)
          out.push_back(static_cast<std::size_t>(i) < points_.size() ? points_[static_cast<std::size_t>(i)]
                                                                     : Vec3(0.0f));
      }
      break;
  }
  // The cases above work in local space; only the points added by this call are moved, as earlier
  // ones belong to the caller.
  const Mat4 world = globalTransform();
  for (std::size_t i = first; i < out.size(); ++i) out[i] = Vec3(world * Vec4(out[i], 1.0f));
}

}  // namespace gloam
