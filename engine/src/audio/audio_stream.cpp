#include "gloam/audio/audio_stream.h"

#include <sndfile.h>

#include <algorithm>

namespace gloam {

namespace {

struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

// Reads every frame, keeping at most two channels. Reads in blocks because the frame count that
// some formats announce is only an estimate.
std::vector<float> readFrames(SNDFILE* file, int fileChannels, int keptChannels) {
  constexpr sf_count_t kBlockFrames = 4096;
  std::vector<float> block(static_cast<std::size_t>(kBlockFrames * fileChannels));
  std::vector<float> samples;
  for (;;) {
    const sf_count_t got = sf_readf_float(file, block.data(), kBlockFrames);
    if (got <= 0) break;
    for (sf_count_t f = 0; f < got; ++f)
      for (int c = 0; c < keptChannels; ++c) samples.push_back(block[static_cast<std::size_t>(f * fileChannels + c)]);
  }
  return samples;
}

}  // namespace

std::shared_ptr<const AudioStream> decodeAudioFile(const std::filesystem::path& file, std::string name,
                                                   std::string& error) {
  SF_INFO info{};
  SoundFile sound(sf_open(file.c_str(), SFM_READ, &info));
  if (!sound) {
    error = "cannot open '" + file.string() + "': " + sf_strerror(nullptr);
    return nullptr;
  }
  if (info.channels <= 0 || info.samplerate <= 0) {
    error = "'" + file.string() + "' has no usable audio format";
    return nullptr;
  }
  // Decoders clip nothing by themselves; keep float output in -1..1 as the mixer expects.
  sf_command(sound.get(), SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
  auto stream = std::make_shared<AudioStream>();
  stream->name = std::move(name);
  stream->sampleRate = info.samplerate;
  stream->channels = std::min(info.channels, 2);
  stream->samples = readFrames(sound.get(), info.channels, stream->channels);
  if (stream->samples.empty()) {
    error = "'" + file.string() + "' holds no audio frames";
    return nullptr;
  }
  return stream;
}

}  // namespace gloam
