// The link between the main loop and the mixer thread: command order when the queue is full, and
// the lifetime of streams that the mixer may still be reading.
#include "mixer_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "gloam/audio/audio_stream.h"
#include "mixer.h"

namespace gloam {
namespace {

std::shared_ptr<const AudioStream> constantStream(float value, int frames = 48000) {
  auto stream = std::make_shared<AudioStream>();
  stream->name = "constant";
  stream->samples.assign(static_cast<std::size_t>(frames), value);
  return stream;
}

struct MixerFixture {
  std::vector<float> mix(int frames = 512) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    control.flush();
    mixer.mix(out.data(), frames);
    return out;
  }
  Mixer mixer{{-1, 0, 0}};
  MixerControl control{mixer};
};

TEST(MixerControlTest, CommandsBeyondTheQueueWaitInOrder) {
  MixerFixture f;
  const int slot = f.control.acquireVoice();
  f.control.start(slot, constantStream(0.5f), 0.0, {});
  // Far more changes than the queue holds; only the last one may count in the end.
  const std::size_t changes = 3 * Mixer::kQueueCapacity;
  for (std::size_t i = 0; i < changes; ++i) {
    VoiceParams params;
    params.gainLeft = params.gainRight = (i + 1 == changes) ? 0.25f : 1.0f;
    f.control.setParams(slot, params);
  }
  std::vector<float> out;
  for (int frame = 0; frame < 5; ++frame) out = f.mix();
  EXPECT_FLOAT_EQ(out.back(), 0.125f);
  EXPECT_EQ(f.mixer.commandsDone(), changes + 1);
}

TEST(MixerControlTest, ReplacedStreamLivesUntilTheMixerHasMovedOn) {
  MixerFixture f;
  const int slot = f.control.acquireVoice();
  auto first = constantStream(0.5f);
  std::weak_ptr<const AudioStream> watch = first;
  f.control.start(slot, std::move(first), 0.0, {});
  f.mix();
  f.control.start(slot, constantStream(0.25f), 0.0, {});
  f.control.flush();
  EXPECT_FALSE(watch.expired()) << "dropped while the mixer could still read it";
  f.mix();  // the mixer reads the new start here
  f.control.flush();
  EXPECT_TRUE(watch.expired());
}

TEST(MixerControlTest, StoppedVoiceFadesWithinOneBlockAndReportsNoEnd) {
  MixerFixture f;
  const int slot = f.control.acquireVoice();
  const std::uint32_t serial = f.control.start(slot, constantStream(0.5f), 0.0, {});
  f.mix();
  f.control.stop(slot);
  const std::vector<float> out = f.mix(Mixer::kBlockFrames * 2);
  EXPECT_GT(out[0], 0.0f);
  EXPECT_EQ(out[2 * Mixer::kBlockFrames], 0.0f);
  const VoiceReport report = f.control.report(slot);
  EXPECT_EQ(report.serial, serial);
  EXPECT_FALSE(report.ended);
}

// The device thread mixes while the main loop starts, changes and stops voices and reads their
// reports, as in the game. Run under the thread sanitizer, this shows the link is race-free.
TEST(MixerControlTest, MixingOnAnotherThreadWhileTheMainLoopCommands) {
  Mixer mixer({-1, 0, 0});
  MixerControl control(mixer);
  std::atomic<bool> running{true};
  std::thread device([&] {
    std::vector<float> out(512 * 2);
    while (running.load()) mixer.mix(out.data(), 512);
  });
  std::vector<int> slots;
  for (int i = 0; i < 32; ++i) slots.push_back(control.acquireVoice());
  std::uint32_t lastSerial = 0;
  int lastStarted = 0;
  for (int frame = 0; frame < 400; ++frame) {
    const int slot = slots[static_cast<std::size_t>(frame % 32)];
    if (frame % 3 == 0) {
      lastSerial = control.start(slot, constantStream(0.01f, 4800), 0.0, {});
      lastStarted = slot;
    } else if (frame % 3 == 1) {
      control.setParams(slot, {0.5f, 0.25f, 1.5f, 1, true, false});
    } else {
      control.stop(slot);
    }
    control.flush();
    (void)control.report(slot);
    std::this_thread::yield();
  }
  control.flush();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (control.report(lastStarted).serial != lastSerial && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  running = false;
  device.join();
  EXPECT_EQ(control.report(lastStarted).serial, lastSerial);
}

TEST(MixerControlTest, VoiceSlotsRunOutAndComeBack) {
  MixerFixture f;
  std::vector<int> slots;
  for (int i = 0; i < Mixer::kVoiceCapacity; ++i) slots.push_back(f.control.acquireVoice());
  EXPECT_EQ(f.control.acquireVoice(), -1);
  f.control.releaseVoice(slots[7]);
  EXPECT_EQ(f.control.acquireVoice(), slots[7]);
}

}  // namespace
}  // namespace gloam
