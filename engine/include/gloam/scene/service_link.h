#pragma once
// ServiceLink: a node's sign-up with one service of its tree. The node joins as it enters the
// tree and leaves as it exits, so the service never holds a node that has left:
//   void enterTree() override { link_.join(*this); }
//   void exitTree() override { link_.leave(*this); }
// The service offers add(N*) and remove(const N*) for the node's class N.
#include "gloam/scene/scene_tree.h"

namespace gloam {

template <class Service>
class ServiceLink {
 public:
  /// Adds `node` to its tree's service; false (and no link) when the tree has none installed.
  template <class N>
  bool join(N& node) {
    service_ = node.tree()->template service<Service>();
    if (service_) service_->add(&node);
    return service_ != nullptr;
  }

  /// Takes `node` out of the service it joined, if any.
  template <class N>
  void leave(const N& node) {
    if (service_) service_->remove(&node);
    service_ = nullptr;
  }

  Service* get() const { return service_; }
  Service* operator->() const { return service_; }
  explicit operator bool() const { return service_ != nullptr; }

 private:
  Service* service_ = nullptr;
};

}  // namespace gloam
