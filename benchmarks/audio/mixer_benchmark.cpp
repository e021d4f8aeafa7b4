// Mixing cost: 48 voices at 48 kHz, half of them positional (gains that change every frame), a
// third resampled (pitch other than 1). The goal is under 3% of one core, that is one second of
// audio mixed in under 30 ms; the "core_share" counter reports the fraction directly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "gloam/audio/audio_stream.h"
#include "mixer.h"
#include "mixer_control.h"

namespace gloam {
namespace {

constexpr int kVoices = 48;
constexpr int kCallbackFrames = 512;  // what the SDL device asks for at a time
constexpr int kFramesPerGameFrame = Mixer::kRate / 60;

std::shared_ptr<const AudioStream> noiseStream(int channels, int sampleRate, double seconds) {
  auto stream = std::make_shared<AudioStream>();
  stream->channels = channels;
  stream->sampleRate = sampleRate;
  const auto samples = static_cast<std::size_t>(seconds * sampleRate) * static_cast<std::size_t>(channels);
  stream->samples.resize(samples);
  for (std::size_t i = 0; i < samples; ++i) stream->samples[i] = 0.1f * std::sin(0.01f * static_cast<float>(i));
  return stream;
}

VoiceParams paramsOf(int voice, int gameFrame) {
  VoiceParams params;
  params.bus = 1 + voice % 2;
  params.loop = true;
  params.gainLeft = params.gainRight = 0.5f;
  if (voice % 2 == 0) {  // positional: the listener moves, so the ear gains change every frame
    const float pan = std::sin(0.05f * static_cast<float>(gameFrame + voice));
    params.gainLeft = 0.5f * (1.0f - 0.75f * std::max(pan, 0.0f));
    params.gainRight = 0.5f * (1.0f - 0.75f * std::max(-pan, 0.0f));
  }
  if (voice % 3 == 0) params.pitch = 0.8f + 0.02f * static_cast<float>(voice);
  return params;
}

void BM_MixOneSecond(benchmark::State& state) {
  Mixer mixer({-1, 0, 0});
  MixerControl control(mixer);
  const auto mono = noiseStream(1, 48000, 10.0);
  const auto stereo = noiseStream(2, 48000, 10.0);
  std::vector<int> slots;
  for (int v = 0; v < kVoices; ++v) {
    slots.push_back(control.acquireVoice());
    control.start(slots.back(), v % 4 == 0 ? stereo : mono, 0.1 * v, paramsOf(v, 0));
  }
  control.setLowPass(true, 3000.0f);  // the filter runs too, as during the muffling
  std::vector<float> out(kCallbackFrames * 2);
  int gameFrame = 0;
  for (auto _ : state) {
    for (int mixed = 0; mixed < Mixer::kRate; mixed += kCallbackFrames) {
      if (mixed % kFramesPerGameFrame < kCallbackFrames) {
        ++gameFrame;
        for (int v = 0; v < kVoices; v += 2)
          control.setParams(slots[static_cast<std::size_t>(v)], paramsOf(v, gameFrame));
        control.flush();
      }
      mixer.mix(out.data(), kCallbackFrames);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["core_share"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
