/*
 * Turns one brightness number into four light and colour properties of the world environment. The
 * stored value is applied when the node becomes ready, and after that each brightness signal
 * updates Global and relights the scene.
 */
#include "game/settings/environment_brightness.h"

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"

namespace pzq {

const gloam::ClassInfo& EnvironmentBrightness::staticClassInfo() {
  static const gloam::ClassInfo info = gloam::ClassBuilder<EnvironmentBrightness>(
                                           "EnvironmentBrightness", &gloam::WorldEnvironment::staticClassInfo(), false)
                                           .method("onSetBrightness", &EnvironmentBrightness::onSetBrightness)
                                           .build();
  return info;
}

void EnvironmentBrightness::ready() {
  applyBrightness(global(*this).brightness);
  signalBus(*this).setBrightness.connect(this, &EnvironmentBrightness::onSetBrightness);
}

void EnvironmentBrightness::onSetBrightness(double value) {
  global(*this).brightness = value;
  applyBrightness(value);
}

// With b = 0.25 the four properties become 1.05, 0.225, 1.05 and 0.0625, in the order written. The
// value is not clamped here.
void EnvironmentBrightness::applyBrightness(double b) {
  const float x = static_cast<float>(b);
  ambientSkyContribution = 0.8f + x;
  backgroundEnergy = 0.15f + 0.3f * x;  // remap(b, 0, 1, 0.15, 0.45)
  adjustmentBrightness = 0.8f + x;
  ambientEnergy = x / 4.0f;
}

}  // namespace pzq
