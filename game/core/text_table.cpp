/*
 * Loads a flat YAML map of texts and looks them up by key. A load succeeds only if every value is
 * a scalar and each wanted key is present.
 */
#include "game/core/text_table.h"

#include <yaml-cpp/yaml.h>

#include "gloam/core/files.h"

namespace pzq {

bool TextTable::load(const std::filesystem::path& file, std::span<const std::string_view> wanted, std::string& error) {
  // The old texts go first, so a failed load does not bring them back and may leave part of the
  // new ones.
  texts_.clear();
  const std::optional<std::string> yaml = gloam::files::readText(file);
  // The comma expression sets the error and then returns false.
  if (!yaml) return error = file.string() + ": cannot read the file", false;
  try {
    const YAML::Node document = YAML::Load(*yaml);
    if (!document.IsMap()) return error = file.string() + ": not a map of texts", false;
    for (const auto& entry : document) {
      if (!entry.second.IsScalar()) return error = file.string() + ": " + entry.first.Scalar() + ": not a text", false;
      texts_[entry.first.Scalar()] = entry.second.Scalar();
    }
  } catch (const YAML::Exception& e) {
    return error = file.string() + ": " + e.what(), false;
  }
  for (std::string_view key : wanted)
    if (texts_.find(key) == texts_.end())
      return error = file.string() + ": no text for '" + std::string(key) + "'", false;
  return true;
}

std::string TextTable::text(std::string_view key) const {
  const auto found = texts_.find(key);
  // An unknown key comes back as its own text, so a lookup does not fail.
  return found == texts_.end() ? std::string(key) : found->second;
}

}  // namespace pzq
