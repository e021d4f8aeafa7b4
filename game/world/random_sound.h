#pragma once
// randomSound: the distant dogs of the town. Every 100th frame drawn, while the player (the node
// `Player` beside this player's parent) is outdoors, a draw from 1 to 50 barks when it is 1, 2 or
// 3, with that bark's file: a chance of 3 in 50 at each such moment.
#include <cstdint>
#include <string>

#include "gloam/audio/audio_stream_player_3d.h"

namespace pzq {

class RandomSound : public gloam::AudioStreamPlayer3D {
  GLOAM_CLASS(RandomSound, gloam::AudioStreamPlayer3D)

 public:
  static constexpr std::uint64_t kEveryFrames = 100;
  static constexpr int kDrawRange = 50;
  static constexpr int kBarks = 3;

  RandomSound();

  /// Answers one draw as a bark moment would; true when a bark sounded. Exposed so the draw can
  /// be forced.
  bool answerDraw(int draw);

  void physicsProcess(double delta) override;

 private:
  std::string playerLocation() const;
  bool playerIndoors() const;
};

}  // namespace pzq
