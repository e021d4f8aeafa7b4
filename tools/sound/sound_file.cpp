/*
 * Encodes a Sound with libsndfile as MP3 or Ogg Vorbis, chosen by the path's extension. Samples
 * are checked, interleaved into frames and fed to the encoder in blocks. An Ogg file is read back
 * whole once closed, given a fixed serial and fresh checksums page by page, and rewritten in
 * place. Failed opens, short writes and unexpected page layouts throw std::runtime_error starting
 * with the path.
 */
#include "sound_file.hpp"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pzq::sound {
namespace {

constexpr double kVorbisQuality = 0.4;            // about 100 kbit/s for stereo, plenty for these sounds
constexpr double kMp3Compression = 0.55;          // libsndfile's 0..1 scale; ~96 kbit/s mono
constexpr std::uint32_t kOggSerial = 0x505A5131;  // "PZQ1"

// Ogg's CRC runs from the top bit down, starts at zero and has no final inversion, so zlib's crc32
// can't replace it. The caller must zero the page's checksum field first.
std::uint32_t oggCrc(const std::vector<unsigned char>& page) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  for (unsigned char b : page) crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xFF];
  return crc;
}

void putLe32(unsigned char* p, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>(v >> (8 * k));
}

// libsndfile seeds the Ogg stream serial number from the clock. Pinning it (and fixing each
// page's checksum) makes a rerun write identical bytes.
void pinOggSerial(const std::filesystem::path& path) {
  std::vector<unsigned char> data(std::filesystem::file_size(path));
  {
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
  std::size_t pos = 0;
  while (pos + 27 <= data.size() && std::equal(data.begin() + pos, data.begin() + pos + 4, "OggS")) {
    // A page is a 27-byte header, a table of segment lengths counted by byte 26, then the
    // segments. Two segments of 255 and 10 bytes give 27 + 2 + 265 = 294.
    const std::size_t segments = data[pos + 26];
    std::size_t len = 27 + segments;
    // A cut-off page leaves pos short of the end, so the check after the loop throws before the
    // file is truncated.
    if (pos + len > data.size()) break;
    for (std::size_t s = 0; s < segments; ++s) len += data[pos + 27 + s];
    if (pos + len > data.size()) break;
    putLe32(&data[pos + 14], kOggSerial);
    // The checksum covers the new serial and is computed with its own field zeroed.
    putLe32(&data[pos + 22], 0);
    std::vector<unsigned char> page(data.begin() + pos, data.begin() + pos + len);
    putLe32(&data[pos + 22], oggCrc(page));
    pos += len;
  }
  if (pos != data.size()) throw std::runtime_error(path.string() + ": unexpected Ogg layout");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

}  // namespace

void writeSound(const std::filesystem::path& path, const Sound& sound) {
  // The Vorbis encoder crashes on non-finite input; say which recipe went wrong instead.
  for (const Mono& c : sound.channels)
    for (float v : c)
      if (!std::isfinite(v)) throw std::runtime_error(path.string() + ": non-finite sample");
  const bool mp3 = path.extension() == ".mp3";
  const int channels = static_cast<int>(sound.channels.size());
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = channels;
  info.format = mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  std::filesystem::create_directories(path.parent_path());
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) throw std::runtime_error(path.string() + ": " + sf_strerror(nullptr));
  if (mp3) {
    int mode = SF_BITRATE_MODE_CONSTANT;
    double level = kMp3Compression;
    sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
  } else {
    double quality = kVorbisQuality;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  }
  // The first channel sets the frame count, so there must be at least one channel and none may be
  // shorter.
  const std::size_t n = sound.channels.front().size();
  std::vector<float> interleaved(n * sound.channels.size());
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t c = 0; c < sound.channels.size(); ++c)
      interleaved[i * sound.channels.size() + c] = sound.channels[c][i];
  // Small blocks: libvorbis falls over when handed a whole long file in one analysis buffer.
  constexpr std::size_t kBlock = 4096;
  // Counts frames, not samples, to compare with n.
  sf_count_t written = 0;
  for (std::size_t at = 0; at < n; at += kBlock) {
    const std::size_t count = std::min(kBlock, n - at);
    written += sf_writef_float(file, interleaved.data() + at * sound.channels.size(), static_cast<sf_count_t>(count));
  }
  // Copied before sf_close, which invalidates the handle; throwing only after the close keeps the
  // handle from leaking.
  const std::string error = sf_strerror(file);
  sf_close(file);
  if (written != static_cast<sf_count_t>(n)) throw std::runtime_error(path.string() + ": " + error);
  // Must follow sf_close, which writes out the last pages.
  if (!mp3) pinOggSerial(path);
}

}  // namespace pzq::sound
