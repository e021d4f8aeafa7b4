// Collecting the texts of scene files for the glyph check.
#include <yaml-cpp/yaml.h>

#include "gloam/ui/glyph_check.h"

namespace gloam {
namespace {

// Every byte of a non-ASCII character in UTF-8 is 0x80 or above. The cast matters where char is
// signed, since such bytes would compare as negative.
bool hasNonAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Walks a scene's node tree and appends what it finds to the caller's vector, which must outlive
// it.
class TextCollector {
 public:
  explicit TextCollector(std::vector<SceneText>& out) : out_(out) {}

  void node(const YAML::Node& yaml, const std::string& parentPath) {
    if (!yaml.IsMap()) return;
    // A node without a scalar name still gets a path segment, so its texts can be reported.
    std::string name = yaml["name"] && yaml["name"].IsScalar() ? yaml["name"].Scalar() : "?";
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (yaml["props"]) props(yaml["props"], path);
    // Overrides map a node's name to its properties, so the key extends the path as a child's name
    // would.
    if (const auto& overrides = yaml["overrides"]; overrides && overrides.IsMap())
      for (const auto& entry : overrides) props(entry.second, path + "/" + entry.first.as<std::string>());
    if (const auto& children = yaml["children"]; children && children.IsSequence())
      for (const auto& child : children) node(child, path);
  }

 private:
  void props(const YAML::Node& props, const std::string& path) {
    if (!props.IsMap()) return;
    for (const auto& entry : props) value(entry.second, path, entry.first.as<std::string>());
  }

  // Walks into lists and maps, so texts inside animation keys and dictionaries count too.
  void value(const YAML::Node& yaml, const std::string& path, const std::string& property) {
    if (yaml.IsScalar()) {
      const std::string& text = yaml.Scalar();
      // A property named exactly "text" counts even when it is plain ASCII; others count only with
      // non-ASCII characters.
      if (property == "text" || hasNonAscii(text)) out_.push_back({path, property, text});
    } else if (yaml.IsSequence()) {
      for (const auto& item : yaml) value(item, path, property);
    } else if (yaml.IsMap()) {
      // Nested keys build a dotted name: key "b" inside property "a" is reported as "a.b".
      for (const auto& entry : yaml) value(entry.second, path, property + "." + entry.first.as<std::string>());
    }
  }

  std::vector<SceneText>& out_;
};

}  // namespace

// Returns false with the parser's message in error when the YAML is malformed or a key cannot be
// read as a string. Texts found before the failure stay in out.
bool collectSceneTexts(std::string_view yaml, std::vector<SceneText>& out, std::string& error) {
  try {
    const YAML::Node document = YAML::Load(std::string(yaml));
    if (document["root"]) {
      TextCollector(out).node(document["root"], "");
    } else if (document.IsMap()) {
      // A text table: each key names a text the game sets at run time.
      for (const auto& entry : document)
        if (entry.second.IsScalar()) out.push_back({entry.first.as<std::string>(), "text", entry.second.Scalar()});
    }
    return true;
  } catch (const YAML::Exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace gloam
