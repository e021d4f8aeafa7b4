#pragma once
// Writes small binary glTF files in memory for the model tests: a JSON document and one binary
// chunk, each part added by a call, so a test can build a model or break one on purpose.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gloam::testing {

class GlbBuilder {
 public:
  GlbBuilder();

  nlohmann::json doc;  ///< the glTF document; tests may edit it freely before bytes()

  /// Appends raw bytes to the binary chunk as a new buffer view; returns its index.
  int addView(const void* data, std::size_t bytes);
  /// A float accessor of `type` ("SCALAR", "VEC2", "VEC3", "VEC4") over new data.
  int addFloats(const std::vector<float>& values, const char* type);
  /// An unsigned-int index accessor.
  int addIndices(const std::vector<std::uint32_t>& indices);
  /// A mesh of one primitive per material given (the same triangles each); returns its index.
  int addMesh(const std::vector<float>& positions, const std::vector<std::uint32_t>& indices,
              const std::vector<int>& materials = {-1});
  /// A unit cube (8 corners, 12 triangles) around the origin, one primitive.
  int addCube(float half = 0.5f, int material = -1);
  int addMaterial(nlohmann::json material);
  /// A node with `fields` (name, mesh, translation, extras, ...) under `parent` (-1: the scene).
  int addNode(nlohmann::json fields, int parent = -1);
  /// An embedded PNG of `width` x `height` pixels of one colour; returns the texture index.
  int addTexture(int width, int height, std::uint32_t rgba, nlohmann::json sampler = nullptr);

  /// The whole .glb file.
  std::vector<std::uint8_t> bytes() const;

 private:
  std::vector<std::uint8_t> bin_;
};

}  // namespace gloam::testing
