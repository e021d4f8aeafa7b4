#pragma once
// The checked, parsed form of a stored scene, from which instances are built. Scene files fill it
// through SceneLibrary; importers of other formats (models) fill it directly.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gloam/core/class_info.h"
#include "gloam/core/variant.h"

namespace gloam {

class Node;
struct SceneData;

struct PropertyValue {
  const PropertyInfo* property;
  Variant value;
};

struct NodeOverride {
  std::string path;  ///< relative to the instance root
  std::vector<PropertyValue> props;
};

/// Work done on each freshly created node before its props are set: how an importer hands over
/// what props cannot carry cheaply (shared meshes, collision shapes, animations). Shared by every
/// instance, so it must not change after the scene is stored.
class NodeSetup {
 public:
  virtual ~NodeSetup() = default;
  /// False with `error` when the node cannot take the data (a component of the wrong kind).
  virtual bool apply(Node& node, std::string& error) const = 0;
};

/// A track added to one animation of an animation player inside an instance (method keys the
/// scene file sets on a model's animations).
struct TrackAddition {
  std::string path;       ///< the player, relative to the instance root
  std::string animation;  ///< the animation's name
  Variant track;          ///< the track, as in the player's `animations` data
};

struct NodeData {
  std::string name;
  const ClassInfo* cls = nullptr;             ///< the class to create (component or type)
  std::shared_ptr<const SceneData> instance;  ///< set for instanced scenes instead of cls
  /// The instanced root with the scene file's components and attached nodes folded in; null when
  /// the instance is built as stored.
  std::shared_ptr<const NodeData> instanceBody;
  std::shared_ptr<const NodeSetup> setup;  ///< applied before `props`; null for scene files
  std::vector<PropertyValue> props;
  std::vector<NodeOverride> overrides;
  std::vector<TrackAddition> tracks;
  std::vector<std::string> groups;
  std::vector<NodeData> children;
};

struct ConnectionData {
  std::string from;
  std::string signal;
  std::string to;
  std::string method;
  Variant::Array binds;  ///< extra arguments appended after the signal's
};

struct SceneData {
  std::string resource;
  NodeData root;
  std::vector<ConnectionData> connections;
};

}  // namespace gloam
