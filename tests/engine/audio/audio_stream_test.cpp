// Decoding sound files of each format the game ships into float buffers.
#include "gloam/audio/audio_stream.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>

#include "audio_fixture.h"

namespace gloam::testing {
namespace {

// Encodes a known tone to a scratch file, decodes it with decodeAudioFile and measures what comes
// back. A FormatCase holds both the encoder's settings and the values to expect. The damage cases
// use the same writer, then cut or garble its bytes and expect a null stream with an error text.
// The writer gives the first channel twice the level of the others, so the checks can tell left
// from right.
struct FormatCase {
  const char* name;
  const char* extension;
  int format;
  int sampleRate;
  int channels;
  double lengthTolerance;  // lossy encoders may pad a little
};

// Writes a one-second 440 Hz tone in the given format through libsndfile.
void writeEncoded(const std::filesystem::path& file, const FormatCase& c) {
  SF_INFO info{};
  info.samplerate = c.sampleRate;
  info.channels = c.channels;
  info.format = c.format;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples;
  for (int f = 0; f < c.sampleRate; ++f)
    for (int ch = 0; ch < c.channels; ++ch)
      samples.push_back(0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * f / c.sampleRate)) *
                        (ch == 0 ? 1.0f : 0.5f));
  // Counts frames, not floats: 44100 for a second of stereo, though samples then holds 88200.
  sf_writef_float(out, samples.data(), c.sampleRate);
  sf_close(out);
}

class DecodeTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DecodeTest, DecodesLengthRateChannelsAndTone) {
  const FormatCase& c = GetParam();
  ScratchRoot scratch;
  const auto file = scratch.root / (std::string("tone.") + c.extension);
  writeEncoded(file, c);
  std::string error;
  auto stream = decodeAudioFile(file, "Audio/tone", error);
  ASSERT_NE(stream, nullptr) << error;
  EXPECT_EQ(stream->sampleRate, c.sampleRate);
  EXPECT_EQ(stream->channels, std::min(c.channels, 2));
  // A tolerance of 0.0 demands the exact length; 0.06 lets the MP3 be off by 2646 frames at 44100
  // Hz.
  EXPECT_NEAR(stream->length(), 1.0, c.lengthTolerance);
  std::vector<float> left;
  // Samples are interleaved, so the step is the channel count: stereo takes 0, 2, 4 and mono takes
  // each one.
  for (std::size_t f = 0; f < stream->frames(); ++f) left.push_back(stream->samples[f * stream->channels]);
  EXPECT_NEAR(toneFrequency(left, c.sampleRate), 440.0, 1.0);
  EXPECT_NEAR(rms(left, left.size() / 4), 0.5 / std::numbers::sqrt2, 0.02);
  if (stream->channels == 2) {
    std::vector<float> right;
    for (std::size_t f = 0; f < stream->frames(); ++f) right.push_back(stream->samples[f * 2 + 1]);
    // The right was written at a peak of 0.25, an RMS of about 0.177. Swapped channels would give
    // 0.354 and an even mix about 0.265, both well outside the tolerance.
    EXPECT_NEAR(rms(right, right.size() / 4), 0.25 / std::numbers::sqrt2, 0.02) << "channels swapped or mixed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DecodeTest,
    ::testing::Values(FormatCase{"WavMono", "wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 0.0},
                      FormatCase{"WavStereo44k", "wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0.0},
                      FormatCase{"OggVorbis", "ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 0.01},
                      FormatCase{"Mp3", "mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 1, 0.06},
                      FormatCase{"FourChannelsKeepTheFirstTwo", "wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 4, 0.0}),
    [](const auto& p) { return std::string(p.param.name); });

// A damaged Ogg Vorbis file is refused with a message naming it, and what was opened for it is
// closed again (the sanitizer build's leak checker watches every case).
struct DamageCase {
  const char* name;
  std::size_t keptBytes;     // of a good file; 0 keeps all of it
  std::size_t scrambleFrom;  // bytes from here on are garbled; 0 garbles none
};

class DamagedOggTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedOggTest, IsRefusedAndLeavesNothingOpen) {
  const DamageCase& c = GetParam();
  ScratchRoot scratch;
  const auto good = scratch.root / "good.ogg";
  writeEncoded(good, FormatCase{"OggVorbis", "ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 0.0});
  std::string bytes(std::filesystem::file_size(good), '\0');
  std::ifstream(good, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Keeps the cuts and the garbling offsets below, at most 200, inside the file.
  ASSERT_GT(bytes.size(), 4000u);
  if (c.keptBytes) bytes.resize(c.keptBytes);
  // Garbles each seventh byte, so a start of 30 changes 30, 37, 44 and so on. The test of
  // scrambleFrom in the condition keeps 0 from garbling the whole file.
  for (std::size_t i = c.scrambleFrom; c.scrambleFrom && i < bytes.size(); i += 7)
    bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  const auto damaged = scratch.root / "damaged.ogg";
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // decoder opens it.
  std::ofstream(damaged, std::ios::binary) << bytes;
  std::string error;
  EXPECT_EQ(decodeAudioFile(damaged, "Audio/damaged.ogg", error), nullptr);
  EXPECT_NE(error.find(damaged.string()), std::string::npos) << error;
}

// NotOggAtAll starts at 1 because 0 means no garbling; byte 1 already lies in the OggS marker.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedOggTest,
                         ::testing::Values(DamageCase{"CutInsideTheFirstPage", 40, 0},
                                           DamageCase{"CutAfterTheHeaders", 58, 0}, DamageCase{"GarbledHeaders", 0, 30},
                                           DamageCase{"GarbledSetupHeader", 0, 200}, DamageCase{"NotOggAtAll", 0, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gloam::testing
