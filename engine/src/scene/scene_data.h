#pragma once
// The checked, parsed form of a stored scene, from which instances are built.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gloam/core/class_info.h"
#include "gloam/core/variant.h"

namespace gloam {

struct SceneData;

struct PropertyValue {
  const PropertyInfo* property;
  Variant value;
};

struct NodeOverride {
  std::string path;  ///< relative to the instance root
  std::vector<PropertyValue> props;
};

struct NodeData {
  std::string name;
  const ClassInfo* cls = nullptr;               ///< the class to create (component or type)
  std::shared_ptr<const SceneData> instance;    ///< set for instanced scenes instead of cls
  std::vector<PropertyValue> props;
  std::vector<NodeOverride> overrides;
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
