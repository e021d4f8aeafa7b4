/*
 * Keeps the filter shader and the antialiasing in step with two switches that arrive over the
 * signal bus. Both handlers store the new value in Global before applying it, so the sender need
 * not write the field itself.
 */
#include "game/settings/screen_filter.h"

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "gloam/render/render_service.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {

const gloam::ClassInfo& ScreenFilter::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<ScreenFilter>("ScreenFilter", &gloam::ScreenEffect::staticClassInfo(), false)
          .method("onToggleEffects", &ScreenFilter::onToggleEffects)
          .method("onToggleAA", &ScreenFilter::onToggleAA)
          .build();
  return info;
}

void ScreenFilter::ready() {
  // The shader starts from the stored value, because the signal only reports later changes.
  setShaderParameter("enabled", global(*this).filtereffects);
  SignalBus& bus = signalBus(*this);
  bus.toggleEffects.connect(this, &ScreenFilter::onToggleEffects);
  bus.toggleAA.connect(this, &ScreenFilter::onToggleAA);
}

void ScreenFilter::onToggleEffects(bool on) {
  global(*this).filtereffects = on;
  setShaderParameter("enabled", on);
}

void ScreenFilter::onToggleAA(bool on) {
  global(*this).aa = on;
  // Without a render service the choice is still stored and only the switch is skipped.
  if (auto* render = tree()->service<gloam::RenderService>()) render->setAntialiasing(on);
}

}  // namespace pzq
