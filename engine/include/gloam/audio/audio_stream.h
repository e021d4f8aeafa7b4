#pragma once
// AudioStream: a sound file decoded whole into float samples. Immutable once made; shared by
// every player that plays it and by the mixer thread, so it is always held as
// std::shared_ptr<const AudioStream>.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gloam {

struct AudioStream {
  std::string name;            ///< the resource name it was loaded by, e.g. "Audio/shopBell.ogg"
  int sampleRate = 48000;      ///< frames per second of the file (the mixer resamples)
  int channels = 1;            ///< 1 (mono) or 2 (stereo, interleaved)
  std::vector<float> samples;  ///< -1..1

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  /// Seconds at pitch 1.
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

/// Decodes an ogg (Vorbis, through libvorbisfile), mp3, wav or flac file (through libsndfile).
/// Files with more than two channels keep their first two. nullptr with `error` ("cannot open ...: why") on failure.
std::shared_ptr<const AudioStream> decodeAudioFile(const std::filesystem::path& file, std::string name,
                                                   std::string& error);

}  // namespace gloam
