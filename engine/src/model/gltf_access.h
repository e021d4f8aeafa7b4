#pragma once
// Checked reads of a parsed glTF file: every index and byte range is tested before use, so a
// damaged file fails with a fault instead of reading out of bounds.
#include <tiny_gltf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gloam/core/math.h"

namespace gloam::gltf {

/// A fault in the file, found while reading the node `node` (empty: the file as a whole).
struct ModelFault {
  std::string node;
  std::string message;
};

/// The floats of a VEC2/VEC3/VEC4/SCALAR float accessor (or normalized integers), `width` per
/// element. Throws ModelFault naming `what` when the accessor is missing, of another shape or
/// outside its buffer.
std::vector<float> readFloats(const tinygltf::Model& model, int accessor, int width, const std::string& what,
                              const std::string& node);
std::vector<Vec3> readVec3(const tinygltf::Model& model, int accessor, const std::string& what,
                           const std::string& node);
std::vector<Vec2> readVec2(const tinygltf::Model& model, int accessor, const std::string& what,
                           const std::string& node);
/// Triangle indices (unsigned byte, short or int scalars), each checked below `vertexCount`.
std::vector<std::uint32_t> readIndices(const tinygltf::Model& model, int accessor, std::size_t vertexCount,
                                       const std::string& node);

/// Index `index` checked against a list of `count` items.
void checkIndex(int index, std::size_t count, const std::string& what, const std::string& node);

}  // namespace gloam::gltf

namespace gloam::gltf {

/// Custom properties (extras) of a node or material: a flag given as a bool or a number.
bool extrasFlag(const tinygltf::Value& extras, const char* key, bool fallback);
/// A text property; empty when absent. Throws ModelFault when it is not a text.
std::string extrasText(const tinygltf::Value& extras, const char* key, const std::string& node);
/// A whole-number property; `fallback` when absent. Throws ModelFault when it is not a number.
long long extrasNumber(const tinygltf::Value& extras, const char* key, long long fallback, const std::string& node);
double extrasReal(const tinygltf::Value& extras, const char* key, double fallback, const std::string& node);

}  // namespace gloam::gltf
