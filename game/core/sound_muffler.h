#pragma once
// The muffling of all sound behind an ending screen: the master bus's low-pass filter closes at
// 220 Hz per second while Global.audioDistort is set (from the 3000 Hz that audio_buses.yaml
// opens it at to nothing in about 13.6 s), and snaps back open, switched off, once it is cleared.
// Called by Global every physics tick, also while the tree is paused.
namespace gloam {
class AudioServer;
}

namespace pzq {

inline constexpr float kMuffleRate = 220.0f;  ///< Hz per second

void muffleSound(gloam::AudioServer& audio, bool audioDistort, double delta);

}  // namespace pzq
