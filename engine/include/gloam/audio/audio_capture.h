#pragma once
// AudioCapture: the last seconds of mixed output, kept when the mixer runs on the game's clock
// (headless runs and tests). Interleaved stereo float frames at the mix rate; main loop only.
#include <cstddef>
#include <span>
#include <vector>

namespace gloam {

class AudioCapture {
 public:
  /// Keeps at most `frames` stereo frames; older frames are dropped first.
  explicit AudioCapture(std::size_t frames);

  void append(std::span<const float> interleaved);
  /// Stereo frames held now.
  std::size_t frames() const { return frames_; }
  std::size_t capacity() const { return capacity_; }
  /// Copies out the held frames, oldest first, interleaved left/right, and empties the capture.
  std::vector<float> drain();
  void clear() { frames_ = 0; }

 private:
  std::size_t capacity_;
  std::vector<float> buffer_;  // allocated by the first append: a run with a device has none
  std::size_t start_ = 0;      // index of the oldest frame
  std::size_t frames_ = 0;
};

}  // namespace gloam
