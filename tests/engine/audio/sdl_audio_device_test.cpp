// The SDL device keeps the mixer running even on a machine without a sound card (CI): it then
// falls back to SDL's dummy driver.
#include "sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio_fixture.h"
#include "gloam/audio/audio_stream_player.h"
#include "mixer.h"

namespace gloam {
namespace {

TEST(SdlAudioDeviceTest, OpensSomeDeviceAndItsThreadMixes) {
  Mixer mixer({-1, 0, 0});
  std::string notes;
  std::string error;
  std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::open(mixer, notes, error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_FALSE(device->driver().empty());
  device->start();
  // Waits for the device thread's first callbacks, not for any speed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (mixer.framesMixed() < 4800 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(mixer.framesMixed(), 4800u) << "driver " << device->driver() << "; " << notes;
}

// The device opens on a thread of its own while the game runs on; a sound started meanwhile plays
// on the game's clock and goes on, from where it was, on the device once that takes over.
TEST(SdlAudioDeviceTest, TakesOverASoundStartedWhileItOpened) {
  testing::ScratchRoot scratch;
  testing::writeTone(scratch.root / "Audio/tone.wav", {.seconds = 30.0});
  testing::TreeFixture f(scratch.root);
  registerAudioTypes(f.classes);
  installAudio(f.tree, /*headless=*/false);
  auto* audio = f.tree.service<AudioServer>();
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream("Audio/tone.wav"));
  player->play();
  EXPECT_EQ(audio->output(), AudioServer::Output::Clocked) << "the first frame does not wait for the device";
  // Waits for the opening thread and then the device's callbacks, not for any speed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int clockedFrames = 0;
  for (; audio->output() != AudioServer::Output::Device && std::chrono::steady_clock::now() < deadline;
       ++clockedFrames) {
    f.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(audio->output(), AudioServer::Output::Device)
      << (f.tree.console().lines().empty() ? "" : f.tree.console().lines().back());
  EXPECT_EQ(audio->outputName().rfind("sdl:", 0), 0u) << audio->outputName();
  const double atTakeOver = player->getPlaybackPosition();
  EXPECT_GE(atTakeOver, (clockedFrames - 2) / 60.0) << "the clock's frames count";
  while (player->getPlaybackPosition() < atTakeOver + 0.05 && std::chrono::steady_clock::now() < deadline) {
    f.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(player->getPlaybackPosition(), atTakeOver + 0.05);
  EXPECT_TRUE(player->playing());
}

}  // namespace
}  // namespace gloam
