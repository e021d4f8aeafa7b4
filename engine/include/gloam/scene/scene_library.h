#pragma once
// SceneLibrary: loads stored scenes (YAML) by resource name, checks them, caches them and makes
// instances. "Scenes/title_screen" is the file <resource root>/Scenes/title_screen.yaml.
//
// A scene file:
//   root:
//     name: TitleScreen          # node name (the instance root keeps it)
//     type: Node3D               # an engine node type
//     component: TitleScreen     # optional game class whose base is `type`
//     props: {visible: true}     # exported fields, checked against the class
//     groups: [menu]
//     children: [ ...nodes... ]
//     # or, instead of type:  instance: Scenes/popup   with optional props, overrides, children,
//     #   components: {Inner/Path: {component: Fridge, props: {...}}}   (a component in place of
//     #   an inner node's class; it must inherit that class) and attach: {Inner/Path: [nodes]}
//     #   (extra children of an inner node). A resource with an importer's extension
//     #   ("Models/house.glb") is instanced the same way.
//   connections:
//     - {from: Timer, signal: timeout, to: ., method: onTimeout}   # paths relative to the root
// Animation data lives in the props of AnimationPlayer nodes.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gloam/scene/node.h"

namespace gloam {

class ClassRegistry;
struct PropertyInfo;
struct SceneData;

struct SceneLoad {
  std::shared_ptr<const SceneData> scene;
  std::string error;  ///< "file: node path: fault" when the load failed
  bool ok() const { return scene != nullptr; }
};

class SceneLibrary {
 public:
  SceneLibrary(const ClassRegistry& classes, std::filesystem::path resourceRoot);
  ~SceneLibrary();

  const std::filesystem::path& resourceRoot() const { return root_; }
  /// The file of a resource name ("Scenes/popup" -> <root>/Scenes/popup.yaml).
  std::filesystem::path fileOf(std::string_view resource) const;

  /// Loads (or returns the cached) scene; a faulty file is refused whole.
  SceneLoad load(std::string_view resource);
  /// Parses and checks scene text without caching it under a resource name (tests, fuzzing).
  SceneLoad parse(std::string_view yamlText, std::string_view fileLabel);

  /// A fresh copy of the stored scene's nodes, or nullptr with `error` set. The forms without
  /// `error` serve callers that check only for nullptr.
  std::unique_ptr<Node> instance(std::string_view resource, std::string& error);
  std::unique_ptr<Node> instance(std::string_view resource);
  std::unique_ptr<Node> instance(const SceneData& scene, std::string& error) const;
  std::unique_ptr<Node> instance(const SceneData& scene) const;

  const ClassRegistry& classes() const { return classes_; }

  /// Reads a resource of another format into checked scene data, or fails with "file: node: fault".
  using Importer = std::function<SceneLoad(const std::filesystem::path& file, const std::string& resource)>;
  /// Resources whose name ends in `extension` (".glb") load through `importer` from
  /// <root>/<resource>; they are cached like scene files. Called once per extension at start-up.
  void addImporter(std::string extension, Importer importer);

  /// A check of a property's data that only this library's engine can make (against what its
  /// services hold, such as the names of its sound buses). It runs after the property's own check
  /// when a scene file loads, for the property's class and every class derived from it.
  using PropertyCheck = std::function<bool(const Variant& value, std::string& error)>;
  void addPropertyCheck(const PropertyInfo& property, PropertyCheck check);

 private:
  SceneLoad loadNested(std::string_view resource, std::vector<std::string>& stack);
  SceneLoad parseText(std::string_view yamlText, const std::string& label, std::vector<std::string>& stack,
                      bool allowInstances);
  const Importer* importerOf(std::string_view resource) const;

  const ClassRegistry& classes_;
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const SceneData>, std::less<>> cache_;
  std::map<std::string, Importer, std::less<>> importers_;
  std::map<const PropertyInfo*, PropertyCheck> propertyChecks_;
};

}  // namespace gloam
