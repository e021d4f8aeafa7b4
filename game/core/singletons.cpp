#include "game/core/singletons.h"

#include <cstdio>
#include <cstdlib>

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/platform/plugin_singleton.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {
namespace {

template <class T>
T* find(const gloam::Node& from, const char* name) {
  if (!from.tree()) return nullptr;
  return dynamic_cast<T*>(from.tree()->root().findChild(name));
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
