/*
 * Toggles the parent light while the sound is muted and puts its scene visibility back once bus 0
 * is at exactly 0 dB. ready saves that visibility first, and after Global.start is set the light
 * is left alone.
 */
#include "game/story/start_light_lag_fix.h"

#include "game/core/global.h"
#include "game/core/singletons.h"
#include "gloam/audio/audio_server.h"
#include "gloam/render/light_3d.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {

const gloam::ClassInfo& StartLightLagFix::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<StartLightLagFix>("startLight_lagFix", &gloam::Node::staticClassInfo(), false)
          .field("status", &StartLightLagFix::status)
          .build();
  return info;
}

StartLightLagFix::StartLightLagFix() { setPhysicsProcessing(true); }

gloam::Light3D* StartLightLagFix::light() const { return dynamic_cast<gloam::Light3D*>(parent()); }

void StartLightLagFix::ready() {
  if (gloam::Light3D* l = light()) status = l->visible();
}

void StartLightLagFix::physicsProcess(double delta) {
  (void)delta;
  gloam::Light3D* l = light();
  if (!l || global(*this).start) return;
  const auto* audio = tree()->service<gloam::AudioServer>();
  const bool muted = audio && audio->busVolumeDb(0) != 0.0f;
  if (!muted) {
    l->setVisible(status);
    return;
  }
  const std::uint64_t drawn = tree()->framesDrawn();
  // Several physics steps can fall on one drawn frame; remembering it allows one toggle, so frame
  // 6 flips the light once and frame 9 flips it again.
  if (drawn % 3 == 0 && frame != drawn) {
    frame = drawn;
    l->setVisible(!l->visible());
  }
}

}  // namespace pzq
