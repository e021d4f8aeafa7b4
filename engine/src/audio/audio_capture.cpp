#include "gloam/audio/audio_capture.h"

#include <algorithm>

namespace gloam {

AudioCapture::AudioCapture(std::size_t frames) : buffer_(std::max<std::size_t>(frames, 1) * 2) {}

void AudioCapture::append(std::span<const float> interleaved) {
  const std::size_t capacityFrames = capacity();
  for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
    const std::size_t slot = (start_ + frames_) % capacityFrames;
    buffer_[slot * 2] = interleaved[i];
    buffer_[slot * 2 + 1] = interleaved[i + 1];
    if (frames_ < capacityFrames)
      ++frames_;
    else
      start_ = (start_ + 1) % capacityFrames;
  }
}

std::vector<float> AudioCapture::drain() {
  std::vector<float> out;
  out.reserve(frames_ * 2);
  for (std::size_t i = 0; i < frames_; ++i) {
    const std::size_t slot = (start_ + i) % capacity();
    out.push_back(buffer_[slot * 2]);
    out.push_back(buffer_[slot * 2 + 1]);
  }
  start_ = 0;
  frames_ = 0;
  return out;
}

}  // namespace gloam
