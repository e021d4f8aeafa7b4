/*
 * Finds the font file to load. readFontChoice takes a family and an optional package from
 * texts/font.yaml, and locateFont asks fontconfig for the file and face index of a family and
 * style. Failures return nullopt with a message in `error`. Lookups and releaseFontConfig share
 * one lock.
 */
#include "gloam/ui/font_locator.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <yaml-cpp/yaml.h>

#include <memory>
#include <mutex>

#include "gloam/core/files.h"

namespace gloam {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The view may lack a terminating zero, so the text is copied to `storage`, which must outlive the
// returned pointer's use.
const FcChar8* fcText(std::string_view text, std::string& storage) {
  storage.assign(text);
  return reinterpret_cast<const FcChar8*>(storage.c_str());
}

// A font can list several family names, so each is tried, ignoring case. Comparing lengths first
// keeps "Noto Sans" from matching "Noto Sans Mono".
bool hasFamily(FcPattern* pattern, std::string_view family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    std::string name(reinterpret_cast<const char*>(value));
    if (name.size() == family.size() && strncasecmp(name.c_str(), family.data(), family.size()) == 0) return true;
  }
  return false;
}

std::string firstFamily(FcPattern* pattern) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &value) != FcResultMatch) return "nothing";
  return reinterpret_cast<const char*>(value);
}

// fontconfig's start and its end (FcFini) must not meet a lookup on another thread.
std::mutex fontConfigLock;

}  // namespace

std::optional<FontFile> locateFont(std::string_view family, std::string_view style, std::string& error) {
  const std::lock_guard lock(fontConfigLock);
  // Returns at once when fontconfig is already running, and starts it again after
  // releaseFontConfig.
  if (!FcInit()) {
    error = "fontconfig could not start, so the font \"" + std::string(family) + "\" cannot be found";
    return std::nullopt;
  }
  std::string familyText, styleText;
  Pattern query(FcPatternCreate());
  FcPatternAddString(query.get(), FC_FAMILY, fcText(family, familyText));
  FcPatternAddString(query.get(), FC_STYLE, fcText(style, styleText));
  // The configured rules and then the defaults must be applied before FcFontMatch.
  FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
  FcDefaultSubstitute(query.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, query.get(), &result));
  // fontconfig answers with the closest font it has, so a match alone proves nothing and the
  // family is compared. The style is not: another style of the same family is accepted.
  if (!match || result != FcResultMatch || !hasFamily(match.get(), family)) {
    error = "the font \"" + std::string(family) + "\" (" + std::string(style) +
            ") is not installed; fontconfig offers " +
            (match ? "\"" + firstFamily(match.get()) + "\"" : std::string("nothing")) + " instead";
    return std::nullopt;
  }
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    error = "fontconfig names no file for the font \"" + std::string(family) + "\"";
    return std::nullopt;
  }
  // Picks the face within a collection file; the index stays 0 if the pattern has none.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  return FontFile{reinterpret_cast<const char*>(file), index, firstFamily(match.get())};
}

void releaseFontConfig() {
  const std::lock_guard lock(fontConfigLock);
  FcFini();
}

std::optional<FontChoice> readFontChoice(const std::filesystem::path& resourceRoot, std::string& error) {
  const std::filesystem::path file = resourceRoot / "texts" / "font.yaml";
  const std::optional<std::string> text = files::readText(file);
  if (!text) return error = "cannot read " + file.string(), std::nullopt;
  try {
    const YAML::Node yaml = YAML::Load(*text);
    // Only a map is indexed, so other documents end in the "no font family" error below. A missing
    // package is allowed and becomes an empty string.
    const YAML::Node family = yaml.IsMap() ? yaml["family"] : YAML::Node();
    if (!family || !family.IsScalar() || family.Scalar().empty())
      return error = file.string() + ": no font family", std::nullopt;
    const YAML::Node package = yaml["package"];
    return FontChoice{family.Scalar(), package && package.IsScalar() ? package.Scalar() : std::string()};
  } catch (const YAML::Exception& e) {
    error = file.string() + ": " + e.what();
    return std::nullopt;
  }
}

}  // namespace gloam
