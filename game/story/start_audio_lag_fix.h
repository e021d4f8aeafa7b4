#pragma once
// startAudio_lagFix: the sound warm-up of the start of a game. On a positional sound player in the
// world it plays every sound of Audio/, Audio/Car/ and Audio/Steps/ once, one every fourth drawn
// frame, into the bus the start sequence has muted, so no sound is decoded for the first time
// while the player listens; then it removes its node.
#include <cstdint>
#include <string>
#include <vector>

#include "gloam/audio/audio_stream_player_3d.h"

namespace pzq {

class StartAudioLagFix : public gloam::AudioStreamPlayer3D {
  GLOAM_CLASS(StartAudioLagFix, gloam::AudioStreamPlayer3D)

 public:
  StartAudioLagFix();

  std::int64_t frameStart = 0;
  std::vector<std::string> audiofiles;  ///< file names, in folder order
  int i = 0;

  /// The folder a warm-up file lives in, chosen by its name ("Step", "car" or neither).
  static std::string folderOf(const std::string& file);

  void ready() override;
  void physicsProcess(double delta) override;
};

}  // namespace pzq
