#pragma once
// The three singletons live under the root for the whole run (/root/Global, /root/SignalBus,
// /root/PluginSingleton); components reach them through any node inside the tree.
#include "gloam/scene/node.h"

namespace pzq {

class Global;
class SignalBus;
class PluginSingleton;

/// The singletons, found from a node inside the tree. A missing Global or SignalBus is a
/// start-up fault: it is reported and the program stops.
Global& global(const gloam::Node& from);
SignalBus& signalBus(const gloam::Node& from);
/// The ad bridge, or nullptr when the run has none (unit tests of other components).
PluginSingleton* pluginSingleton(const gloam::Node& from);

}  // namespace pzq
