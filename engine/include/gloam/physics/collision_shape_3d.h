#pragma once
// CollisionShape3D: one shape of its parent body or area (it must be a direct child). Its transform
// places the shape in the parent; scale is baked into the shape.
//
// Scene props: shape ("box", "sphere", "capsule", "cylinder", "convex" or "mesh"), size (box, full
// extents in metres), radius, height (capsule and cylinder, total height in metres, along Y),
// points (convex hull points, or mesh vertices, [x, y, z] each), indices (mesh: three vertex
// indices per triangle; when absent, every three points form a triangle), disabled.
#include <cstdint>
#include <string>
#include <vector>

#include "gloam/scene/node3d.h"

namespace gloam {

class CollisionObject3D;

class CollisionShape3D : public Node3D {
  GLOAM_CLASS(CollisionShape3D, Node3D)

 public:
  enum class Type { Box, Sphere, Capsule, Cylinder, ConvexHull, TriangleMesh };

  CollisionShape3D() = default;
  explicit CollisionShape3D(std::string name) : Node3D(std::move(name)) {}

  Type type() const { return type_; }
  void setBox(Vec3 size);
  void setSphere(float radius);
  void setCapsule(float radius, float height);
  void setCylinder(float radius, float height);
  void setConvexHull(std::vector<Vec3> points);
  /// A static triangle mesh; `indices` may be empty (then points are taken three at a time).
  void setTriangleMesh(std::vector<Vec3> vertices, std::vector<int> indices = {});

  Vec3 size() const { return size_; }
  void setSize(Vec3 size);
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  const std::vector<Vec3>& points() const { return points_; }
  const std::vector<int>& indices() const { return indices_; }

  /// The state in effect now. A deferred switch shows here only once it has been applied.
  bool disabled() const { return disabled_; }
  /// Switches the shape off (true) or on at the end of the frame, in request order with other
  /// deferred switches; the `disabled` property writes through this.
  void setDisabledDeferred(bool disabled);
  /// Switches at once (for code that must see the change within the frame).
  void setDisabledNow(bool disabled);

  /// The body or area this shape belongs to (its parent), or nullptr.
  CollisionObject3D* owner() const;

  /// Appends the shape's surface as world-space triangles (three points each), for navigation.
  void appendWorldTriangles(std::vector<Vec3>& out) const;

  void enterTree() override;
  void exitTree() override;

 private:
  bool setTypeName(const std::string& name);
  std::string typeName() const;
  bool setPointsVariant(const Variant& value);
  bool setIndicesVariant(const Variant& value);
  void changed();

  Type type_ = Type::Box;
  Vec3 size_{1.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  std::vector<Vec3> points_;
  std::vector<int> indices_;
  bool disabled_ = false;
};

}  // namespace gloam
