/*
 * Moves the low-pass cutoff of the master bus one step per call, with the audio server holding the
 * state between calls.
 */
#include "game/core/sound_muffler.h"

#include "gloam/audio/audio_server.h"

namespace pzq {
namespace {

constexpr int kMasterBus = 0;
constexpr int kLowPassEffect = 0;

}  // namespace

void muffleSound(gloam::AudioServer& audio, bool audioDistort, double delta) {
  const float cutoff = audio.lowPassCutoff();
  if (audioDistort && cutoff > 1.0f) {
    audio.setBusEffectEnabled(kMasterBus, kLowPassEffect, true);
    audio.setLowPassCutoff(cutoff - kMuffleRate * static_cast<float>(delta));
  } else if (!audioDistort && cutoff < audio.lowPassOpenCutoff()) {
    audio.setLowPassCutoff(audio.lowPassOpenCutoff());
    audio.setBusEffectEnabled(kMasterBus, kLowPassEffect, false);
  }
  // The last step can overshoot: from 2 Hz, a tick of 1/60 s takes off about 3.67 and leaves
  // -1.67, which becomes 0.
  if (audio.lowPassCutoff() < 0.0f) audio.setLowPassCutoff(0.0f);
}

}  // namespace pzq
