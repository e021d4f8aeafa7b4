// The SDL device keeps the mixer running even on a machine without a sound card (CI): it then
// falls back to SDL's dummy driver.
#include "sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
  // Waits for the device thread's first callbacks, not for any speed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (mixer.framesMixed() < 4800 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(mixer.framesMixed(), 4800u) << "driver " << device->driver() << "; " << notes;
}

}  // namespace
}  // namespace gloam
