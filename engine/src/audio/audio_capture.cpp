#include "gloam/audio/audio_capture.h"

#include <algorithm>

namespace gloam {

AudioCapture::AudioCapture(std::size_t frames) : capacity_(std::max<std::size_t>(frames, 1)) {}

void AudioCapture::append(std::span<const float> interleaved) {
  const std::size_t capacityFrames = capacity();
  if (buffer_.empty()) buffer_.resize(capacityFrames * 2);
  std::size_t count = interleaved.size() / 2;
  const float* from = interleaved.data();
  if (count >= capacityFrames) {
    // Only the newest frames fit: they fill the ring from its start.
    std::copy_n(from + (count - capacityFrames) * 2, capacityFrames * 2, buffer_.begin());
    start_ = 0;
    frames_ = capacityFrames;
    return;
  }
  // At most two runs: up to the end of the ring, then from its start.
  const std::size_t write = (start_ + frames_) % capacityFrames;
  const std::size_t first = std::min(count, capacityFrames - write);
  std::copy_n(from, first * 2, buffer_.begin() + static_cast<std::ptrdiff_t>(write * 2));
  std::copy_n(from + first * 2, (count - first) * 2, buffer_.begin());
  frames_ += count;
  if (frames_ > capacityFrames) {
    start_ = (start_ + frames_ - capacityFrames) % capacityFrames;
    frames_ = capacityFrames;
  }
}

std::vector<float> AudioCapture::drain() {
  std::vector<float> out(frames_ * 2);
  const std::size_t first = std::min(frames_, capacity() - start_);
  std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(start_ * 2), first * 2, out.begin());
  std::copy_n(buffer_.begin(), (frames_ - first) * 2, out.begin() + static_cast<std::ptrdiff_t>(first * 2));
  start_ = 0;
  frames_ = 0;
  return out;
}

}  // namespace gloam
