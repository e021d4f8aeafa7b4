#include "stream_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gloam {

namespace {
// The mixer's block and highest pitch bound how far one block reads (see Mixer and PlayerVoice).
constexpr int kBlockFrames = 256;
constexpr double kMaxPitch = 16.0;
constexpr int kOutputRate = 48000;
}  // namespace

StreamReader::StreamReader(std::unique_ptr<SoundDecoder> decoder, int windowCapacity)
    : decoder_(std::move(decoder)),
      channels_(decoder_->channels()),
      windowCapacity_(windowCapacity),
      capacityFrames_(windowCapacity + kChunkFrames),
      announcedLength_(decoder_->announcedFrames()) {
  buffer_.resize(static_cast<std::size_t>(capacityFrames_ * channels_));
}

std::unique_ptr<StreamReader> StreamReader::open(const AudioStream& stream, double fromFrame, std::string& error) {
  std::unique_ptr<SoundDecoder> decoder = SoundDecoder::open(stream.file, error);
  if (!decoder) return nullptr;
  const double maxStep = kMaxPitch * decoder->sampleRate() / kOutputRate;
  const int capacity = static_cast<int>(std::ceil(kBlockFrames * maxStep)) + 4;
  auto reader = std::unique_ptr<StreamReader>(new StreamReader(std::move(decoder), capacity));
  // The mixer's first window starts one frame before the play, for its interpolation.
  const auto first = static_cast<std::int64_t>(std::floor(std::max(fromFrame, 0.0))) - 1;
  if (first >= 0) {
    reader->bufferStart_ = first;
    if (!reader->decoder_->seek(first)) reader->end_ = first;  // beyond the end: silence
    reader->decodeMore(false);
    return reader;
  }
  reader->decodeMore(false);
  // Frame -1 repeats the first frame, as a decoded sound reads before its start.
  const auto frameSize = static_cast<std::size_t>(reader->channels_);
  std::memmove(reader->buffer_.data() + frameSize, reader->buffer_.data(),
               static_cast<std::size_t>(reader->bufferFrames_) * frameSize * sizeof(float));
  reader->bufferStart_ = -1;
  ++reader->bufferFrames_;
  return reader;
}

const float* StreamReader::window(std::int64_t first, int count, bool loop) {
  count = std::clamp(count, 0, windowCapacity_);
  if (first > bufferStart_ + bufferFrames_ + kChunkFrames) jumpTo(first, loop);
  discardBefore(first);
  while (bufferStart_ + bufferFrames_ < first + count) {
    decodeMore(loop);
    discardBefore(first);
  }
  return buffer_.data() + (first - bufferStart_) * channels_;
}

void StreamReader::jumpTo(std::int64_t first, bool loop) {
  bufferStart_ = first;
  bufferFrames_ = 0;
  if (end_ >= 0) return;  // past the end of a play that does not loop: silence on
  const std::int64_t length = fileLength();
  const std::int64_t frame = loop && length > 0 ? first % length : first;
  if (!decoder_->seek(frame)) {
    end_ = first;
    return;
  }
  passStart_ = first - frame;
}

void StreamReader::discardBefore(std::int64_t first) {
  if (first <= bufferStart_) return;
  const std::int64_t dropped = std::min(first - bufferStart_, bufferFrames_);
  const std::int64_t kept = bufferFrames_ - dropped;
  if (kept > 0)
    std::memmove(buffer_.data(), buffer_.data() + dropped * channels_,
                 static_cast<std::size_t>(kept * channels_) * sizeof(float));
  bufferStart_ += dropped;
  bufferFrames_ = kept;
}

void StreamReader::decodeMore(bool loop) {
  const long room = static_cast<long>(std::min<std::int64_t>(capacityFrames_ - bufferFrames_, kChunkFrames));
  float* out = buffer_.data() + bufferFrames_ * channels_;
  const std::int64_t next = bufferStart_ + bufferFrames_;
  if (end_ < 0) {
    const long got = decoder_->read(out, room);
    if (got > 0) {
      bufferFrames_ += got;
      return;
    }
    // The file's end. A pass that gave nothing cannot loop: the file would never give a frame.
    if (fileLength_ < 0) fileLength_ = next - passStart_;
    if (loop && next > passStart_ && decoder_->seek(0)) {
      passStart_ = next;
      return;
    }
    end_ = next;
  }
  std::fill_n(out, room * channels_, 0.0f);
  bufferFrames_ += room;
}

double StreamReader::fileFrame(double frame) const {
  const auto length = static_cast<double>(fileLength());
  if (length <= 0.0 || frame < length) return std::max(frame, 0.0);
  return std::fmod(frame, length);
}

}  // namespace gloam
