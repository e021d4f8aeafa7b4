// The same 48 voices played by sound player nodes in a scene tree, mixed on the game's clock:
// adds what the main loop pays each frame (positional gains, parameter changes, reports).
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "gloam/audio/audio_module.h"
#include "gloam/audio/audio_server.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/audio/audio_stream_player_3d.h"
#include "gloam/scene/camera3d.h"
#include "support/tree_fixture.h"

namespace gloam {
namespace {

// Fills a five-second 32-bit float WAV with a quiet sine, creating the folders above it first. The
// sine advances per sample, not per frame, so in a stereo file the left and right values are
// neighbouring points of the curve.
void writeTone(const std::filesystem::path& file, int channels) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  std::vector<float> samples(static_cast<std::size_t>(48000 * 5 * channels));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * std::sin(0.01f * static_cast<float>(i));
  // The count here is in frames, so it stays 240,000 for either file, while the buffer holds that
  // many times the channel count.
  sf_writef_float(out, samples.data(), 48000 * 5);
  sf_close(out);
}

void BM_PlayersOneSecond(benchmark::State& state) {
  // The process id in the name keeps two runs at the same time from sharing, and deleting, one
  // folder.
  const auto root = std::filesystem::temp_directory_path() / ("gloam-audio-bench-" + std::to_string(::getpid()));
  writeTone(root / "Audio/mono.wav", 1);
  writeTone(root / "Audio/stereo.wav", 2);
  {
    testing::TreeFixture f(root);
    registerAudioTypes(f.classes);
    installAudio(f.tree, /*headless=*/true);
    AudioServer* audio = f.tree.service<AudioServer>();
    if (!audio) {
      state.SkipWithError("no audio service");
      return;
    }
    audio->setListening(true);  // the mixing is what this measures
    auto* camera = f.add<Camera3D>();
    camera->setCurrent(true);
    for (int v = 0; v < 48; ++v) {
      // Multiples of four are even, so all 12 stereo files go to the positional branch and the
      // plain players play only mono.
      const char* stream = v % 4 == 0 ? "Audio/stereo.wav" : "Audio/mono.wav";
      if (v % 2 == 0) {
        auto* p = f.add<AudioStreamPlayer3D>();
        // A ring of radius 8 round the origin, 0.6 radians between neighbours since only even v
        // come here.
        p->setPosition({std::cos(0.3f * v) * 8.0f, 0.0f, std::sin(0.3f * v) * 8.0f});
        p->setStream(stream);
        p->setLoop(true);
        if (v % 3 == 0) p->setPitchScale(0.8f + 0.02f * static_cast<float>(v));
        p->play();
      } else {
        auto* p = f.add<AudioStreamPlayer>();
        p->setStream(stream);
        p->setLoop(true);
        if (v % 3 == 0) p->setPitchScale(0.8f + 0.02f * static_cast<float>(v));
        p->play();
      }
    }
    float yaw = 0.0f;
    for (auto _ : state) {
      for (int frame = 0; frame < 60; ++frame) {
        camera->setRotation({0.0f, yaw += 1.5f, 0.0f});  // the listener turns: every gain changes
        f.tree.iteration(1.0 / 60.0);
      }
      audio->capture().clear();
    }
    // Rate inverted gives seconds per iteration, and an iteration is 60 ticks of 1/60 s, so 30 ms
    // reads as 0.03 of a core.
    state.counters["core_share"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  // The inner block has closed by now, so the fixture rooted in this folder is destroyed before
  // the folder is.
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_PlayersOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
