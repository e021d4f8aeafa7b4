/*
 * Turns YAML scene text into checked SceneData, and SceneData into live node trees. A load goes
 * through loadNested, which answers from the cache, calls an importer, or has parseText run a
 * SceneReader over the file; the reader comes back to loadNested for each instanced scene, sharing
 * one stack of the files being read. A scene read from text must also survive one trial build
 * before it is returned, and loadNested caches successes only. Cached data is shared by the
 * instances made from it, so anything an instance adds goes into a copy.
 */
#include "gloam/scene/scene_library.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <functional>

#include "gloam/core/class_registry.h"
#include "gloam/core/files.h"
#include "gloam/core/text_form.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/scene_data.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/signal.h"
#include "yaml_values.h"

namespace gloam {
namespace {

/// A fault found while reading a scene; carries the node path where it was found.
struct SceneFault {
  // Empty when the fault concerns the file as a whole; describe() then leaves the path out.
  std::string nodePath;
  std::string message;
};

// Reads one document into a SceneData, checking names, classes, property values and connections as
// it goes, and throws SceneFault at the first fault. It keeps references to the registry, the
// checks and the stack, so it must not outlive them; parseText uses it as a temporary for a single
// readScene call.
class SceneReader {
 public:
  using SubLoader = std::function<SceneLoad(const std::string&)>;

  using PropertyChecks = std::map<const PropertyInfo*, SceneLibrary::PropertyCheck>;

  SceneReader(SubLoader loadSub, const ClassRegistry& classes, const PropertyChecks& checks,
              const std::vector<std::string>& stack, bool allowInstances)
      : loadSub_(std::move(loadSub)),
        classes_(classes),
        checks_(checks),
        stack_(stack),
        allowInstances_(allowInstances) {}

  void readScene(const YAML::Node& doc, SceneData& scene) {
    if (doc.IsNull()) throw SceneFault{"", "the file is empty: missing 'root' node"};
    if (!doc.IsMap()) throw SceneFault{"", "a scene file is a map with 'root' and optional 'connections'"};
    for (const auto& entry : doc) {
      std::string key = entry.first.as<std::string>();
      if (key != "root" && key != "connections")
        throw SceneFault{"", "unknown key '" + key + "' (expected root, connections)"};
    }
    if (!doc["root"]) throw SceneFault{"", "missing 'root' node"};
    // The root is read before the connections, because checkConnection looks up both ends in the
    // finished node data.
    readNode(doc["root"], scene.root, "");
    if (const YAML::Node connections = doc["connections"]) readConnections(connections, scene);
  }

 private:
  // Fills one node and recurses into its children. The name is read first so that faults found
  // later can carry the node's path, such as "World/Tree/Leaf".
  void readNode(const YAML::Node& yaml, NodeData& node, const std::string& parentPath) {
    if (!yaml.IsMap()) throw SceneFault{parentPath, "a node must be a map"};
    node.name = scalar(yaml, "name", parentPath);
    std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    for (const auto& entry : yaml) {
      static const char* known[] = {"name",     "type",      "component",  "props",  "groups", "children",
                                    "instance", "overrides", "components", "attach", "tracks"};
      std::string key = entry.first.as<std::string>();
      // An unlisted key is a fault rather than being ignored, so a misspelt "childern" cannot
      // silently drop a subtree. A new key must be added to this list as well as to the code that
      // reads it.
      if (std::find(std::begin(known), std::end(known), key) == std::end(known))
        throw SceneFault{path, "unknown key '" + key + "'"};
    }
    if (yaml["instance"]) {
      readInstance(yaml, node, path);
    } else {
      node.cls = resolveClass(yaml, path);
      // These keys reach into an instanced scene, so on a plain node they have nothing to act on.
      for (const char* key : {"overrides", "components", "attach", "tracks"})
        if (yaml[key]) throw SceneFault{path, std::string("'") + key + "' needs an 'instance'"};
      readProps(yaml["props"], *node.cls, node.props, path);
    }
    // Tested only after the branch above, because an instance without a name takes the name of the
    // instanced root in readInstance.
    if (node.name.empty()) throw SceneFault{path, "a node needs a 'name'"};
    if (const YAML::Node groups = yaml["groups"]) {
      if (!groups.IsSequence()) throw SceneFault{path, "'groups' must be a list of names"};
      for (const auto& g : groups) node.groups.push_back(g.as<std::string>());
    }
    if (const YAML::Node children = yaml["children"]) {
      if (!children.IsSequence()) throw SceneFault{path, "'children' must be a list of nodes"};
      for (const auto& c : children) {
        // The child is added first and filled in place. The reference stays valid because the
        // recursive call grows the child's own list, not this one.
        node.children.emplace_back();
        readNode(c, node.children.back(), path);
      }
    }
  }

  // Gives the class to create: the component if one is named, otherwise the type. The type must be
  // an engine type derived from Node, and the component a class that is not an engine type and
  // inherits that type.
  const ClassInfo* resolveClass(const YAML::Node& yaml, const std::string& path) {
    std::string typeName = scalar(yaml, "type", path);
    if (typeName.empty()) throw SceneFault{path, "a node needs a 'type' or an 'instance'"};
    const ClassInfo* type = classes_.find(typeName);
    if (!type || !type->isEngineType()) throw SceneFault{path, "unknown node type '" + typeName + "'"};
    if (!type->inherits(Node::staticClassInfo())) throw SceneFault{path, "'" + typeName + "' is not a node type"};
    std::string componentName = scalar(yaml, "component", path);
    if (componentName.empty()) {
      // Asked only when there is no component, so a type that cannot be created itself can still
      // serve as the base of a component that can.
      if (!type->canCreate()) throw SceneFault{path, "node type '" + typeName + "' cannot be created"};
      return type;
    }
    const ClassInfo* component = classes_.find(componentName);
    if (!component || component->isEngineType()) throw SceneFault{path, "unknown component '" + componentName + "'"};
    if (!component->inherits(*type))
      throw SceneFault{path, "component '" + componentName + "' is not a '" + typeName + "'"};
    if (!component->canCreate()) throw SceneFault{path, "component '" + componentName + "' cannot be created"};
    return component;
  }

  // Loads the instanced scene and checks what this node changes in it. The order matters:
  // components and attached nodes are folded in first, so that overrides and tracks are looked up
  // in the merged copy and can name an attached node or a property of a swapped-in component.
  void readInstance(const YAML::Node& yaml, NodeData& node, const std::string& path) {
    if (yaml["type"] || yaml["component"]) throw SceneFault{path, "an instance takes no 'type' or 'component'"};
    if (!allowInstances_) throw SceneFault{path, "instances cannot be checked here"};
    std::string resource = scalar(yaml, "instance", path);
    // The stack names the files now being read, outermost first. If a instances b and b instances
    // a, the stack is [a, b] when b's entry is read, and a is found in it. This has to come before
    // loadSub_, since neither scene is cached yet and the loads would recurse without end.
    for (const auto& s : stack_)
      if (s == resource) throw SceneFault{path, "instance cycle through '" + resource + "'"};
    SceneLoad sub = loadSub_(resource);
    if (!sub.ok()) throw SceneFault{path, "instance '" + resource + "' failed: " + sub.error};
    node.instance = sub.scene;
    if (node.name.empty()) node.name = sub.scene->root.name;
    readInstanceBody(yaml, node, path);
    const NodeData& subRoot = node.instanceBody ? *node.instanceBody : sub.scene->root;
    // The class of the scene's original root is right even with a merged copy, because innerNode
    // refuses the root and so its class cannot be swapped.
    readProps(yaml["props"], rootClass(*sub.scene), node.props, path);
    if (const YAML::Node overrides = yaml["overrides"]) {
      if (!overrides.IsMap()) throw SceneFault{path, "'overrides' maps node paths to props"};
      for (const auto& entry : overrides) {
        NodeOverride o;
        o.path = entry.first.as<std::string>();
        // Finding the target now gives the class that its properties are checked against. The path
        // may be "." for the instanced root itself.
        const NodeData* target = findData(subRoot, o.path);
        if (!target) throw SceneFault{path, "override of missing node '" + o.path + "'"};
        readProps(entry.second, classOf(*target), o.props, path + "/" + o.path);
        node.overrides.push_back(std::move(o));
      }
    }
    if (const YAML::Node tracks = yaml["tracks"]) readTracks(tracks, subRoot, node, path);
  }

  /// Folds `components` and `attach` into a copy of the instanced root.
  void readInstanceBody(const YAML::Node& yaml, NodeData& node, const std::string& path) {
    const YAML::Node components = yaml["components"];
    const YAML::Node attach = yaml["attach"];
    if (!components && !attach) return;
    // Copies the whole child tree, but scenes instanced inside it are held by shared pointer and
    // stay shared, which is why innerNode must not walk into them.
    auto body = std::make_shared<NodeData>(node.instance->root);
    if (components) {
      if (!components.IsMap()) throw SceneFault{path, "'components' maps node paths to {component, props}"};
      // Components go before attachments, so a key here can name only nodes the scene had already;
      // an attached node gives its component in its own entry.
      for (const auto& entry : components)
        readComponent(entry.second, innerNode(*body, entry.first, path), path + "/" + entry.first.as<std::string>());
    }
    if (attach) {
      if (!attach.IsMap()) throw SceneFault{path, "'attach' maps node paths to lists of nodes"};
      for (const auto& entry : attach)
        readAttached(entry.second, innerNode(*body, entry.first, path), path + "/" + entry.first.as<std::string>());
    }
    node.instanceBody = std::move(body);
  }

  /// A node of the copied body by path. The walk stays in the copy: nodes of a scene instanced
  /// inside it belong to that scene's cached data, which every instance shares.
  NodeData& innerNode(NodeData& body, const YAML::Node& key, const std::string& path) {
    const std::string inner = key.as<std::string>();
    NodeData* at = &body;
    const NodePath parsed(inner);
    for (const auto& name : parsed.names()) {
      if (at->instance) throw SceneFault{path, "'" + inner + "' lies inside another instanced scene"};
      auto next =
          std::find_if(at->children.begin(), at->children.end(), [&](const NodeData& c) { return c.name == name; });
      if (next == at->children.end()) throw SceneFault{path, "no node '" + inner + "' inside the instance"};
      at = &*next;
    }
    // A path without names, such as ".", ends at the root. It is refused because the root's props
    // and children are set by the instancing node's own keys.
    if (at == &body) throw SceneFault{path, "no node '" + inner + "' inside the instance"};
    return *at;
  }

  void readComponent(const YAML::Node& yaml, NodeData& target, const std::string& at) {
    if (!yaml.IsMap()) throw SceneFault{at, "a component entry is {component: Name, props: {...}}"};
    for (const auto& entry : yaml) {
      std::string key = entry.first.as<std::string>();
      if (key != "component" && key != "props") throw SceneFault{at, "unknown key '" + key + "'"};
    }
    // This must stay ahead of the inherits test below: a node that instances a scene has no cls of
    // its own to dereference.
    if (target.instance) throw SceneFault{at, "an instanced scene keeps its own class"};
    std::string name = scalar(yaml, "component", at);
    const ClassInfo* component = classes_.find(name);
    if (!component || component->isEngineType()) throw SceneFault{at, "unknown component '" + name + "'"};
    // Deriving from the class the node has now keeps the stored props usable, since their
    // PropertyInfo belongs to that class or its bases.
    if (!component->inherits(*target.cls))
      throw SceneFault{at, "component '" + name + "' is not a '" + target.cls->name() + "'"};
    if (!component->canCreate()) throw SceneFault{at, "component '" + name + "' cannot be created"};
    target.cls = component;
    // Appended behind the stored props. applyProps sets them in order, so with a stored speed of 2
    // and a new speed of 5 the node ends at 5.
    readProps(yaml["props"], *component, target.props, at);
  }

  void readAttached(const YAML::Node& list, NodeData& target, const std::string& at) {
    if (!list.IsSequence()) throw SceneFault{at, "'attach' takes a list of nodes"};
    for (const auto& c : list) {
      NodeData child;
      readNode(c, child, at);
      // Nodes are found by name and the first match wins, so a second child with the same name
      // could not be reached by path.
      for (const auto& sibling : target.children)
        if (sibling.name == child.name) throw SceneFault{at, "attached node '" + child.name + "' is already there"};
      target.children.push_back(std::move(child));
    }
  }

  /// tracks: {Player/Path: [{animation: name, method: Node, keys: [...]}, ...]}
  void readTracks(const YAML::Node& tracks, const NodeData& subRoot, NodeData& node, const std::string& path) {
    if (!tracks.IsMap()) throw SceneFault{path, "'tracks' maps animation players to lists of tracks"};
    for (const auto& entry : tracks) {
      const std::string player = entry.first.as<std::string>();
      const std::string at = path + "/" + player;
      const NodeData* target = findData(subRoot, player);
      if (!target) throw SceneFault{path, "no node '" + player + "' inside the instance"};
      // addTrack reads and writes this property on the built node without testing that it exists,
      // so the class has to be checked for it here.
      if (!classOf(*target).findProperty("animations")) throw SceneFault{at, "the node holds no animations"};
      if (!entry.second.IsSequence()) throw SceneFault{at, "'tracks' takes a list of tracks"};
      for (const auto& t : entry.second) {
        if (!t.IsMap() || !t["animation"]) throw SceneFault{at, "a track names its 'animation'"};
        // A YAML::Node is a handle to shared data: removing "animation" from t itself would change
        // the document being read.
        YAML::Node track = YAML::Clone(t);
        const std::string animation = scalar(track, "animation", at);
        track.remove("animation");
        std::string error;
        auto value = yamlToVariant(track, Variant::Type::Nil, error);
        if (!value) throw SceneFault{at, "track of '" + animation + "': " + error};
        // Whether the player has an animation of this name is not known here; addTrack finds out
        // at build time, which for a scene read from text is still within the load, in the trial
        // build.
        node.tracks.push_back({player, animation, std::move(*value)});
      }
    }
  }

  // Converts each value to the declared type of its property and stores it with a pointer to the
  // PropertyInfo, so building needs no lookup by name. Having no props at all is no fault.
  void readProps(const YAML::Node& props, const ClassInfo& cls, std::vector<PropertyValue>& out,
                 const std::string& path) {
    if (!props) return;
    if (!props.IsMap()) throw SceneFault{path, "'props' must be a map of field names to values"};
    for (const auto& entry : props) {
      std::string key = entry.first.as<std::string>();
      const PropertyInfo* info = cls.findProperty(key);
      if (!info) throw SceneFault{path, "'" + cls.name() + "' has no property '" + key + "'"};
      std::string error;
      auto value = yamlToVariant(entry.second, info->type, error);
      // The tests run in this order: the conversion, the property's own check, then the check
      // registered with the library. The value is dereferenced only after the conversion
      // succeeded, and the step that fails supplies the error text.
      if (!value || (info->check && !info->check(*value, error)) || !engineCheck(*info, *value, error))
        throw SceneFault{path, "property '" + key + "': " + error};
      out.push_back({info, std::move(*value)});
    }
  }

  void readConnections(const YAML::Node& list, SceneData& scene) {
    if (!list.IsSequence()) throw SceneFault{"", "'connections' must be a list"};
    for (const auto& c : list) {
      ConnectionData data;
      data.from = scalar(c, "from", "connections");
      data.signal = scalar(c, "signal", "connections");
      data.to = scalar(c, "to", "connections");
      data.method = scalar(c, "method", "connections");
      if (const YAML::Node binds = c["binds"]) {
        std::string error;
        auto value = yamlToVariant(binds, Variant::Type::List, error);
        if (!value) throw SceneFault{"connections", "binds: " + error};
        data.binds = value->asArray();
      }
      checkConnection(scene.root, data);
      scene.connections.push_back(std::move(data));
    }
  }

  // Proves at load time that both nodes, the signal and the method exist and that the argument
  // counts agree. Argument types are left to callMethod when the signal is emitted.
  void checkConnection(const NodeData& root, const ConnectionData& c) {
    std::string where = "connection " + c.from + "." + c.signal + " -> " + c.to + "." + c.method;
    const NodeData* from = findData(root, c.from);
    const NodeData* to = findData(root, c.to);
    if (!from) throw SceneFault{c.from, where + ": no node '" + c.from + "'"};
    if (!to) throw SceneFault{c.to, where + ": no node '" + c.to + "'"};
    const SignalInfo* signal = classOf(*from).findSignal(c.signal);
    if (!signal) throw SceneFault{c.from, where + ": no signal '" + c.signal + "'"};
    const MethodInfo* method = classOf(*to).findMethod(c.method);
    if (!method) throw SceneFault{c.to, where + ": no method '" + c.method + "'"};
    // A signal with 1 argument and binds [5, "x"] gives 3, so the method must take exactly 3.
    int given = signal->argumentCount + static_cast<int>(c.binds.size());
    if (method->argumentCount != given)
      throw SceneFault{c.to, where + ": the method takes " + std::to_string(method->argumentCount) +
                                 " arguments, the signal gives " + std::to_string(given)};
  }

  static const ClassInfo& rootClass(const SceneData& scene) { return classOf(scene.root); }

  // Follows instances down to a root that has a class of its own. The recursion ends because
  // readInstance refuses cycles.
  static const ClassInfo& classOf(const NodeData& node) {
    return node.instance ? rootClass(*node.instance) : *node.cls;
  }

  /// Finds a node of the description by a path relative to `root` ("." is the root itself).
  static const NodeData* findData(const NodeData& root, std::string_view path) {
    const NodeData* at = &root;
    NodePath parsed(path);
    for (const auto& name : parsed.names()) {
      const NodeData* next = nullptr;
      // A node that instances a scene has two sets of children: those of the instanced root, taken
      // from the merged copy if there is one, and those listed on the node itself. The node's own
      // list is searched first. For a plain node both are the same list.
      const auto& children = at->instanceBody ? at->instanceBody->children
                             : at->instance   ? at->instance->root.children
                                              : at->children;
      for (const auto* list : {&at->children, &children})
        for (const auto& c : *list)
          if (!next && c.name == name) next = &c;
      if (!next) return nullptr;
      at = next;
    }
    return at;
  }

  // A missing key gives an empty string, leaving it to the caller to decide whether the key was
  // needed. A key that is present but holds a list, a map or nothing is a fault.
  static std::string scalar(const YAML::Node& map, const char* key, const std::string& path) {
    const YAML::Node v = map[key];
    if (!v) return "";
    if (!v.IsScalar()) throw SceneFault{path, std::string("'") + key + "' must be a single value"};
    return v.as<std::string>();
  }

  bool engineCheck(const PropertyInfo& property, const Variant& value, std::string& error) const {
    // Looked up by the address of the PropertyInfo; a property without a registered check passes.
    const auto found = checks_.find(&property);
    return found == checks_.end() || found->second(value, error);
  }

  SubLoader loadSub_;
  const ClassRegistry& classes_;
  const PropertyChecks& checks_;
  const std::vector<std::string>& stack_;
  bool allowInstances_;
};

std::string describe(const std::string& file, const SceneFault& fault) {
  return file + ": " + (fault.nodePath.empty() ? "" : fault.nodePath + ": ") + fault.message;
}

}  // namespace

SceneLibrary::SceneLibrary(const ClassRegistry& classes, std::filesystem::path resourceRoot)
    : classes_(classes), root_(std::move(resourceRoot)) {}

SceneLibrary::~SceneLibrary() = default;

// A resource whose extension has an importer is used as it stands; otherwise ".yaml" is appended.
// With an importer for ".obj", "props/tree.obj" is kept, while "props/tree" becomes
// "props/tree.yaml" under the root.
std::filesystem::path SceneLibrary::fileOf(std::string_view resource) const {
  if (importerOf(resource)) return root_ / std::string(resource);
  return root_ / (std::string(resource) + ".yaml");
}

void SceneLibrary::addImporter(std::string extension, Importer importer) {
  // The key includes the dot, as in ".obj", because importerOf compares it with what
  // std::filesystem::path::extension() returns. Adding the same extension again replaces the
  // importer.
  importers_[std::move(extension)] = std::move(importer);
}

void SceneLibrary::addPropertyCheck(const PropertyInfo& property, PropertyCheck check) {
  // The address is the key, so this must be the very object that findProperty returns for the
  // class. The check runs while YAML is read, not when a property is set on a node.
  propertyChecks_[&property] = std::move(check);
}

const SceneLibrary::Importer* SceneLibrary::importerOf(std::string_view resource) const {
  const std::string extension = std::filesystem::path(std::string(resource)).extension().string();
  auto it = importers_.find(extension);
  return it == importers_.end() || extension.empty() ? nullptr : &it->second;
}

SceneLoad SceneLibrary::load(std::string_view resource) {
  std::vector<std::string> stack;
  return loadNested(resource, stack);
}

SceneLoad SceneLibrary::loadNested(std::string_view resource, std::vector<std::string>& stack) {
  // Only successful loads are stored, so a scene that failed is read again next time. Names are
  // tested after this lookup, which is enough because a refused name never enters the cache.
  if (auto it = cache_.find(resource); it != cache_.end()) return {it->second, ""};
  const Importer* importer = importerOf(resource);
  std::string label = std::string(resource) + (importer ? "" : ".yaml");
  // Resource names stay inside the resource root.
  if (resource.empty() || resource.front() == '/' || std::string_view(resource).find("..") != std::string_view::npos)
    return {nullptr, label + ": not a resource name"};
  // Imported scenes do not pass through parseText, so they get no trial build here; a value
  // refused by a setter shows up when they are instanced.
  if (importer) {
    SceneLoad imported = (*importer)(fileOf(resource), std::string(resource));
    if (imported.ok()) cache_.emplace(std::string(resource), imported.scene);
    return imported;
  }
  auto text = files::readText(fileOf(resource));
  if (!text) return {nullptr, label + ": cannot read the file"};
  // On the stack only while its file is parsed, so the same scene may be instanced twice side by
  // side. parseText turns the reader's exceptions into a result, so the pop is reached for a
  // faulty file too.
  stack.emplace_back(resource);
  SceneLoad result = parseText(*text, label, stack, true);
  stack.pop_back();
  if (result.ok()) cache_.emplace(std::string(resource), result.scene);
  return result;
}

// The text itself is not cached, though scenes that it instances are.
SceneLoad SceneLibrary::parse(std::string_view yamlText, std::string_view fileLabel) {
  std::vector<std::string> stack;
  return parseText(yamlText, std::string(fileLabel), stack, true);
}

SceneLoad SceneLibrary::parseText(std::string_view yamlText, const std::string& label, std::vector<std::string>& stack,
                                  bool allowInstances) {
  auto scene = std::make_shared<SceneData>();
  try {
    YAML::Node doc = YAML::Load(std::string(yamlText));
    // Holds the stack by reference, so nested loads push onto the same one and cycles are seen
    // across files.
    auto loadSub = [this, &stack](const std::string& resource) { return loadNested(resource, stack); };
    SceneReader(loadSub, classes_, propertyChecks_, stack, allowInstances).readScene(doc, *scene);
  } catch (const SceneFault& fault) {
    return {nullptr, describe(label, fault)};
  } catch (const YAML::Exception& e) {
    // This handler must precede the std::exception one, which would also catch YAML exceptions and
    // lose the position. The mark counts lines from 0, hence the + 1.
    return {nullptr, label + ": line " + std::to_string(e.mark.line + 1) + ": " + e.msg};
  } catch (const std::exception& e) {
    return {nullptr, label + ": " + e.what()};
  }
  // Setters may refuse values that only they can judge (a mesh, an enumeration): build one copy
  // now, so such a fault fails the load with its node path instead of a later instance.
  scene->resource = label.substr(0, label.size() - (label.ends_with(".yaml") ? 5 : 0));
  std::string error;
  // The built nodes are discarded at once. The message needs no label in front, because instance()
  // already starts it with the scene's resource name, set just above for that purpose.
  if (!instance(*scene, error)) return {nullptr, error};
  return {scene, ""};
}

std::unique_ptr<Node> SceneLibrary::instance(std::string_view resource, std::string& error) {
  SceneLoad loaded = load(resource);
  if (!loaded.ok()) {
    error = loaded.error;
    return nullptr;
  }
  return instance(*loaded.scene, error);
}

std::unique_ptr<Node> SceneLibrary::instance(std::string_view resource) {
  std::string unused;
  return instance(resource, unused);
}

namespace {

/// Appends a track to one animation of the player's `animations` data.
bool addTrack(Node& player, const TrackAddition& t, const std::string& path, std::string& error) {
  const PropertyInfo* property = player.classInfo().findProperty("animations");
  // Works on a copy and hands the whole list back through set(), so the player's setter can judge
  // the result.
  Variant::Array animations = property->get(player).asArray();
  for (Variant& a : animations) {
    Variant::Dictionary entries = a.asDictionary();
    auto name = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.key == "name"; });
    if (name == entries.end() || name->value.type() != Variant::Type::String || name->value.asString() != t.animation)
      continue;
    auto tracks = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.key == "tracks"; });
    // An animation without tracks gets an empty list first; insert returns the new entry, so the
    // code below treats both cases alike.
    if (tracks == entries.end()) tracks = entries.insert(entries.end(), {"tracks", Variant(Variant::Array{})});
    Variant::Array list = tracks->value.asArray();
    list.push_back(t.track);
    // The nested copies are written back from the inside out: list into tracks, entries into the
    // animation, and then all animations into the player.
    tracks->value = Variant(std::move(list));
    a = Variant(std::move(entries));
    // Both outcomes leave the function here, since animations has been moved from and the loop
    // cannot go on.
    if (property->set(player, Variant(std::move(animations)))) return true;
    error = path + ": the player refused the track added to '" + t.animation + "'";
    return false;
  }
  error = path + ": no animation '" + t.animation + "'";
  return false;
}

// Stops at the first refused value and leaves the earlier ones set; build() then drops the whole
// node.
bool applyProps(Node& node, const std::vector<PropertyValue>& props, const std::string& path, std::string& error) {
  for (const auto& p : props) {
    if (!p.property->set(node, p.value)) {
      error = path + ": property '" + p.property->name + "' refused the value " + text_form::write(p.value);
      return false;
    }
  }
  return true;
}

// Declared ahead because build() and buildInstance() call each other for nested instances.
std::unique_ptr<Node> buildInstance(const SceneLibrary& library, const SceneData& scene, const NodeData& rootData,
                                    std::string& error);

// Builds one node with its subtree, or returns null with the error set. Later steps win over
// earlier ones: what the instanced scene stored, then overrides and tracks, then this node's own
// props.
std::unique_ptr<Node> build(const SceneLibrary& library, const NodeData& data, const std::string& parentPath,
                            std::string& error) {
  const std::string path = parentPath.empty() ? data.name : parentPath + "/" + data.name;
  std::unique_ptr<Node> node;
  if (data.instance) {
    std::string inner;
    // The inner message is kept apart so the outer path can go in front, as in "World/Tree:
    // instance of Tree/Leaf: property ...".
    node = buildInstance(library, *data.instance, data.instanceBody ? *data.instanceBody : data.instance->root, inner);
    if (!node) {
      error = path + ": instance of " + inner;
      return nullptr;
    }
    node->setName(data.name);
    // Applied before this node's own children are added, so these paths reach only nodes that came
    // with the instance.
    for (const auto& o : data.overrides) {
      Node* target = node->getNode(o.path);
      if (!target || !applyProps(*target, o.props, path + "/" + o.path, error)) {
        // applyProps reports its own fault, so an empty error means that the node was not found.
        if (error.empty()) error = "override of missing node '" + o.path + "'";
        return nullptr;
      }
    }
    // Tracks follow the overrides, since an override of "animations" would otherwise replace the
    // list and lose them.
    for (const auto& t : data.tracks) {
      Node* player = node->getNode(t.path);
      if (!player || !addTrack(*player, t, path + "/" + t.path, error)) {
        if (error.empty()) error = "tracks of missing node '" + t.path + "'";
        return nullptr;
      }
    }
  } else {
    std::unique_ptr<Object> object = data.cls->create();
    // Until release() below both pointers hold the object. If the cast fails, node is null and
    // object still owns and destroys it.
    node.reset(dynamic_cast<Node*>(object.get()));
    if (!node) {
      error = path + ": '" + data.cls->name() + "' is not a node";
      return nullptr;
    }
    object.release();
    node->setName(data.name);
    // Runs before the stored props, so a prop that sets the same thing has the last word.
    if (data.setup && !data.setup->apply(*node, error)) {
      error = path + ": " + error;
      return nullptr;
    }
  }
  if (!applyProps(*node, data.props, path, error)) return nullptr;
  for (const auto& g : data.groups) node->addToGroup(g);
  for (const auto& c : data.children) {
    auto child = build(library, c, path, error);
    if (!child) return nullptr;
    node->addChild(std::move(child));
  }
  return node;
}

// Components judge the nodes around them once the whole stored scene is built.
bool checkNodes(const Node& node, const std::string& path, std::string& error) {
  std::string fault;
  // The parent is judged before its children, and the first fault ends the walk.
  if (!node.checkStoredScene(fault)) {
    error = path + ": " + fault;
    return false;
  }
  for (const auto& child : node.children())
    if (!checkNodes(*child, path + "/" + child->name(), error)) return false;
  return true;
}

bool connect(Node& root, const ConnectionData& c, std::string& error);

// The nodes of a stored scene built from `rootData` (its root, or the root with the instance's
// components and attached nodes folded in), with the scene's connections made.
std::unique_ptr<Node> buildInstance(const SceneLibrary& library, const SceneData& scene, const NodeData& rootData,
                                    std::string& error) {
  std::unique_ptr<Node> root = build(library, rootData, "", error);
  if (!root) return nullptr;
  root->setSceneFile(scene.resource);
  // Connections wait until the whole tree is built, because either end may be any node in it,
  // including one inside a nested instance.
  for (const auto& c : scene.connections)
    if (!connect(*root, c, error)) return nullptr;
  return root;
}

bool connect(Node& root, const ConnectionData& c, std::string& error) {
  // Looks the names up again, this time among live nodes; the earlier check saw only the stored
  // description.
  Node* from = root.getNode(c.from);
  Node* to = root.getNode(c.to);
  const SignalInfo* signal = from ? from->classInfo().findSignal(c.signal) : nullptr;
  if (!from || !to || !signal) {
    error = "connection " + c.from + "." + c.signal + " lost its nodes";
    return false;
  }
  NodeRef<Node> target(to);
  // The method name and binds are copied into the callback, so it does not depend on the SceneData
  // staying alive. The target is fetched through NodeRef at each emission, and nothing is called
  // when that gives null.
  signal->get(*from).connectVariant(to, [target, method = c.method, binds = c.binds](std::span<const Variant> args) {
    Node* node = target.get();
    if (!node) return;
    std::vector<Variant> all(args.begin(), args.end());
    // Binds follow the signal's arguments: an emission of 1 with binds [5, "x"] calls the method
    // with 1, 5, "x".
    all.insert(all.end(), binds.begin(), binds.end());
    Variant result;
    // The console is reached through the tree, so a refused call on a node outside a tree is not
    // reported.
    if (!callMethod(*node, method, all, result) && node->tree())
      node->tree()->console().line("connection to " + node->path() + "." + method + " refused its arguments");
  });
  return true;
}

}  // namespace

// Builds a tree from data already loaded and leaves error untouched on success.
std::unique_ptr<Node> SceneLibrary::instance(const SceneData& scene, std::string& error) const {
  std::string message;
  std::unique_ptr<Node> root = buildInstance(*this, scene, scene.root, message);
  // Run once on the complete outer tree, not in buildInstance, so a node inside a nested instance
  // is judged with its final surroundings. Resetting root makes the next line report the fault.
  if (root && !checkNodes(*root, root->name(), message)) root.reset();
  // Adds ".yaml" under the same condition as the label in loadNested, so load and build faults
  // name the file alike.
  if (!root) error = scene.resource + (importerOf(scene.resource) ? ": " : ".yaml: ") + message;
  return root;
}

std::unique_ptr<Node> SceneLibrary::instance(const SceneData& scene) const {
  std::string unused;
  return instance(scene, unused);
}

}  // namespace gloam
