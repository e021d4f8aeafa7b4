/*
 * Turns a sound file into a stream in one of two forms. A file up to the given length is decoded
 * whole into memory; a longer one keeps only its path, format and announced frame count, with its
 * samples left empty. Both forms refuse a file that yields no frames.
 */
#include "gloam/audio/audio_stream.h"

#include <array>
#include <limits>

#include "sound_decoder.h"

namespace gloam {

namespace {

// Reads in blocks to the end, because the frame count that some formats announce is only an
// estimate.
std::shared_ptr<AudioStream> decodeWhole(SoundDecoder& decoder) {
  constexpr long kBlockFrames = 4096;
  auto stream = std::make_shared<AudioStream>();
  stream->sampleRate = decoder.sampleRate();
  stream->channels = decoder.channels();
  const auto blockSamples = static_cast<std::size_t>(kBlockFrames * decoder.channels());
  for (;;) {
    const std::size_t size = stream->samples.size();
    // Grows by a full block, then trims to what was read: a stereo read of 1000 frames keeps 2000
    // of the 8192 new samples. A read of 0 restores the old size and ends the loop.
    stream->samples.resize(size + blockSamples);
    const long got = decoder.read(stream->samples.data() + size, kBlockFrames);
    stream->samples.resize(size + static_cast<std::size_t>(got * decoder.channels()));
    if (got <= 0) break;
  }
  stream->samples.shrink_to_fit();
  return stream;
}

// Moves the decoder past the frames it reads, so a decoder tested here no longer starts at the
// beginning.
bool holdsFrames(SoundDecoder& decoder) {
  std::array<float, 2 * 64> first{};
  return decoder.read(first.data(), 64) > 0;
}

}  // namespace

std::shared_ptr<const AudioStream> decodeAudioFile(const std::filesystem::path& file, std::string name,
                                                   std::string& error) {
  // No announced length exceeds infinity, so the file is always decoded whole.
  return openAudioFile(file, std::move(name), std::numeric_limits<double>::infinity(), error);
}

std::shared_ptr<const AudioStream> openAudioFile(const std::filesystem::path& file, std::string name,
                                                 double streamAboveSeconds, std::string& error) {
  std::unique_ptr<SoundDecoder> decoder = SoundDecoder::open(file, error);
  if (!decoder) return nullptr;
  const auto frames = static_cast<double>(decoder->announcedFrames());
  std::shared_ptr<AudioStream> stream;
  // With a limit of 10 s at 44100 Hz, more than 441000 announced frames are streamed, while
  // exactly 441000 are decoded whole.
  if (frames > streamAboveSeconds * decoder->sampleRate()) {
    if (!holdsFrames(*decoder)) {
      error = "'" + file.string() + "' holds no audio frames";
      return nullptr;
    }
    stream = std::make_shared<AudioStream>();
    stream->sampleRate = decoder->sampleRate();
    stream->channels = decoder->channels();
    stream->file = file;
    stream->streamedFrames = static_cast<std::size_t>(decoder->announcedFrames());
  } else {
    stream = decodeWhole(*decoder);
    if (stream->samples.empty()) {
      error = "'" + file.string() + "' holds no audio frames";
      return nullptr;
    }
  }
  stream->name = std::move(name);
  return stream;
}

}  // namespace gloam
