#pragma once
// The world's automation commands for sound: the master bus's low-pass filter, which muffles the
// world behind an ending, read by scripts, and the mixed output of a headless run written to a
// file to be listened to or looked at. A headless run mixes nothing until a script listens.
//   expectlowpass on|off HZ TOLERANCE   the filter's switch and its cutoff within TOLERANCE Hz
//   capturesound                        mix from now on and keep the last seconds of it
//   savesound FILE                      the last seconds of the mix as a 16-bit stereo WAV file
namespace gloam {
class Engine;
}

namespace pzq {

void addSoundCommands(gloam::Engine& engine);

}  // namespace pzq
