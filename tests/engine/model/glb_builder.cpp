/*
 * Builds a binary glTF 2.0 file in memory from a JSON document and a growing byte buffer. addView
 * stores bytes and records where they lie, accessors point to views, and meshes, nodes and
 * textures point to other parts by index. Each add function returns the index of its new part, so
 * a part is normally added before those that refer to it. bytes() packs copies of both into a
 * header and chunks, so the builder can be extended and packed again.
 */
#include "glb_builder.h"

#include <stb/stb_image_write.h>

#include <cstring>

namespace gloam::testing {
namespace {

// The container is little-endian, so the lowest byte goes first whatever the host's byte order: 2
// becomes 02 00 00 00.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Callback for the PNG writer; context is the vector that receives the bytes. It appends, so the
// data may come in one piece or several.
void collect(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

GlbBuilder::GlbBuilder() {
  doc = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", {{{"nodes", nlohmann::json::array()}}}}};
}

int GlbBuilder::addView(const void* data, std::size_t bytes) {
  while (bin_.size() % 4) bin_.push_back(0);
  // Taken after the padding, so the offset is a multiple of 4, as float and 32-bit index data
  // require. After a view of 6 bytes at offset 0 the next one starts at 8.
  const std::size_t offset = bin_.size();
  bin_.resize(offset + bytes);
  std::memcpy(bin_.data() + offset, data, bytes);
  // A missing entry starts as null, and push_back turns it into an array, so the first index
  // returned is 0.
  doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
  return static_cast<int>(doc["bufferViews"].size()) - 1;
}

int GlbBuilder::addFloats(const std::vector<float>& values, const char* type) {
  const std::string t = type;
  // Needed because count is in elements, not floats: 24 floats as VEC3 make 8. A type name other
  // than the first three is taken as four floats wide.
  const std::size_t width = t == "SCALAR" ? 1 : t == "VEC2" ? 2 : t == "VEC3" ? 3 : 4;
  const int view = addView(values.data(), values.size() * sizeof(float));
  doc["accessors"].push_back(
      {{"bufferView", view}, {"componentType", 5126}, {"count", values.size() / width}, {"type", t}});
  return static_cast<int>(doc["accessors"].size()) - 1;
}

int GlbBuilder::addIndices(const std::vector<std::uint32_t>& indices) {
  const int view = addView(indices.data(), indices.size() * sizeof(std::uint32_t));
  doc["accessors"].push_back(
      {{"bufferView", view}, {"componentType", 5125}, {"count", indices.size()}, {"type", "SCALAR"}});
  return static_cast<int>(doc["accessors"].size()) - 1;
}

int GlbBuilder::addMesh(const std::vector<float>& positions, const std::vector<std::uint32_t>& indices,
                        const std::vector<int>& materials) {
  const int p = addFloats(positions, "VEC3");
  const int i = addIndices(indices);
  nlohmann::json primitives = nlohmann::json::array();
  for (int m : materials) {
    nlohmann::json primitive = {{"attributes", {{"POSITION", p}}}, {"indices", i}};
    // A negative index leaves the key out, and glTF then applies its default material.
    if (m >= 0) primitive["material"] = m;
    primitives.push_back(primitive);
  }
  doc["meshes"].push_back({{"primitives", primitives}});
  return static_cast<int>(doc["meshes"].size()) - 1;
}

int GlbBuilder::addCube(float h, int material) {
  const std::vector<float> corners = {-h, -h, -h, h, -h, -h, h, h, -h, -h, h, -h,
                                      -h, -h, h,  h, -h, h,  h, h, h,  -h, h, h};
  // Corners 0 to 3 lie at z = -h and 4 to 7 at z = +h. The triangles run counter-clockwise seen
  // from outside, which makes them front faces in glTF; swapping two indices would turn one
  // inward.
  const std::vector<std::uint32_t> faces = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                            3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
  return addMesh(corners, faces, {material});
}

int GlbBuilder::addMaterial(nlohmann::json material) {
  doc["materials"].push_back(std::move(material));
  return static_cast<int>(doc["materials"].size()) - 1;
}

int GlbBuilder::addNode(nlohmann::json fields, int parent) {
  doc["nodes"].push_back(std::move(fields));
  const int index = static_cast<int>(doc["nodes"].size()) - 1;
  // A node is listed either in the scene or under its parent, not in both, since glTF wants a
  // strict tree.
  if (parent < 0)
    doc["scenes"][0]["nodes"].push_back(index);
  else
    doc["nodes"][static_cast<std::size_t>(parent)]["children"].push_back(index);
  return index;
}

int GlbBuilder::addTexture(int width, int height, std::uint32_t rgba, nlohmann::json sampler) {
  // The pixels are passed on as raw memory, so on a little-endian host the lowest byte is red:
  // 0xFF0000FF is opaque red.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), rgba);
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(collect, &png, width, height, 4, pixels.data(), width * 4);
  const int view = addView(png.data(), png.size());
  doc["images"].push_back({{"bufferView", view}, {"mimeType", "image/png"}});
  nlohmann::json texture = {{"source", doc["images"].size() - 1}};
  if (!sampler.is_null()) {
    doc["samplers"].push_back(std::move(sampler));
    texture["sampler"] = doc["samplers"].size() - 1;
  }
  doc["textures"].push_back(texture);
  return static_cast<int>(doc["textures"].size()) - 1;
}

std::vector<std::uint8_t> GlbBuilder::bytes() const {
  nlohmann::json full = doc;
  std::vector<std::uint8_t> bin = bin_;
  while (bin.size() % 4) bin.push_back(0);
  // The length is known only now and includes the padding. Without binary data both this entry and
  // the second chunk are left out.
  if (!bin.empty()) full["buffers"] = {{{"byteLength", bin.size()}}};
  std::string json = full.dump();
  while (json.size() % 4) json.push_back(' ');
  std::vector<std::uint8_t> out;
  putU32(out, 0x46546C67);  // "glTF"
  putU32(out, 2);
  // Total length: 12 bytes of header, then 8 bytes of length and type before each chunk. With 100
  // bytes of JSON and 24 of binary data it is 12 + 8 + 100 + 8 + 24 = 152.
  putU32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
  putU32(out, static_cast<std::uint32_t>(json.size()));
  putU32(out, 0x4E4F534A);  // "JSON"
  out.insert(out.end(), json.begin(), json.end());
  if (!bin.empty()) {
    putU32(out, static_cast<std::uint32_t>(bin.size()));
    putU32(out, 0x004E4942);  // "BIN"
    out.insert(out.end(), bin.begin(), bin.end());
  }
  return out;
}

}  // namespace gloam::testing
