// Meshes from scene data: primitives by name and vertex lists, with faults named.
#include <gtest/gtest.h>

#include "gloam/render/mesh.h"

namespace gloam {
namespace {

// Writes scene data by hand, passes it to Mesh::fromData and checks either the mesh it fills in or
// the message it leaves. The helpers build that data: a flat list of numbers, and from such lists
// a one-triangle surface whose indices the caller picks, so a case can spoil the indices alone.
Variant numbers(std::initializer_list<double> values) {
  Variant::Array out;
  for (double v : values) out.push_back(v);
  return out;
}

Variant triangle(Variant indices) {
  return Variant::Dictionary{{"positions", numbers({0, 0, 0, 1, 0, 0, 0, 1, 0})},
                             {"normals", numbers({0, 0, 1, 0, 0, 1, 0, 0, 1})},
                             {"uvs", numbers({0, 0, 1, 0, 0, 1})},
                             {"indices", std::move(indices)}};
}

TEST(MeshData, VertexListsMakeOneSurfaceEach) {
  Mesh mesh;
  std::string error;
  const Variant data =
      Variant::Dictionary{{"surfaces", Variant::Array{triangle(numbers({0, 1, 2})), triangle(numbers({2, 1, 0}))}}};
  ASSERT_TRUE(Mesh::fromData(data, mesh, error)) << error;
  ASSERT_EQ(mesh.surfaces.size(), 2u);
  // The second surface lists its corners backwards, so 2, 1, 0 here shows that surfaces keep their
  // order and indices are not rearranged.
  EXPECT_EQ(mesh.surfaces[1].indices, (std::vector<std::uint32_t>{2, 1, 0}));
  EXPECT_EQ(mesh.bounds().max, Vec3(1, 1, 0));
}

TEST(MeshData, PrimitiveSizeAcceptsTypedAndListForms) {
  Mesh typed, listed;
  std::string error;
  ASSERT_TRUE(Mesh::fromData(Variant::Dictionary{{"primitive", "box"}, {"size", Vec3(2, 2, 2)}}, typed, error));
  ASSERT_TRUE(Mesh::fromData(Variant::Dictionary{{"primitive", "box"}, {"size", numbers({2, 2, 2})}}, listed, error));
  // A size of 2 spans -1 to 1 about the origin, so the maximum is half the size.
  EXPECT_EQ(typed.bounds().max, Vec3(1, 1, 1));
  EXPECT_EQ(listed.bounds().max, Vec3(1, 1, 1));
}

struct FaultCase {
  const char* label;
  Variant data;
  const char* message;
};

TEST(MeshData, FaultsAreNamed) {
  // triangle() gives nine position numbers, so three vertices and valid indices 0 to 2: 3 is the
  // first index past the end.
  const FaultCase cases[] = {
      {"not a map", Variant(3), "must be a map"},
      {"unknown primitive", Variant::Dictionary{{"primitive", "teapot"}}, "unknown primitive 'teapot'"},
      {"unknown key", Variant::Dictionary{{"primitive", "box"}, {"colour", 1}}, "unknown mesh key 'colour'"},
      {"bad size", Variant::Dictionary{{"primitive", "box"}, {"size", "big"}}, "size must be"},
      {"too few segments", Variant::Dictionary{{"primitive", "sphere"}, {"segments", 2}}, "segments 3..512"},
      {"index out of range", Variant::Dictionary{{"surfaces", Variant::Array{triangle(numbers({0, 1, 3}))}}},
       "surface 0: index 3 out of range"},
      {"partial triangle", Variant::Dictionary{{"surfaces", Variant::Array{triangle(numbers({0, 1}))}}},
       "not whole triangles"},
      {"no surfaces", Variant::Dictionary{{"surfaces", Variant::Array{}}}, "'primitive' or list 'surfaces'"},
  };
  for (const FaultCase& c : cases) {
    Mesh mesh;
    std::string error;
    EXPECT_FALSE(Mesh::fromData(c.data, mesh, error)) << c.label;
    // Only part of the message is compared; an error left empty fails here too.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.label << ": " << error;
  }
}

}  // namespace
}  // namespace gloam
