#pragma once
// NodeRef<T>: a weak handle to a node; reads as empty once the node is freed.
#include <optional>

#include "gloam/core/object.h"
#include "gloam/core/variant_traits.h"

namespace gloam {

template <class T>
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(T* node) : handle_(node), raw_(node) {}

  T* get() const { return handle_.get() ? raw_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const NodeRef& other) const { return get() == other.get(); }
  void reset() { *this = NodeRef(); }

 private:
  ObjectHandle handle_;
  T* raw_ = nullptr;  // valid exactly while handle_ is live
};

/// A NodeRef travels like the pointer it holds, so reflected fields can be node handles.
template <class T>
struct VariantTraits<NodeRef<T>> {
  static constexpr Variant::Type type = Variant::Type::Reference;
  static Variant to(const NodeRef<T>& ref) { return VariantTraits<T*>::to(ref.get()); }
  static std::optional<NodeRef<T>> from(const Variant& v) {
    std::optional<T*> node = VariantTraits<T*>::from(v);
    if (!node) return std::nullopt;
    return NodeRef<T>(*node);
  }
};

}  // namespace gloam
