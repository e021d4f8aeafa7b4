// Primitive shapes: counts, unit normals, UVs in range and triangles that face outwards.
#include "gloam/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gloam {
namespace {

// Generates each primitive shape and checks its arrays and geometry. A PrimitiveCase pairs a
// function that makes the surface with the counts expected of it, and the PrimitiveTest checks run
// over each case in the list further down, making the surface afresh each time. A last test
// measures bounds instead, to pin down what the size arguments mean.
struct PrimitiveCase {
  std::string name;
  std::function<MeshSurface()> make;
  std::size_t vertices;
  std::size_t triangles;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of PrimitiveCase;
// failures then print the name instead of raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, CountsAgreeAndArraysAreComplete) {
  const MeshSurface s = GetParam().make();
  // check() describes what is wrong with the arrays, so an empty string means they fit together.
  EXPECT_EQ(s.check(), "");
  EXPECT_EQ(s.vertexCount(), GetParam().vertices);
  EXPECT_EQ(s.triangleCount(), GetParam().triangles);
}

TEST_P(PrimitiveTest, NormalsAreUnitAndUvsInRange) {
  const MeshSurface s = GetParam().make();
  for (std::size_t i = 0; i < s.vertexCount(); ++i) {
    EXPECT_NEAR(glm::length(s.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
    EXPECT_GE(s.uvs[i].x, -1e-5f);
    EXPECT_LE(s.uvs[i].x, 1.0f + 1e-5f);
    EXPECT_GE(s.uvs[i].y, -1e-5f);
    EXPECT_LE(s.uvs[i].y, 1.0f + 1e-5f);
  }
}

// Back faces are culled, so a triangle wound the wrong way would vanish from the picture.
TEST_P(PrimitiveTest, TrianglesWindCounterClockwiseSeenFromOutside) {
  const MeshSurface s = GetParam().make();
  for (std::size_t t = 0; t < s.triangleCount(); ++t) {
    const Vec3 a = s.positions[s.indices[3 * t]];
    const Vec3 b = s.positions[s.indices[3 * t + 1]];
    const Vec3 c = s.positions[s.indices[3 * t + 2]];
    // The cross product points towards a viewer who sees a, b, c counter-clockwise. Its length is
    // twice the area, so a triangle of no area has no direction to test and is skipped.
    const Vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-9f) continue;  // the degenerate slivers at a sphere's poles
    // Only the sign of the dot product matters, so the three normals are added without being
    // averaged.
    const Vec3 shared = s.normals[s.indices[3 * t]] + s.normals[s.indices[3 * t + 1]] + s.normals[s.indices[3 * t + 2]];
    EXPECT_GT(glm::dot(face, shared), 0.0f) << GetParam().name << " triangle " << t;
  }
}

// Flat faces do not share vertices: a box has 6 x 4 = 24 and 6 x 2 = 12 triangles. Round shapes of
// 8 segments have 9 columns, the first repeated at the end, so the sphere's 5 rows make 45
// vertices.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"box",
                                    [] {
                                      return primitives::box({1, 2, 3});
                                    },
                                    24, 12},
                      PrimitiveCase{"plane",
                                    [] {
                                      return primitives::plane({4, 2});
                                    },
                                    4, 2},
                      PrimitiveCase{"quad",
                                    [] {
                                      return primitives::quad({1, 1});
                                    },
                                    4, 2},
                      // side rows (2 x 9) + two caps (centre + 9 each)
                      PrimitiveCase{"cylinder", [] { return primitives::cylinder(0.5f, 0.5f, 2.0f, 8); }, 18 + 20,
                                    16 + 16},
                      PrimitiveCase{"cone", [] { return primitives::cone(0.5f, 1.0f, 8); }, 18 + 10, 16 + 8},
                      PrimitiveCase{"sphere", [] { return primitives::sphere(1.0f, 8, 4); }, 9 * 5, 8 * 4 * 2},
                      PrimitiveCase{"capsule", [] { return primitives::capsule(0.5f, 2.0f, 8, 4); }, 9 * 6, 8 * 5 * 2}),
    [](const auto& shape) { return shape.param.name; });

TEST(PrimitiveShape, SizesAreWholeExtents) {
  EXPECT_EQ(primitives::box({2, 4, 6}).bounds().max, Vec3(1, 2, 3));
  EXPECT_EQ(primitives::plane({4, 2}).bounds().max, Vec3(2, 0, 1));
  // The height includes the round ends: 3 gives 1.5 each way, where adding two radii of 0.5 would
  // give 2.
  const Aabb capsule = primitives::capsule(0.5f, 3.0f, 8, 8).bounds();
  EXPECT_NEAR(capsule.max.y, 1.5f, 1e-5f);
  EXPECT_NEAR(capsule.min.y, -1.5f, 1e-5f);
  EXPECT_NEAR(capsule.max.x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace gloam
