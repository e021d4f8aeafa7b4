#include "game/core/singletons.h"

#include <cstdio>
#include <cstdlib>

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/platform/plugin_singleton.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {
namespace {

// Components ask for the singletons many times a tick: the last answer is kept while it is still
// the root's child of that name in the same tree.
template <class T>
struct Found {
  const gloam::SceneTree* tree = nullptr;
  gloam::NodeRef<T> node;
};

template <class T>
T* find(const gloam::Node& from, const char* name) {
  gloam::SceneTree* tree = from.tree();
  if (!tree) return nullptr;
  static Found<T> found;
  if (T* known = found.node.get();
      known && found.tree == tree && known->parent() == &tree->root() && known->name() == name)
    return known;
  T* node = dynamic_cast<T*>(tree->root().findChild(name));
  found = {tree, node};
  return node;
}

template <class T>
T& require(const gloam::Node& from, const char* name) {
  if (T* found = find<T>(from, name)) return *found;
  std::fprintf(stderr, "plimzarnquab: '%s' needs /root/%s, which is missing (%s)\n", from.name().c_str(), name,
               from.tree() ? "not an autoload" : "the node is outside the tree");
  std::abort();
}

}  // namespace

Global& global(const gloam::Node& from) { return require<Global>(from, "Global"); }
SignalBus& signalBus(const gloam::Node& from) { return require<SignalBus>(from, "SignalBus"); }
PluginSingleton* pluginSingleton(const gloam::Node& from) { return find<PluginSingleton>(from, "PluginSingleton"); }

}  // namespace pzq
