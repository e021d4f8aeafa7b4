#pragma once
// StreamCache: sound files by resource name, decoded once and kept for the run, so the second
// play of a footstep costs nothing. Owned by the AudioServer; main loop only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "gloam/audio/audio_stream.h"

namespace gloam {

class StreamCache {
 public:
  explicit StreamCache(std::filesystem::path resourceRoot);

  /// The stream of a resource name relative to the resource root ("Audio/Car/car_Start.ogg").
  /// nullptr with `error` when the file is missing or unreadable; a failed name is remembered and
  /// fails again at once, with `firstFailure` false, so callers can report it only once.
  std::shared_ptr<const AudioStream> load(std::string_view name, std::string& error, bool* firstFailure = nullptr);
  /// Checks the form of a resource name: relative, no "..", ending in .ogg, .mp3, .wav or .flac.
  /// False with `why`; the empty name (no sound) passes.
  static bool checkName(std::string_view name, std::string& why);

  std::size_t size() const { return streams_.size(); }
  /// Drops every stream; players that hold one keep theirs alive.
  void clear();

 private:
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const AudioStream>, std::less<>> streams_;
  std::map<std::string, std::string, std::less<>> failures_;
};

}  // namespace gloam
