// Materials and textures of a model: the base colour (factor and texture), emission and its
// strength, roughness, alpha blending, double sides, and the engine's own material extras.
#include <stb/stb_image.h>

#include "gloam/core/files.h"
#include "gloam/model/model_textures.h"
#include "gloam/render/texture.h"
#include "model_reader.h"

namespace gloam::gltf {
namespace {

// Channels the list lacks read as 1, and a missing fourth one as the alpha argument: {0.5, 0.2}
// gives (0.5, 0.2, 1, 1), and an empty list gives opaque white.
Color colorOf(const std::vector<double>& v, float alpha = 1.0f) {
  auto at = [&](std::size_t i, float fallback) { return i < v.size() ? static_cast<float>(v[i]) : fallback; };
  return Color{at(0, 1.0f), at(1, 1.0f), at(2, 1.0f), at(3, alpha)};
}

// Only the scale of the transform extension is used. If the extension, its scale or a two-element
// array is missing, the UVs keep a scale of 1.
Vec2 uvScaleOf(const tinygltf::TextureInfo& info) {
  auto it = info.extensions.find("KHR_texture_transform");
  if (it == info.extensions.end() || !it->second.Has("scale")) return Vec2(1.0f);
  const tinygltf::Value& scale = it->second.Get("scale");
  if (!scale.IsArray() || scale.ArrayLen() != 2) return Vec2(1.0f);
  return Vec2(static_cast<float>(scale.Get(0).GetNumberAsDouble()),
              static_cast<float>(scale.Get(1).GetNumberAsDouble()));
}

}  // namespace

// A negative index means the primitive names no material and gets the default one. The result is
// built anew on each call and returned by value; only its texture is shared, through the caches in
// texture().
Material ModelReader::material(int index, const std::string& node) {
  Material m;
  if (index < 0) return m;
  checkIndex(index, model_.materials.size(), "material", node);
  const tinygltf::Material& source = model_.materials[static_cast<std::size_t>(index)];
  const tinygltf::PbrMetallicRoughness& pbr = source.pbrMetallicRoughness;
  m.albedoColor = colorOf(pbr.baseColorFactor);
  m.roughness = static_cast<float>(pbr.roughnessFactor);
  if (pbr.baseColorTexture.index >= 0) {
    m.albedoTextureData = texture(pbr.baseColorTexture.index, node);
    m.uvScale = uvScaleOf(pbr.baseColorTexture);
  }
  // The emissive factor holds three numbers and no alpha, so alpha is set to 1 on its own.
  m.emission = colorOf(source.emissiveFactor);
  m.emission.a = 1.0f;
  // colorOf() turns an empty list into white, which would make a material without emission glow;
  // it has to be black instead.
  if (source.emissiveFactor.empty()) m.emission = Color{0.0f, 0.0f, 0.0f, 1.0f};
  if (auto it = source.extensions.find("KHR_materials_emissive_strength");
      it != source.extensions.end() && it->second.Has("emissiveStrength"))
    m.emissionEnergy = static_cast<float>(it->second.Get("emissiveStrength").GetNumberAsDouble());
  // Only BLEND counts as transparent; a MASK material is treated like an OPAQUE one.
  m.transparent = source.alphaMode == "BLEND";
  m.doubleSided = source.doubleSided;
  m.unshaded = source.extensions.count("KHR_materials_unlit") > 0 || extrasFlag(source.extras, "unshaded", false);
  m.castShadow = extrasFlag(source.extras, "castShadow", true);
  return m;
}

// Looks in two caches. textures_ is keyed by the glTF texture index and serves this import;
// sharedTextures_, when given, is keyed by the image bytes with filter and wrap. The index is
// tried first, so the bytes of an image are fetched once per texture entry. A fault throws before
// anything is cached.
std::shared_ptr<Texture> ModelReader::texture(int index, const std::string& node) {
  if (auto it = textures_.find(index); it != textures_.end()) return it->second;
  checkIndex(index, model_.textures.size(), "texture", node);
  const tinygltf::Texture& source = model_.textures[static_cast<std::size_t>(index)];
  checkIndex(source.source, model_.images.size(), "texture image", node);
  const tinygltf::Image& image = model_.images[static_cast<std::size_t>(source.source)];
  // Without a sampler a texture is unfiltered and repeats. With one, only a magnification filter
  // of LINEAR turns filtering on, and only the S wrap mode is looked at, so mirrored repeat counts
  // as repeat.
  bool linear = false;
  bool repeat = true;
  if (source.sampler >= 0) {
    checkIndex(source.sampler, model_.samplers.size(), "texture sampler", node);
    const tinygltf::Sampler& sampler = model_.samplers[static_cast<std::size_t>(source.sampler)];
    linear = sampler.magFilter == TINYGLTF_TEXTURE_FILTER_LINEAR;
    repeat = sampler.wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
  }
  const std::vector<std::uint8_t> bytes = imageBytes(image, node);
  // Filter and wrap are stored on the Texture itself, so they belong to the lookup: the same image
  // used with another sampler needs a Texture of its own.
  std::shared_ptr<Texture> texture = sharedTextures_ ? sharedTextures_->find(bytes, linear, repeat) : nullptr;
  if (!texture) {
    texture = decode(bytes, image.name + image.uri, node);
    // The name uses the image index, not the texture index. A texture found in the shared store
    // keeps the name it was given when it was first decoded.
    texture->setResourceName(resource_ + "#image" + std::to_string(source.source));
    texture->linearFilter = linear;
    texture->repeat = repeat;
    if (sharedTextures_) sharedTextures_->keep(bytes, linear, repeat, texture);
  }
  textures_.emplace(index, texture);
  return texture;
}

std::shared_ptr<Texture> ModelReader::decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                             const std::string& node) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The last argument makes stb return four channels per pixel whatever the image holds, so the
  // size below uses 4 and not the reported count: 2 x 3 pixels are 24 bytes.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) throw ModelFault{node, "texture image '" + name + "' cannot be decoded: " + stbi_failure_reason()};
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  auto texture = std::make_shared<Texture>(width, height, std::vector<std::uint8_t>(pixels, pixels + size));
  // The Texture was given a copy of the pixels, so stb's own buffer can be released here.
  stbi_image_free(pixels);
  return texture;
}

// Image data in a buffer view wins over a URI; an image with neither is a fault.
std::vector<std::uint8_t> ModelReader::imageBytes(const tinygltf::Image& image, const std::string& node) const {
  if (image.bufferView >= 0) {
    checkIndex(image.bufferView, model_.bufferViews.size(), "image buffer view", node);
    const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(image.bufferView)];
    checkIndex(view.buffer, model_.buffers.size(), "image buffer", node);
    const auto& data = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
    // The offset is tested first, because the subtraction after it would wrap round if the offset
    // were past the end. With 100 bytes, an offset of 90 and a length of 20, 20 is more than the
    // 10 left and the image is refused.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset || view.byteLength == 0)
      throw ModelFault{node, "texture image '" + image.name + "' runs past the end of its buffer"};
    auto first = data.begin() + static_cast<std::ptrdiff_t>(view.byteOffset);
    return {first, first + static_cast<std::ptrdiff_t>(view.byteLength)};
  }
  if (image.uri.empty()) throw ModelFault{node, "texture image '" + image.name + "' has no data"};
  // An image beside the model: its path stays inside the resource root.
  const std::filesystem::path folder = std::filesystem::path(resource_).parent_path();
  // Normalizing folds the ".." parts before the test: beside "models/ship.glb", "../tex/a.png"
  // becomes "tex/a.png" and passes, while "../../a.png" becomes "../a.png" and is refused. An
  // absolute URI replaces the folder when joined, which is_absolute() catches.
  const std::filesystem::path relative = (folder / image.uri).lexically_normal();
  if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
    throw ModelFault{node, "texture '" + image.uri + "' lies outside the assets folder"};
  auto bytes = files::readText(resourceRoot_ / relative);
  if (!bytes || bytes->empty()) throw ModelFault{node, "missing texture '" + relative.string() + "'"};
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

}  // namespace gloam::gltf
