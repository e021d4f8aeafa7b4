/*
 * Maps resource names to shared sounds, so each name is opened at most once until clear(). load()
 * looks among the loaded sounds, then among the remembered failures, and only then checks the name
 * and opens the file under the root.
 */
#include "gloam/audio/stream_cache.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace gloam {

StreamCache::StreamCache(std::filesystem::path resourceRoot) : root_(std::move(resourceRoot)) {}

bool StreamCache::checkName(std::string_view name, std::string& why) {
  if (name.empty()) return true;
  // Any ".." is refused, even inside a file name such as "a..b.ogg".
  if (name.front() == '/' || name.find("..") != std::string_view::npos) {
    why = "sound '" + std::string(name) + "' must be a resource name inside the resource root";
    return false;
  }
  const auto dot = name.rfind('.');
  std::string extension(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
  // Lower-casing a copy lets "door.WAV" pass while the name keeps its case.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 4> kKnown = {"ogg", "mp3", "wav", "flac"};
  if (std::find(kKnown.begin(), kKnown.end(), extension) == kKnown.end()) {
    why = "sound '" + std::string(name) + "' is not an .ogg, .mp3, .wav or .flac file";
    return false;
  }
  return true;
}

std::shared_ptr<const AudioStream> StreamCache::load(std::string_view name, std::string& error, bool* firstFailure) {
  if (firstFailure) *firstFailure = false;
  if (auto it = streams_.find(name); it != streams_.end()) return it->second;
  // A failed name repeats its stored error without touching the disk, so a file added later is
  // found only after clear().
  if (auto it = failures_.find(name); it != failures_.end()) {
    error = it->second;
    return nullptr;
  }
  std::shared_ptr<const AudioStream> stream;
  if (checkName(name, error)) stream = openAudioFile(root_ / name, std::string(name), streamAboveSeconds_, error);
  if (!stream) {
    failures_.emplace(std::string(name), error);
    if (firstFailure) *firstFailure = true;
    return nullptr;
  }
  streams_.emplace(std::string(name), stream);
  return stream;
}

void StreamCache::clear() {
  streams_.clear();
  failures_.clear();
}

}  // namespace gloam
