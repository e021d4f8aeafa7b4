#pragma once
// AudioStream: a sound as the players share it. A short sound is decoded whole into float
// samples; a long one (music, ambience, radio stations) keeps only its file and format, and each
// play reads it in small chunks while it sounds. Immutable once made; shared by every player that
// plays it and by the mixer thread, so it is always held as std::shared_ptr<const AudioStream>.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gloam {

struct AudioStream {
  std::string name;                ///< the resource name it was loaded by, e.g. "Audio/shopBell.ogg"
  int sampleRate = 48000;          ///< frames per second of the file (the mixer resamples)
  int channels = 1;                ///< 1 (mono) or 2 (stereo, interleaved)
  std::vector<float> samples;      ///< -1..1; empty for a streamed sound
  std::filesystem::path file;      ///< a streamed sound's file; empty for a decoded one
  std::size_t streamedFrames = 0;  ///< a streamed sound's length as its file announces it

  bool streamed() const { return !file.empty(); }
  std::size_t frames() const {
    if (streamed()) return streamedFrames;
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  /// Seconds at pitch 1.
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

/// Decodes an ogg (Vorbis, through libvorbisfile), mp3, wav or flac file (through libsndfile).
/// Files with more than two channels keep their first two. nullptr with `error` ("cannot open ...: why") on failure.
std::shared_ptr<const AudioStream> decodeAudioFile(const std::filesystem::path& file, std::string name,
                                                   std::string& error);

/// As decodeAudioFile for a sound of at most `streamAboveSeconds`; a longer one is checked (its
/// first frames decode) and comes back streamed, holding no samples.
std::shared_ptr<const AudioStream> openAudioFile(const std::filesystem::path& file, std::string name,
                                                 double streamAboveSeconds, std::string& error);

}  // namespace gloam
