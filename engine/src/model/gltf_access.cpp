/*
 * Turns accessors of a parsed glTF model into plain lists of floats, vectors and indices, and
 * reads custom properties. An accessor read runs in a fixed order: the accessor index is checked,
 * then its type, then spanOf() tests the byte range through view and buffer, and only then are
 * elements copied out. The results are copies, so they do not depend on how long the model lives.
 * No state is kept between calls. A bad index, shape or value ends the read with a ModelFault that
 * carries the caller's node name, and no partial list is returned.
 */
#include "gltf_access.h"

#include <cmath>
#include <cstring>

namespace gloam::gltf {
namespace {

/// The bytes of one element of an accessor and the step between elements, after checking that
/// every element lies inside its buffer view and the view inside its buffer.
struct ElementSpan {
  // Points into the model's own buffer, so a span holds only while that buffer stays unchanged.
  // Element i starts at first + i * stride.
  const std::uint8_t* first = nullptr;
  std::size_t stride = 0;
  std::size_t count = 0;
};

ElementSpan spanOf(const tinygltf::Model& model, const tinygltf::Accessor& a, std::size_t elementSize,
                   const std::string& what, const std::string& node) {
  if (a.sparse.isSparse) throw ModelFault{node, what + ": sparse accessors are not supported"};
  // glTF lets an accessor without a view stand for zeros; here it is refused, as sparse ones are.
  if (a.bufferView < 0) throw ModelFault{node, what + ": the accessor has no buffer view"};
  checkIndex(a.bufferView, model.bufferViews.size(), what + " buffer view", node);
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
  checkIndex(view.buffer, model.buffers.size(), what + " buffer", node);
  const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
  // The offset is tested first so that the subtraction cannot wrap below zero. Adding offset and
  // length instead could overflow and let a bad view pass.
  if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
    throw ModelFault{node, what + ": the buffer view runs past the end of its buffer (truncated file?)"};
  ElementSpan span;
  // A stride of zero means the elements are tightly packed; interleaved vertex data gives a larger
  // one.
  span.stride = view.byteStride ? view.byteStride : elementSize;
  span.count = a.count;
  if (span.stride < elementSize) throw ModelFault{node, what + ": the buffer view's stride is too small"};
  // The last element needs only its own bytes, not a full stride. With 12-byte elements packed in
  // a 36-byte view, a count of 3 ends at 2 * 12 + 12 = 36 and fits, while a count of 4 ends at 48
  // and is refused.
  if (a.count > 0) {
    // Count first, so the end below cannot overflow.
    const bool fits = a.count <= view.byteLength / span.stride + 1 && a.byteOffset <= view.byteLength &&
                      a.byteOffset + (a.count - 1) * span.stride + elementSize <= view.byteLength;
    if (!fits) throw ModelFault{node, what + ": the accessor runs past the end of its buffer view"};
  }
  span.first = data.data() + view.byteOffset + a.byteOffset;
  return span;
}

const tinygltf::Accessor& accessorAt(const tinygltf::Model& model, int accessor, const std::string& what,
                                     const std::string& node) {
  checkIndex(accessor, model.accessors.size(), what + " accessor", node);
  return model.accessors[static_cast<std::size_t>(accessor)];
}

// Values are copied with memcpy because their place in the buffer need not be aligned for the
// type. Normalized integers map their full range to 0..1, so the byte 51 gives 0.2. readFloats()
// lets through only the three types handled here, so its reads do not reach the default.
float componentAt(const std::uint8_t* p, int componentType, bool normalized) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, p, sizeof f);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return normalized ? p[0] / 255.0f : p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, sizeof v);
      return normalized ? v / 65535.0f : v;
    }
    default:
      return 0.0f;
  }
}

}  // namespace

// A negative index, such as the -1 tinygltf uses for an absent reference, is refused too, so
// callers can cast the index to size_t afterwards.
void checkIndex(int index, std::size_t count, const std::string& what, const std::string& node) {
  if (index < 0 || static_cast<std::size_t>(index) >= count)
    throw ModelFault{node, what + " " + std::to_string(index) + " does not exist"};
}

std::vector<float> readFloats(const tinygltf::Model& model, int accessor, int width, const std::string& what,
                              const std::string& node) {
  const tinygltf::Accessor& a = accessorAt(model, accessor, what, node);
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  if (components != width) throw ModelFault{node, what + ": expected " + std::to_string(width) + " components"};
  const bool isFloat = a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
  // The normalized flag matters only for the two unsigned types. Signed or plain integers end in
  // the fault below, and on floats the flag has no effect.
  const bool isNormalized = a.normalized && (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                             a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
  if (!isFloat && !isNormalized) throw ModelFault{node, what + ": expected floats"};
  const std::size_t size =
      static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType)));
  const ElementSpan span = spanOf(model, a, size * static_cast<std::size_t>(width), what, node);
  std::vector<float> out;
  out.reserve(span.count * static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < span.count; ++i)
    for (int c = 0; c < width; ++c)
      out.push_back(componentAt(span.first + i * span.stride + static_cast<std::size_t>(c) * size, a.componentType,
                                a.normalized));
  // Infinities and NaNs would reach the physics world and the batches' cell grid.
  for (float f : out)
    if (!std::isfinite(f)) throw ModelFault{node, what + ": a value is not a finite number"};
  return out;
}

std::vector<Vec3> readVec3(const tinygltf::Model& model, int accessor, const std::string& what,
                           const std::string& node) {
  // readFloats() has already matched the width, so the length is a multiple of three and no value
  // is left over.
  const std::vector<float> f = readFloats(model, accessor, 3, what, node);
  std::vector<Vec3> out(f.size() / 3);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = Vec3(f[3 * i], f[3 * i + 1], f[3 * i + 2]);
  return out;
}

std::vector<Vec2> readVec2(const tinygltf::Model& model, int accessor, const std::string& what,
                           const std::string& node) {
  const std::vector<float> f = readFloats(model, accessor, 2, what, node);
  std::vector<Vec2> out(f.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = Vec2(f[2 * i], f[2 * i + 1]);
  return out;
}

std::vector<std::uint32_t> readIndices(const tinygltf::Model& model, int accessor, std::size_t vertexCount,
                                       const std::string& node) {
  const tinygltf::Accessor& a = accessorAt(model, accessor, "indices", node);
  if (a.type != TINYGLTF_TYPE_SCALAR) throw ModelFault{node, "indices: expected scalars"};
  // The size chosen here sets the element size for the range check and also selects how each index
  // is read in the loop.
  std::size_t size = 0;
  switch (a.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      size = 1;
      break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      size = 2;
      break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      size = 4;
      break;
    default:
      throw ModelFault{node, "indices: expected unsigned whole numbers"};
  }
  const ElementSpan span = spanOf(model, a, size, "indices", node);
  std::vector<std::uint32_t> out(span.count);
  for (std::size_t i = 0; i < span.count; ++i) {
    std::uint32_t v = 0;
    const std::uint8_t* p = span.first + i * span.stride;
    if (size == 1) v = p[0];
    if (size == 2) {
      std::uint16_t s;
      std::memcpy(&s, p, 2);
      v = s;
    }
    if (size == 4) std::memcpy(&v, p, 4);
    // With 24 vertices, 23 is the last index accepted, so a caller can look up its vertices
    // without testing again.
    if (v >= vertexCount)
      throw ModelFault{
          node, "index " + std::to_string(v) + " is out of range (" + std::to_string(vertexCount) + " vertices)"};
    out[i] = v;
  }
  // An empty list passes, since zero is a multiple of three.
  if (out.size() % 3 != 0) throw ModelFault{node, "indices are not whole triangles"};
  return out;
}

}  // namespace gloam::gltf

namespace gloam::gltf {

// A value of another type, such as a text, quietly gives the fallback, where the other extras
// readers throw. A number counts as true unless it is zero.
bool extrasFlag(const tinygltf::Value& extras, const char* key, bool fallback) {
  if (!extras.IsObject() || !extras.Has(key)) return fallback;
  const tinygltf::Value& v = extras.Get(key);
  if (v.IsBool()) return v.Get<bool>();
  if (v.IsNumber()) return v.GetNumberAsDouble() != 0.0;
  return fallback;
}

std::string extrasText(const tinygltf::Value& extras, const char* key, const std::string& node) {
  // An absent property and one holding an empty text look the same to the caller.
  if (!extras.IsObject() || !extras.Has(key)) return {};
  const tinygltf::Value& v = extras.Get(key);
  if (!v.IsString()) throw ModelFault{node, std::string("custom property '") + key + "' must be a text"};
  return v.Get<std::string>();
}

double extrasReal(const tinygltf::Value& extras, const char* key, double fallback, const std::string& node) {
  if (!extras.IsObject() || !extras.Has(key)) return fallback;
  const tinygltf::Value& v = extras.Get(key);
  if (!v.IsNumber()) throw ModelFault{node, std::string("custom property '") + key + "' must be a number"};
  return v.GetNumberAsDouble();
}

long long extrasNumber(const tinygltf::Value& extras, const char* key, long long fallback, const std::string& node) {
  // Going through a double loses nothing here, as it holds whole numbers exactly up to 2^53. The
  // fallback passes the same range test, so a negative one would throw when the property is
  // absent.
  const double v = extrasReal(extras, key, static_cast<double>(fallback), node);
  // The range is tested before the cast to long long, which is undefined for values that do not
  // fit. The round trip then catches fractions: 2.5 becomes 2 and no longer matches.
  if (v < 0.0 || v > 4294967295.0 || v != static_cast<double>(static_cast<long long>(v)))
    throw ModelFault{node, std::string("custom property '") + key + "' must be a whole number from 0 to 4294967295"};
  return static_cast<long long>(v);
}

}  // namespace gloam::gltf
