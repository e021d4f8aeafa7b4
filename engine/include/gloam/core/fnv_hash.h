#pragma once
// FnvHash: 64-bit FNV-1a over what it is fed, the same from one run to the next, for signatures
// and cache keys that are no defence against anyone. Feed values field by field, so that padding
// bytes never enter it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace gloam {

class FnvHash {
 public:
  template <class T>
  FnvHash& add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return bytes(&value, sizeof value);
  }
  /// The text's length, then its bytes: two texts in a row cannot be taken for two others.
  FnvHash& text(std::string_view value) {
    add(value.size());
    return bytes(value.data(), value.size());
  }
  FnvHash& bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    return *this;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace gloam
