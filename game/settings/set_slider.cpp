/*
 * Edits a numeric Global field selected by the slider's node name, and applies brightness and
 * volume changes at once. A changed value passes through one handler to the signal bus or the
 * audio server, then into Global and the label. Input depends on a frozen flag that the accept
 * action flips: frozen sliders let the focus move on, unfrozen ones are being edited, and opacity
 * shows which. Keyboard and pad handle that flag in separate methods. The label's own text must be
 * saved before the first update, because the number is appended to it.
 */
#include "game/settings/set_slider.h"

#include <cmath>

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/menus/menu_flow.h"
#include "gloam/audio/audio_server.h"
#include "gloam/input/input_map.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/ui/label.h"
#include "gloam/ui/ui_service.h"

namespace pzq {
namespace {

constexpr float kUnfocused = 0.1f;
constexpr float kPadFocused = 0.55f;
constexpr float kKeyboardFrozen = 0.3f;
constexpr float kEditing = 1.0f;
constexpr double kSilentVolume = -101.0;  // a volume slider's value + 101 is the shown number
constexpr int kOverlayDepth = 4;

bool isVolume(const std::string& field) { return field == "SFXvolume" || field == "BGMvolume"; }

}  // namespace

SetSlider::SetSlider() { setInputProcessing(true); }

const gloam::ClassInfo& SetSlider::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<SetSlider>("SetSlider", &gloam::HSlider::staticClassInfo(), false)
          .method("onValueChanged", &SetSlider::onValueChanged)
          .method("frozen", &SetSlider::frozen)
          .build();
  return info;
}

// A volume of -21 shows as -21 + 101 = 80, and a brightness of 0.25 shows as 25.
long SetSlider::shownNumber(const std::string& field, double value) {
  return std::lround(isVolume(field) ? value - kSilentVolume : value * 100.0);
}

// Mutes when the shown number rounds to 0, as it does for -101 and -100.7. Otherwise a quarter of
// the value is the level in decibels, so -40 gives -10 dB.
SetSlider::BusLevel SetSlider::busLevel(double value) {
  if (std::lround(value - kSilentVolume) == 0) return {true, static_cast<float>(value)};
  return {false, static_cast<float>(value / 4.0)};
}

void SetSlider::ready() {
  Global& state = global(*this);
  if (state.onTitleScreen() && name() == "brightness")
    if (gloam::Node* controls = findInOverlay(*this, "controlsButton", kOverlayDepth))
      setFocusNeighbour(gloam::Side::Top, controls->path());
  setOpacity(kUnfocused);
  frozen_ = true;
  if (auto* label = dynamic_cast<gloam::Label*>(findChild(name() + "Label"))) labelText_ = label->text;
  valueChanged.connect(this, &SetSlider::onValueChanged);
  gloam::Variant stored;
  if (gloam::getProperty(state, name(), stored) && stored.isNumber()) setValue(stored.asFloat());
  // Called here as well, so the label carries its number even when no stored value was loaded.
  updateLabel();
}

void SetSlider::onValueChanged(double value) {
  const std::string& field = name();
  Global& state = global(*this);
  if (field == "brightness") signalBus(*this).emitSetBrightness(value);
  if (field == "SFXvolume") setBusVolume("SFX", value);
  if (field == "BGMvolume") setBusVolume("BGM", value);
  // For brightness the signal's listener stores the same value, so this second write changes
  // nothing.
  gloam::setProperty(state, field, value);
  updateLabel();
}

void SetSlider::setBusVolume(const char* bus, double value) {
  auto* audio = tree()->service<gloam::AudioServer>();
  // A missing audio service becomes -1 and leaves by the same check as a negative bus index.
  const int index = audio ? audio->busIndex(bus) : -1;
  if (index < 0) return;
  const BusLevel level = busLevel(value);
  audio->setBusMute(index, level.mute);
  audio->setBusVolumeDb(index, level.volumeDb);
}

void SetSlider::updateLabel() {
  // Builds from the saved text rather than the label's current one, otherwise each change would
  // append another number.
  if (auto* label = dynamic_cast<gloam::Label*>(findChild(name() + "Label")))
    label->text = labelText_ + " (" + std::to_string(shownNumber(name(), value())) + ")";
}

void SetSlider::input(gloam::InputEvent& event) {
  Global& state = global(*this);
  editable = state.slidersEditable();
  if (state.usingKeyboard())
    keyboardInput(event);
  else
    padInput(event);
  // Read again because an accept press in the pad branch can change the shared flag during this
  // event.
  editable = state.slidersEditable();
}

void SetSlider::padInput(const gloam::InputEvent& event) {
  if (!hasFocus()) {
    setOpacity(kUnfocused);
    return;
  }
  // An unfrozen slider keeps full opacity while it is edited, not just until the next event.
  setOpacity(frozen_ ? kPadFocused : kEditing);
  if (isPress(event, "ui_accept")) {
    frozen_ = !frozen_;
    setOpacity(frozen_ ? kUnfocused : kEditing);
    // Publishes the mode in Global, which the slider consults for whether it may be edited.
    global(*this).sliderEditable = !frozen_;
  }
  // While editing, up and down are consumed here so that they don't go on to move the focus.
  if (!frozen_ && (isPress(event, "ui_up") || isPress(event, "ui_down"))) tree()->setInputHandled();
}

void SetSlider::keyboardInput(const gloam::InputEvent& event) {
  if (!hasFocus()) {
    setOpacity(kUnfocused);
    return;
  }
  if (frozen_) setOpacity(kKeyboardFrozen);
  if (isPress(event, "ui_accept")) {
    frozen_ = !frozen_;
    setOpacity(frozen_ ? kKeyboardFrozen : kEditing);
    // The press that switches the mode does nothing else.
    return;
  }
  if (frozen_) {
    // A frozen slider spends a direction press on moving the focus, and the event is consumed only
    // if the focus really moved.
    if (moveFocusAway(event)) tree()->setInputHandled();
  } else if (isPress(event, "ui_up") || isPress(event, "ui_down")) {
    tree()->setInputHandled();
  }
}

// Tries the four directions in turn and returns true only after handing the focus to a neighbour.
bool SetSlider::moveFocusAway(const gloam::InputEvent& event) {
  static constexpr std::pair<const char*, gloam::Side> kDirections[] = {{"ui_right", gloam::Side::Right},
                                                                        {"ui_left", gloam::Side::Left},
                                                                        {"ui_down", gloam::Side::Bottom},
                                                                        {"ui_up", gloam::Side::Top}};
  for (const auto& [action, side] : kDirections) {
    if (!isPress(event, action)) continue;
    gloam::Control* next = ui() ? ui()->focusNeighbour(*this, side) : nullptr;
    if (!next) return false;  // no neighbour that way: the slider itself moves
    next->grabFocus();
    return true;
  }
  return false;
}

// Echo events are rejected, so holding accept down flips the frozen flag once instead of
// repeatedly.
bool SetSlider::isPress(const gloam::InputEvent& event, const char* action) const {
  return !event.echo && tree()->inputMap().isActionEvent(event, action, true);
}

}  // namespace pzq
