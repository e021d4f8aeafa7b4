#pragma once
// StreamCache: sound files by resource name, opened once and kept for the run, so the second
// play of a footstep costs nothing. Short sounds are decoded whole; a sound longer than the
// streaming threshold keeps only its file, and each play reads it in small chunks, so music and
// ambience cost a few kilobytes each instead of tens of megabytes. Owned by the AudioServer; main
// loop only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "gloam/audio/audio_stream.h"

namespace gloam {

class StreamCache {
 public:
  /// Sounds longer than this many seconds stream from their file.
  static constexpr double kStreamAboveSeconds = 5.0;

  explicit StreamCache(std::filesystem::path resourceRoot);

  /// The stream of a resource name relative to the resource root ("Audio/Car/car_Start.ogg").
  /// nullptr with `error` when the file is missing or unreadable; a failed name is remembered and
  /// fails again at once, with `firstFailure` false, so callers can report it only once.
  std::shared_ptr<const AudioStream> load(std::string_view name, std::string& error, bool* firstFailure = nullptr);
  /// Checks the form of a resource name: relative, no "..", ending in .ogg, .mp3, .wav or .flac.
  /// False with `why`; the empty name (no sound) passes.
  static bool checkName(std::string_view name, std::string& why);

  std::size_t size() const { return streams_.size(); }
  /// Seconds above which a sound loaded from now on streams (tests stream short files).
  void setStreamAboveSeconds(double seconds) { streamAboveSeconds_ = seconds; }
  /// Drops every stream; players that hold one keep theirs alive.
  void clear();

 private:
  std::filesystem::path root_;
  double streamAboveSeconds_ = kStreamAboveSeconds;
  std::map<std::string, std::shared_ptr<const AudioStream>, std::less<>> streams_;
  std::map<std::string, std::string, std::less<>> failures_;
};

}  // namespace gloam
