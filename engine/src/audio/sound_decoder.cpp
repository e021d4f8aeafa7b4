#include "sound_decoder.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <vector>

namespace gloam {

namespace {

// Ogg Vorbis goes through libvorbisfile itself: libsndfile's reader leaves the stream's vorbis
// state allocated when a damaged file fails part-way. ov_clear closes everything on every path.
class VorbisDecoder final : public SoundDecoder {
 public:
  static std::unique_ptr<SoundDecoder> open(const std::filesystem::path& file, std::string& error) {
    auto decoder = std::unique_ptr<VorbisDecoder>(new VorbisDecoder);
    if (ov_fopen(file.c_str(), &decoder->vorbis_) != 0) {  // a failed open has closed what it opened
      error = "cannot open '" + file.string() + "': not a readable Ogg Vorbis stream";
      return nullptr;
    }
    decoder->opened_ = true;
    const vorbis_info* info = ov_info(&decoder->vorbis_, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) {
      error = "'" + file.string() + "' has no usable audio format";
      return nullptr;
    }
    decoder->sampleRate_ = static_cast<int>(info->rate);
    decoder->channels_ = std::min(info->channels, 2);
    decoder->fileChannels_ = info->channels;
    decoder->announcedFrames_ = std::max<ogg_int64_t>(ov_pcm_total(&decoder->vorbis_, -1), 0);
    return decoder;
  }

  ~VorbisDecoder() override {
    if (opened_) ov_clear(&vorbis_);
  }

  long read(float* out, long frames) override {
    for (;;) {
      float** planes = nullptr;
      int section = 0;
      const long got = ov_read_float(&vorbis_, &planes, static_cast<int>(std::min<long>(frames, 1 << 16)), &section);
      if (got == OV_HOLE) continue;  // a gap in the data: the samples after it still play
      if (got <= 0) return 0;
      // A chained stream may change its channel count from one part to the next.
      const vorbis_info* part = ov_info(&vorbis_, section);
      const int partChannels = part ? part->channels : fileChannels_;
      for (long f = 0; f < got; ++f)
        for (int c = 0; c < channels_; ++c) *out++ = planes[std::min(c, partChannels - 1)][f];
      return got;
    }
  }

  bool seek(std::int64_t frame) override { return ov_pcm_seek(&vorbis_, frame) == 0; }

 private:
  VorbisDecoder() = default;
  OggVorbis_File vorbis_{};
  bool opened_ = false;
  int fileChannels_ = 0;
};

class SndfileDecoder final : public SoundDecoder {
 public:
  static std::unique_ptr<SoundDecoder> open(const std::filesystem::path& file, std::string& error) {
    auto decoder = std::unique_ptr<SndfileDecoder>(new SndfileDecoder);
    SF_INFO info{};
    decoder->file_ = sf_open(file.c_str(), SFM_READ, &info);
    if (!decoder->file_) {
      error = "cannot open '" + file.string() + "': " + sf_strerror(nullptr);
      return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
      error = "'" + file.string() + "' has no usable audio format";
      return nullptr;
    }
    // Decoders clip nothing by themselves; keep float output in -1..1 as the mixer expects.
    sf_command(decoder->file_, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    decoder->sampleRate_ = info.samplerate;
    decoder->channels_ = std::min(info.channels, 2);
    decoder->fileChannels_ = info.channels;
    decoder->announcedFrames_ = std::max<sf_count_t>(info.frames, 0);
    if (info.channels > 2) decoder->block_.resize(static_cast<std::size_t>(kBlockFrames * info.channels));
    return decoder;
  }

  ~SndfileDecoder() override {
    if (file_) sf_close(file_);
  }

  long read(float* out, long frames) override {
    if (fileChannels_ <= 2) return static_cast<long>(std::max<sf_count_t>(sf_readf_float(file_, out, frames), 0));
    // Wider files are read through a block of their own and keep their first two channels.
    const sf_count_t got = sf_readf_float(file_, block_.data(), std::min<sf_count_t>(frames, kBlockFrames));
    for (sf_count_t f = 0; f < got; ++f)
      for (int c = 0; c < channels_; ++c) *out++ = block_[static_cast<std::size_t>(f * fileChannels_ + c)];
    return static_cast<long>(std::max<sf_count_t>(got, 0));
  }

  bool seek(std::int64_t frame) override { return sf_seek(file_, frame, SEEK_SET) >= 0; }

 private:
  static constexpr sf_count_t kBlockFrames = 4096;
  SndfileDecoder() = default;
  SNDFILE* file_ = nullptr;
  int fileChannels_ = 0;
  std::vector<float> block_;
};

}  // namespace

std::unique_ptr<SoundDecoder> SoundDecoder::open(const std::filesystem::path& file, std::string& error) {
  if (file.extension() == ".ogg") return VorbisDecoder::open(file, error);
  return SndfileDecoder::open(file, error);
}

}  // namespace gloam
