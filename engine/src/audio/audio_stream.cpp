#include "gloam/audio/audio_stream.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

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

// Ogg Vorbis goes through libvorbisfile itself: libsndfile's reader leaves the stream's vorbis
// state allocated when a damaged file fails part-way. ov_clear closes everything on every path.
std::shared_ptr<AudioStream> decodeOggVorbis(const std::filesystem::path& file, std::string& error) {
  OggVorbis_File vorbis;
  if (ov_fopen(file.c_str(), &vorbis) != 0) {  // a failed open has closed what it opened
    error = "cannot open '" + file.string() + "': not a readable Ogg Vorbis stream";
    return nullptr;
  }
  struct Clear {
    OggVorbis_File& vorbis;
    ~Clear() { ov_clear(&vorbis); }
  } clear{vorbis};
  const vorbis_info* info = ov_info(&vorbis, -1);
  if (!info || info->channels <= 0 || info->rate <= 0) {
    error = "'" + file.string() + "' has no usable audio format";
    return nullptr;
  }
  auto stream = std::make_shared<AudioStream>();
  stream->sampleRate = static_cast<int>(info->rate);
  stream->channels = std::min(info->channels, 2);
  for (;;) {
    float** channels = nullptr;
    int section = 0;
    const long got = ov_read_float(&vorbis, &channels, 4096, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: the samples after it still play
    if (got <= 0) break;
    const vorbis_info* part = ov_info(&vorbis, section);
    const int partChannels = part ? part->channels : info->channels;
    for (long f = 0; f < got; ++f)
      for (int c = 0; c < stream->channels; ++c) stream->samples.push_back(channels[std::min(c, partChannels - 1)][f]);
  }
  return stream;
}

}  // namespace

std::shared_ptr<const AudioStream> decodeAudioFile(const std::filesystem::path& file, std::string name,
                                                   std::string& error) {
  if (file.extension() == ".ogg") {
    std::shared_ptr<AudioStream> stream = decodeOggVorbis(file, error);
    if (!stream) return nullptr;
    if (stream->samples.empty()) {
      error = "'" + file.string() + "' holds no audio frames";
      return nullptr;
    }
    stream->name = std::move(name);
    return stream;
  }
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
