#pragma once
// SoundDecoder: one open sound file read front to back in blocks of float frames, keeping at
// most two channels, interleaved. Ogg Vorbis goes through libvorbisfile; mp3, wav and flac
// through libsndfile. Used whole by the decoder of short sounds and a chunk at a time by the
// streams of long ones; one reader at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace gloam {

class SoundDecoder {
 public:
  /// nullptr with `error` ("cannot open ...: why") when the file is not a readable sound.
  static std::unique_ptr<SoundDecoder> open(const std::filesystem::path& file, std::string& error);
  virtual ~SoundDecoder() = default;

  int sampleRate() const { return sampleRate_; }
  /// 1 or 2: a file with more channels keeps its first two.
  int channels() const { return channels_; }
  /// The length the file announces; some formats only estimate it, so the end is where read()
  /// gives 0.
  std::int64_t announcedFrames() const { return announcedFrames_; }

  /// Reads at most `frames` frames into `out` (frames * channels() floats, -1..1); 0 at the end.
  virtual long read(float* out, long frames) = 0;
  /// Moves to the file's frame `frame`; false when the file cannot go there.
  virtual bool seek(std::int64_t frame) = 0;

 protected:
  int sampleRate_ = 0;
  int channels_ = 0;
  std::int64_t announcedFrames_ = 0;
};

}  // namespace gloam
