/*
 * Generates vertices and triangles for simple shapes centred on the origin, with y as the axis of
 * the round ones. Flat shapes are put together from addFace; round ones lay down rows of vertices
 * from top to bottom and have joinRows stitch neighbouring rows together. Vertices go in through
 * one helper that returns their index, and triangles wind counter-clockwise seen from outside.
 * Round shapes repeat their first column at the end, so that the texture coordinate can reach 1
 * where it also starts at 0.
 */
#include "gloam/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gloam::primitives {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Appending to the three lists together keeps them equally long, as MeshSurface::check demands.
std::uint32_t vertex(MeshSurface& s, Vec3 position, Vec3 normal, Vec2 uv) {
  s.positions.push_back(position);
  s.normals.push_back(normal);
  s.uvs.push_back(uv);
  return static_cast<std::uint32_t>(s.positions.size() - 1);
}

// A rectangle centred at `centre` spanning ±u and ±v; u x v is the facing normal.
void addFace(MeshSurface& s, Vec3 centre, Vec3 u, Vec3 v) {
  const Vec3 n = glm::normalize(glm::cross(u, v));
  // The corners run counter-clockwise seen from the normal's side. Texture v is 0 along the +v
  // edge and 1 along the opposite one, so images stand upright.
  const std::uint32_t a = vertex(s, centre - u - v, n, {0.0f, 1.0f});
  const std::uint32_t b = vertex(s, centre + u - v, n, {1.0f, 1.0f});
  const std::uint32_t c = vertex(s, centre + u + v, n, {1.0f, 0.0f});
  const std::uint32_t d = vertex(s, centre - u + v, n, {0.0f, 0.0f});
  s.indices.insert(s.indices.end(), {a, b, c, a, c, d});
}

// Joins a grid of rows (top to bottom) of `columns + 1` vertices each, starting at `first`.
void joinRows(MeshSurface& s, std::uint32_t first, int rows, int columns) {
  // The stride counts the repeated seam column. With 3 columns it is 4, so the first cell joins
  // vertices 0, 1, 5 and 0, 5, 4.
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  for (int i = 0; i + 1 < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
      const std::uint32_t b = a + stride;
      s.indices.insert(s.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  }
}

Vec3 around(float phi) { return {std::cos(phi), 0.0f, std::sin(phi)}; }

// sin(theta) with the poles exactly on the axis (sin of pi in floats is not 0).
float ringRadius(float theta) {
  return std::abs(theta) < 1e-6f || std::abs(theta - std::numbers::pi_v<float>) < 1e-6f ? 0.0f : std::sin(theta);
}

// A cap has its own rim vertices, because its normals point straight up or down while the side's
// point outwards. With 4 segments it adds 6 vertices, the centre and 5 on the rim, and 4
// triangles.
void addCap(MeshSurface& s, float radius, float y, bool top, int segments) {
  const Vec3 n(0.0f, top ? 1.0f : -1.0f, 0.0f);
  const std::uint32_t centre = vertex(s, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  for (int j = 0; j <= segments; ++j) {
    const Vec3 dir = around(kTau * static_cast<float>(j) / static_cast<float>(segments));
    vertex(s, dir * radius + Vec3(0.0f, y, 0.0f), n, {0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.z});
  }
  for (int j = 0; j < segments; ++j) {
    const std::uint32_t p = centre + 1 + static_cast<std::uint32_t>(j);
    // Seen from above, growing angles run clockwise, so the top cap swaps the two rim vertices to
    // face up.
    if (top) {
      s.indices.insert(s.indices.end(), {centre, p + 1, p});
    } else {
      s.indices.insert(s.indices.end(), {centre, p, p + 1});
    }
  }
}

}  // namespace

// The six faces share no corners, giving 24 vertices and 36 indices, so each face keeps its own
// flat normal. The order of u and v in each call turns their cross product outwards.
MeshSurface box(Vec3 size) {
  MeshSurface s;
  const Vec3 h = size * 0.5f;
  addFace(s, {h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});
  addFace(s, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
  addFace(s, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z});
  addFace(s, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});
  addFace(s, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0});
  addFace(s, {0, 0, -h.z}, {-h.x, 0, 0}, {0, h.y, 0});
  return s;
}

MeshSurface plane(Vec2 size) {
  MeshSurface s;
  addFace(s, Vec3(0.0f), {size.x * 0.5f, 0, 0}, {0, 0, -size.y * 0.5f});
  return s;
}

MeshSurface quad(Vec2 size) {
  MeshSurface s;
  addFace(s, Vec3(0.0f), {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0});
  return s;
}

MeshSurface cylinder(float topRadius, float bottomRadius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshSurface s;
  const float h = height * 0.5f;
  // Tilts the side normals to match the taper: radii 0 and 0.5 over height 1 give slope 0.5 and a
  // normal near (0.89, 0.45) outwards and up. A height of 0 would divide by zero, hence the test.
  const float slope = height > 0.0f ? (bottomRadius - topRadius) / height : 0.0f;
  const auto first = static_cast<std::uint32_t>(s.positions.size());
  for (int i = 0; i < 2; ++i) {
    const float radius = i == 0 ? topRadius : bottomRadius;
    const float y = i == 0 ? h : -h;
    for (int j = 0; j <= segments; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 dir = around(kTau * t);
      const Vec3 normal = glm::normalize(Vec3(dir.x, slope, dir.z));
      vertex(s, dir * radius + Vec3(0.0f, y, 0.0f), normal, {t, static_cast<float>(i)});
    }
  }
  joinRows(s, first, 2, segments);
  // A radius of 0 leaves no disc to close, so a cone gets only its bottom cap.
  if (topRadius > 0.0f) addCap(s, topRadius, h, true, segments);
  if (bottomRadius > 0.0f) addCap(s, bottomRadius, -h, false, segments);
  return s;
}

MeshSurface cone(float radius, float height, int segments) { return cylinder(0.0f, radius, height, segments); }

MeshSurface sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshSurface s;
  for (int i = 0; i <= rings; ++i) {
    const float theta = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j <= segments; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 n = around(kTau * t) * ringRadius(theta) + Vec3(0.0f, std::cos(theta), 0.0f);
      vertex(s, n * radius, n, {t, static_cast<float>(i) / static_cast<float>(rings)});
    }
  }
  // There is one more row than rings, as both poles have a row: 24 segments and 12 rings make 13
  // rows of 25 vertices. A pole's vertices coincide in position but differ in u.
  joinRows(s, 0, rings + 1, segments);
  return s;
}

MeshSurface capsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  const int half = std::max(rings / 2, 2);  // latitude steps per hemisphere
  // `height` includes both round ends. Height 3 with radius 0.5 leaves 1 on each side of the
  // middle; a height below twice the radius gives 0, and the shape is a sphere.
  const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
  const float total = 2.0f * (radius + straight);
  MeshSurface s;
  for (int hemisphere = 0; hemisphere < 2; ++hemisphere) {
    // Both halves include the equator, so it is laid down twice, once at each end of the straight
    // part. The strip joinRows makes between those two rows is the cylinder wall.
    for (int i = 0; i <= half; ++i) {
      const float theta =
          std::numbers::pi_v<float> * 0.5f * static_cast<float>(i + hemisphere * half) / static_cast<float>(half);
      const float centreY = hemisphere == 0 ? straight : -straight;
      for (int j = 0; j <= segments; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(segments);
        const Vec3 n = around(kTau * t) * ringRadius(theta) + Vec3(0.0f, std::cos(theta), 0.0f);
        const Vec3 p = n * radius + Vec3(0.0f, centreY, 0.0f);
        // Texture v follows height, not angle, so it runs evenly from 0 at the top to 1 at the
        // bottom across the ends and the wall.
        vertex(s, p, n, {t, (radius + straight - p.y) / total});
      }
    }
  }
  joinRows(s, 0, 2 * (half + 1), segments);
  return s;
}

}  // namespace gloam::primitives
