// Long sounds stream from their file in chunks: what they sound like must not differ from the
// same file decoded whole, wherever the play starts, at any pitch, across the end of a loop.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <numbers>

#include "audio_fixture.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/audio/audio_stream_player_3d.h"
#include "gloam/scene/camera3d.h"

namespace gloam::testing {
namespace {

struct SweepFile {
  const char* resource;
  int format;
  int sampleRate;
  int channels;
  double seconds;
};

// A rising sweep on the left and a falling one on the right: a chunk out of place, a frame lost
// at a seam or the channels swapped all change the output, which a steady tone could hide.
void writeSweep(const std::filesystem::path& file, const SweepFile& s) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = s.sampleRate;
  info.channels = s.channels;
  info.format = s.format;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  const auto frames = static_cast<sf_count_t>(s.seconds * s.sampleRate);
  std::vector<float> samples;
  for (sf_count_t f = 0; f < frames; ++f) {
    const double t = static_cast<double>(f) / s.sampleRate;
    samples.push_back(static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * (200.0 + 400.0 * t) * t)));
    if (s.channels == 2)
      samples.push_back(static_cast<float>(0.3 * std::sin(2.0 * std::numbers::pi * (900.0 - 300.0 * t) * t)));
  }
  sf_writef_float(out, samples.data(), frames);
  sf_close(out);
}

struct Play {
  std::vector<float> left;
  std::vector<float> right;
  int finished = 0;
  double position = 0.0;
  bool streamed = false;
  std::size_t decodedSamples = 0;
};

struct StreamCase {
  const char* name;
  SweepFile file;
  float pitch;
  double from;
  bool loop;
  double runSeconds;
  double tolerance;  // the decoder's own rounding after a seek into a lossy file
};

Play play(const StreamCase& c, bool streamed) {
  AudioFixture f;
  writeSweep(f.root / c.file.resource, c.file);
  if (streamed) f.audio->streams().setStreamAboveSeconds(0.0);
  auto* player = f.add<AudioStreamPlayer>();
  Play result;
  if (!player->setStream(c.file.resource)) return result;
  player->setPitchScale(c.pitch);
  player->setLoop(c.loop);
  player->finished.connect(nullptr, [&] { ++result.finished; });
  player->play(c.from);
  Channels out = f.run(c.runSeconds);
  result.left = std::move(out.left);
  result.right = std::move(out.right);
  result.position = player->getPlaybackPosition();
  std::string error;
  auto sound = f.audio->streams().load(c.file.resource, error);
  result.streamed = sound->streamed();
  result.decodedSamples = sound->samples.size();
  return result;
}

class StreamedSoundTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamedSoundTest, SoundsAsTheDecodedFileDoes) {
  const StreamCase& c = GetParam();
  const Play decoded = play(c, false);
  const Play streamed = play(c, true);
  ASSERT_FALSE(decoded.streamed);
  ASSERT_TRUE(streamed.streamed);
  EXPECT_EQ(streamed.decodedSamples, 0u) << "a streamed sound keeps no whole decode";
  ASSERT_EQ(streamed.left.size(), decoded.left.size());
  ASSERT_GT(rms(decoded.left), 0.05);
  // The first two output frames of a loop interpolate from before its start, which a decoded
  // loop takes from its last frame and a stream (which has not read it) from its first.
  const std::size_t from = c.loop ? 2 : 0;
  double worst = 0.0;
  std::size_t worstAt = 0;
  for (std::size_t i = from; i < decoded.left.size(); ++i) {
    const double d =
        std::max(std::fabs(streamed.left[i] - decoded.left[i]), std::fabs(streamed.right[i] - decoded.right[i]));
    if (d > worst) {
      worst = d;
      worstAt = i;
    }
  }
  EXPECT_LE(worst, c.tolerance) << "at output frame " << worstAt;
  EXPECT_EQ(streamed.finished, decoded.finished);
  EXPECT_NEAR(streamed.position, decoded.position, 1e-3);
}

constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
constexpr int kOgg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;

INSTANTIATE_TEST_SUITE_P(
    Plays, StreamedSoundTest,
    ::testing::Values(
        StreamCase{"MonoResampledFromTheStart", {"Audio/a.wav", kWav, 44100, 1, 1.0}, 1.0f, 0.0, false, 0.5, 1e-6},
        StreamCase{"StereoAtTheMixRate", {"Audio/a.wav", kWav, 48000, 2, 1.0}, 1.0f, 0.0, false, 0.5, 1e-6},
        StreamCase{"PlaysToItsEndAndFinishes", {"Audio/a.wav", kWav, 44100, 2, 0.6}, 1.3f, 0.1, false, 0.75, 1e-6},
        StreamCase{"SeekedIntoTheMiddle", {"Audio/a.wav", kWav, 44100, 2, 2.0}, 0.8f, 1.234, false, 0.5, 1e-6},
        StreamCase{"LoopsAcrossTheEndOfTheFile", {"Audio/a.wav", kWav, 44100, 2, 0.4}, 1.0f, 0.3, true, 1.3, 1e-6},
        StreamCase{"LoopsAtTheHighestPitch", {"Audio/a.wav", kWav, 48000, 1, 0.3}, 16.0f, 0.0, true, 0.4, 1e-6},
        StreamCase{"OggFromTheStart", {"Audio/a.ogg", kOgg, 44100, 2, 1.0}, 1.0f, 0.0, false, 0.5, 1e-6},
        StreamCase{"OggSeekedIntoTheMiddle", {"Audio/a.ogg", kOgg, 44100, 2, 2.0}, 1.0f, 1.1, false, 0.5, 1e-3}),
    [](const auto& p) { return std::string(p.param.name); });

// A positional sound nobody can hear is moved on without being read; once heard again it must
// sound from where it would have been.
struct EarshotCase {
  const char* name;
  SweepFile file;
  bool loop;
  double silentSeconds;
  double tolerance;
};

Play comeIntoEarshot(const EarshotCase& c, bool streamed) {
  AudioFixture f;
  writeSweep(f.root / c.file.resource, c.file);
  if (streamed) f.audio->streams().setStreamAboveSeconds(0.0);
  auto* camera = f.add<Camera3D>();
  camera->setCurrent(false);
  auto* radio = f.add<AudioStreamPlayer3D>();
  radio->setPosition({0.0f, 0.0f, -1.0f});
  Play result;
  if (!radio->setStream(c.file.resource)) return result;
  radio->setLoop(c.loop);
  radio->finished.connect(nullptr, [&] { ++result.finished; });
  radio->play(0.2);
  if (rms(f.run(c.silentSeconds).left) != 0.0) return result;  // no current camera: no one hears it
  camera->setCurrent(true);
  Channels out = f.run(0.5);
  result.left = std::move(out.left);
  result.right = std::move(out.right);
  result.position = radio->getPlaybackPosition();
  return result;
}

class EarshotTest : public ::testing::TestWithParam<EarshotCase> {};

TEST_P(EarshotTest, ComesBackInPlaceAsTheDecodedSoundDoes) {
  const EarshotCase& c = GetParam();
  const Play decoded = comeIntoEarshot(c, false);
  const Play streamed = comeIntoEarshot(c, true);
  ASSERT_EQ(streamed.left.size(), decoded.left.size());
  ASSERT_GT(rms(decoded.left), 0.02);
  double worst = 0.0;
  for (std::size_t i = 0; i < decoded.left.size(); ++i)
    worst = std::max({worst, double{std::fabs(streamed.left[i] - decoded.left[i])},
                      double{std::fabs(streamed.right[i] - decoded.right[i])}});
  EXPECT_LE(worst, c.tolerance);
  EXPECT_EQ(streamed.finished, decoded.finished);
  EXPECT_NEAR(streamed.position, decoded.position, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, EarshotTest,
    ::testing::Values(EarshotCase{"IntoTheMiddle", {"Audio/a.wav", kWav, 44100, 2, 3.0}, false, 1.5, 1e-6},
                      EarshotCase{"AroundTheLoopMoreThanOnce", {"Audio/a.wav", kWav, 44100, 1, 0.7}, true, 2.0, 1e-6},
                      EarshotCase{"OggAroundTheLoop", {"Audio/a.ogg", kOgg, 44100, 2, 0.9}, true, 1.3, 1e-3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StreamedSoundTest, FileGoneBeforeThePlayIsReportedAndSilent) {
  AudioFixture f;
  f.audio->streams().setStreamAboveSeconds(0.0);
  auto* player = f.add<AudioStreamPlayer>();
  player->setName("Radio");
  ASSERT_TRUE(player->setStream(f.tone("Audio/station.wav", {.seconds = 1.0})));
  std::filesystem::remove(f.root / "Audio/station.wav");
  player->play();
  EXPECT_FALSE(player->playing());
  EXPECT_EQ(rms(f.run(0.25).left), 0.0);
  const auto& lines = f.tree.console().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/root/Radio"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("station.wav"), std::string::npos) << lines[0];
}

// A paused streamed sound stopped while silent (an ending pauses the world, then the scene goes)
// lets go of its reader in the same mix: the reader is freed once the mixer is done with the stop.
TEST(StreamedSoundTest, StoppedWhilePausedAndSilentLetsGoOfItsReader) {
  AudioFixture f;
  f.audio->streams().setStreamAboveSeconds(0.0);
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/station.wav", {.seconds = 2.0})));
  player->setLoop(true);
  player->play(0.5);
  f.run(0.1);
  f.tree.setPaused(true);
  f.run(0.1);
  player->stop();
  f.run(0.1);
  f.tree.setPaused(false);
  player->play(1.0);
  EXPECT_GT(rms(f.run(0.2).left), 0.0);
  EXPECT_TRUE(player->playing());
}

}  // namespace
}  // namespace gloam::testing
