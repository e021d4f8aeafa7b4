#pragma once
// A scene tree with the audio service on the game's clock, a scratch resource root holding test
// tones written on demand, and measures of the captured output.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "gloam/audio/audio_module.h"
#include "gloam/audio/audio_server.h"
#include "support/tree_fixture.h"

namespace gloam::testing {

struct Tone {
  double hz = 440.0;
  double seconds = 1.0;
  int sampleRate = 48000;
  int channels = 1;
  float amplitude = 0.5f;
};

/// Writes a sine tone as a 32-bit float WAV file (so the test reads back exactly what it wrote).
inline void writeTone(const std::filesystem::path& file, const Tone& tone) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = tone.sampleRate;
  info.channels = tone.channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  const auto frames = static_cast<sf_count_t>(tone.seconds * tone.sampleRate);
  std::vector<float> samples;
  for (sf_count_t f = 0; f < frames; ++f) {
    const auto value =
        static_cast<float>(tone.amplitude * std::sin(2.0 * std::numbers::pi * tone.hz * f / tone.sampleRate));
    for (int c = 0; c < tone.channels; ++c) samples.push_back(value);
  }
  sf_writef_float(out, samples.data(), frames);
  sf_close(out);
}

struct Channels {
  std::vector<float> left;
  std::vector<float> right;
};

inline Channels split(const std::vector<float>& interleaved) {
  Channels out;
  for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
    out.left.push_back(interleaved[i]);
    out.right.push_back(interleaved[i + 1]);
  }
  return out;
}

inline double rms(const std::vector<float>& samples, std::size_t from = 0) {
  double sum = 0.0;
  std::size_t n = 0;
  for (std::size_t i = from; i < samples.size(); ++i, ++n) sum += double{samples[i]} * samples[i];
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

/// Frequency from upward zero crossings (a pure tone's pitch).
inline double toneFrequency(const std::vector<float>& samples, int rate) {
  int crossings = 0;
  std::size_t first = 0;
  std::size_t last = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

/// Index of the last sample louder than `threshold`, +1; 0 when all are quieter.
inline std::size_t soundingEnd(const std::vector<float>& samples, float threshold = 1e-4f) {
  for (std::size_t i = samples.size(); i-- > 0;)
    if (std::fabs(samples[i]) > threshold) return i + 1;
  return 0;
}

inline std::filesystem::path scratchRoot() {
  static std::atomic<int> counter{0};
  return std::filesystem::temp_directory_path() /
         ("gloam-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

/// A resource root of its own, removed with everything in it at the end.
struct ScratchRoot {
  ScratchRoot() { std::filesystem::create_directories(root); }
  ~ScratchRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::filesystem::path root = scratchRoot();
};

/// The game's own layout: the master with its low-pass filter, and two buses that feed it.
inline constexpr const char* kTestBusLayout =
    "buses:\n  - {name: Master, lowPass: 3000}\n  - {name: SFX, parent: Master}\n  - {name: BGM, parent: Master}\n";

/// Writes the bus layout a server reads from its resource root as it is installed.
inline void writeBusLayout(const std::filesystem::path& root, const std::string& text) {
  std::ofstream(root / "audio_buses.yaml") << text;
}

struct AudioFixture : ScratchRoot, TreeFixture {
  explicit AudioFixture(const std::string& busLayout = kTestBusLayout) : TreeFixture(root) {
    if (!busLayout.empty()) writeBusLayout(root, busLayout);
    registerAudioTypes(classes);
    installAudio(tree, /*headless=*/true);
    audio = tree.service<AudioServer>();
    if (audio) audio->setListening(true);  // these tests hear what is mixed
  }

  /// Writes a tone under the resource root and returns its resource name.
  std::string tone(const std::string& name, const Tone& tone = {}) {
    writeTone(root / name, tone);
    return name;
  }

  /// Runs `seconds` of frames at 60 per second and returns what the mixer produced meanwhile.
  Channels run(double seconds) {
    audio->capture().clear();
    step(static_cast<int>(std::lround(seconds * 60.0)));
    return split(audio->capture().drain());
  }

  AudioServer* audio = nullptr;
};

}  // namespace gloam::testing
