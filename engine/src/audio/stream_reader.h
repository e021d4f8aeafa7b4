#pragma once
// StreamReader: one play of a streamed sound, read from its file a chunk at a time on the mixing
// side. It keeps a short window of decoded frames on the play's timeline: frame t of the
// timeline is frame t of the file on the first pass; after the file's end the timeline goes on
// with silence, or, for a looping play, with the file again from its start, so the mixer reads
// across the seam as if the sound were one long buffer. Opened, and its first chunk decoded, on
// the main loop (that is the work a warm-up takes away); after that only the mixer touches it.
// Its buffer is sized once for the highest pitch, so reading never grows it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gloam/audio/audio_stream.h"
#include "sound_decoder.h"

namespace gloam {

class StreamReader {
 public:
  /// Frames decoded per read of the file.
  static constexpr long kChunkFrames = 4096;

  /// Opens `stream`'s file for a play that starts at timeline frame `fromFrame` and decodes the
  /// first chunk. nullptr with `error` when the file no longer opens.
  static std::unique_ptr<StreamReader> open(const AudioStream& stream, double fromFrame, std::string& error);

  /// Timeline frames [first, first + count), interleaved at the stream's channel count. `first`
  /// never goes back before the last call's; a frame before the start of the file reads as the
  /// file's first frame. `count` is at most windowCapacity().
  const float* window(std::int64_t first, int count, bool loop);
  int windowCapacity() const { return windowCapacity_; }
  /// The timeline frame where a play that does not loop ran out of file; -1 before that.
  std::int64_t end() const { return end_; }
  /// The file frame that timeline frame `frame` stands for.
  double fileFrame(double frame) const;

 private:
  StreamReader(std::unique_ptr<SoundDecoder> decoder, int windowCapacity);
  void discardBefore(std::int64_t first);
  /// Moves the file straight to timeline frame `first`, far past what was read (after a silent
  /// stretch the mixer did not read).
  void jumpTo(std::int64_t first, bool loop);
  /// The file's length: as found at its end, else as it announces it.
  std::int64_t fileLength() const { return fileLength_ > 0 ? fileLength_ : announcedLength_; }
  void decodeMore(bool loop);

  std::unique_ptr<SoundDecoder> decoder_;
  int channels_;
  int windowCapacity_;
  std::vector<float> buffer_;
  std::int64_t bufferStart_ = 0;   // timeline frame of the buffer's first frame
  std::int64_t bufferFrames_ = 0;  // the frame after the last is the one the file gives next
  std::int64_t capacityFrames_ = 0;
  std::int64_t passStart_ = 0;    // timeline frame where the file's current pass began
  std::int64_t fileLength_ = -1;  // known once a pass has reached the file's end
  std::int64_t announcedLength_ = 0;
  std::int64_t end_ = -1;
};

}  // namespace gloam
