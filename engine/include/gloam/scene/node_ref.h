#pragma once
// NodeRef<T>: a weak handle to a node; reads as empty once the node is freed.
#include "gloam/core/object.h"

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

}  // namespace gloam
