/*
 * Lets textures made from the same bytes with the same two flags be shared: keep() files a texture
 * under a key, and find() returns it only while an owner elsewhere keeps it alive, otherwise null.
 */
#include "gloam/model/model_textures.h"

#include <functional>
#include <string_view>

namespace gloam {

ModelTextures::Key ModelTextures::keyOf(std::span<const std::uint8_t> bytes, bool linear, bool repeat) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return {std::hash<std::string_view>{}(text), bytes.size(), linear, repeat};
}

std::shared_ptr<Texture> ModelTextures::find(std::span<const std::uint8_t> bytes, bool linear, bool repeat) const {
  auto it = textures_.find(keyOf(bytes, linear, repeat));
  return it == textures_.end() ? nullptr : it->second.lock();
}

void ModelTextures::keep(std::span<const std::uint8_t> bytes, bool linear, bool repeat,
                         const std::shared_ptr<Texture>& texture) {
  // An entry already under this key is replaced.
  textures_[keyOf(bytes, linear, repeat)] = texture;
}

}  // namespace gloam
