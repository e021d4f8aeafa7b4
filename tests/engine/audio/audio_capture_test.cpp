// The capture keeps the newest frames in order whatever the sizes of the blocks that arrive:
// blocks that wrap around the ring, blocks larger than it, and a drain between blocks.
#include "gloam/audio/audio_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace gloam {
namespace {

struct CaptureCase {
  const char* name;
  std::vector<std::size_t> blocks;  // frames per append; 0 drains instead
};

class AudioCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(AudioCaptureTest, KeepsTheNewestFramesInOrder) {
  constexpr std::size_t kCapacity = 5;
  AudioCapture capture(kCapacity);
  std::vector<float> expected;  // every frame since the last drain, interleaved
  float next = 1.0f;
  for (const std::size_t frames : GetParam().blocks) {
    if (frames == 0) {
      capture.drain();
      expected.clear();
      continue;
    }
    std::vector<float> block;
    for (std::size_t f = 0; f < frames; ++f, next += 1.0f) {
      block.push_back(next);
      block.push_back(-next);
    }
    capture.append(block);
    expected.insert(expected.end(), block.begin(), block.end());
  }
  const std::size_t kept = std::min(expected.size() / 2, kCapacity);
  EXPECT_EQ(capture.frames(), kept);
  const std::vector<float> newest(expected.end() - static_cast<std::ptrdiff_t>(kept * 2), expected.end());
  EXPECT_EQ(capture.drain(), newest);
  EXPECT_EQ(capture.frames(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Blocks, AudioCaptureTest,
                         ::testing::Values(CaptureCase{"FitsWhole", {2, 2}}, CaptureCase{"FillsExactly", {5}},
                                           CaptureCase{"WrapsAround", {3, 4}}, CaptureCase{"WrapsTwice", {4, 4, 4}},
                                           CaptureCase{"LargerThanTheRing", {2, 7}},
                                           CaptureCase{"FrameByFrame", {1, 1, 1, 1, 1, 1, 1, 1}},
                                           CaptureCase{"AfterADrain", {4, 0, 3, 3}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace gloam
