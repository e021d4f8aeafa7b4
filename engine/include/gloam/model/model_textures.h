#pragma once
// ModelTextures: the decoded images of every model one scene library imports. Models built from
// the same texture files each embed a copy; an image with the same bytes and sampling is decoded
// (and uploaded by the renderer) once. Holds textures weakly, so an image lives only as long as
// a model that uses it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <tuple>

namespace gloam {

class Texture;

class ModelTextures {
 public:
  /// The texture already decoded from these bytes with this sampling, or nullptr.
  std::shared_ptr<Texture> find(std::span<const std::uint8_t> bytes, bool linear, bool repeat) const;
  void keep(std::span<const std::uint8_t> bytes, bool linear, bool repeat, const std::shared_ptr<Texture>& texture);

 private:
  using Key = std::tuple<std::size_t, std::size_t, bool, bool>;  // hash and size of the bytes
  static Key keyOf(std::span<const std::uint8_t> bytes, bool linear, bool repeat);
  std::map<Key, std::weak_ptr<Texture>> textures_;
};

}  // namespace gloam
