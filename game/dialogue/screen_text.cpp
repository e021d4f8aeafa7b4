/*
 * Plays a message list on the HUD, one character or directive per timer timeout. play stores the
 * list and sets newDialogue, physicsProcess locks the player and starts the timer, and onNextChar
 * then sends the current entry to typeLine or runDirective. A fully typed line stops the timer and
 * waits for input, which leads through skip to stop_dialogue; that steps to the next entry or ends
 * the list. messages, currentMessage and current_char are the shared position, and an ended list
 * leaves one empty entry at index 0.
 */
#include "game/dialogue/screen_text.h"

#include <array>
#include <cstdlib>

#include "game/core/global.h"
#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/dialogue/dialogue_options.h"
#include "game/dialogue/object_text.h"
#include "game/dialogue/utf8.h"
#include "gloam/animation/animation_player.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/core/text_form.h"
#include "gloam/input/input.h"
#include "gloam/input/input_map.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/timer.h"
#include "gloam/ui/button.h"
#include "gloam/ui/color_rect.h"

namespace pzq {
namespace {

// Speed of an INSTANT fade; the pause after it is then 5 / 64, about 0.08 seconds.
constexpr int kInstantFade = 64;
// Seconds the dialogue waits for a fade at speed 1.
constexpr double kFadeLength = 5.0;
const gloam::Color kWhite{1, 1, 1, 1};
constexpr std::array<gloam::Color, 3> kLightVoice = {{{1, 0, 0, 1}, {0.75f, 0.75f, 0, 1}, {0.2f, 0.7f, 0.4f, 1}}};
constexpr std::array<gloam::Color, 5> kHeavyVoice = {
    {{0.6f, 0.6f, 0, 1}, {0.6f, 0.4f, 1, 1}, {0, 0, 0, 0}, {0, 0.75f, 0.75f, 1}, {0.15f, 0.5f, 1, 1}}};

template <std::size_t N>
bool listed(const std::array<gloam::Color, N>& list, const gloam::Color& c) {
  for (const gloam::Color& entry : list)
    if (entry == c) return true;
  return false;
}

}  // namespace

const gloam::ClassInfo& ScreenText::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<ScreenText>("ScreenText", &gloam::Label::staticClassInfo(), false)
          .field("messages", &ScreenText::messages)
          .field("currentMessage", &ScreenText::currentMessage)
          .field("new", &ScreenText::newDialogue)
          .field("display", &ScreenText::display)
          .field("current_char", &ScreenText::current_char)
          .field("typingSpeed", &ScreenText::typingSpeed)
          .field("pauseWait", &ScreenText::pauseWait)
          .property(
              "textTarget", [](const ScreenText& s) { return static_cast<gloam::Node*>(s.textTarget.get()); },
              [](ScreenText& s, gloam::Node* n) { s.textTarget = dynamic_cast<ObjectText*>(n); })
          .method("onNextChar", &ScreenText::onNextChar)
          .method("stop_dialogue", &ScreenText::stop_dialogue)
          .build();
  return info;
}

ScreenText::ScreenText() {
  setPhysicsProcessing(true);
  setInputProcessing(true);
}

gloam::Timer* ScreenText::timer() const { return getNodeAs<gloam::Timer>("next_char"); }
gloam::ColorRect* ScreenText::blackScreen() const {
  return getNodeAs<gloam::ColorRect>("../../BlackScreenCanvas/BlackScreen");
}
gloam::AnimationPlayer* ScreenText::blackNode() const {
  gloam::ColorRect* black = blackScreen();
  return black ? black->getNodeAs<gloam::AnimationPlayer>("FadeBlack") : nullptr;
}
DialogueOptions* ScreenText::options() const { return getNodeAs<DialogueOptions>("../dialogueOptionsControl"); }
// A missing black screen counts as clear.
float ScreenText::blackAlpha() const {
  gloam::ColorRect* black = blackScreen();
  return black ? black->color.a : 0.0f;
}

void ScreenText::ready() {
  if (gloam::Timer* t = timer()) {
    t->waitTime = typingSpeed;
    t->oneShot = false;
    t->timeout.connect(this, &ScreenText::onNextChar);
  }
}

void ScreenText::startDialogue(ObjectText* target, MessageList list) {
  if (target) textTarget = target;
  play(std::move(list));
}

// Only hands the list over; typing starts on a physics tick. currentMessage is not reset here:
// play relies on the 0 that an ended list leaves behind.
void ScreenText::play(MessageList list) {
  messages = std::move(list);
  newDialogue = true;
}

void ScreenText::physicsProcess(double delta) {
  (void)delta;
  if (!newDialogue) return;
  global(*this).PlayerLock = true;
  newDialogue = false;
  if (gloam::Timer* t = timer()) t->start();
}

void ScreenText::restartTimer() {
  if (gloam::Timer* t = timer()) {
    t->waitTime = typingSpeed;
    t->start();
  }
}

void ScreenText::advance() {
  ++currentMessage;
  restartTimer();
}

void ScreenText::showAdvanceIcon(bool on) {
  if (auto* icon = getNodeAs<gloam::Control>("textAdvanceIcon")) icon->setVisible(on);
}

void ScreenText::onNextChar() {
  // Reached when the last entry was a directive that moved on, such as TASK, PAUSE or EVAL.
  if (currentMessage >= static_cast<int>(messages.size())) {
    if (gloam::Timer* t = timer()) t->stop();
    stop_dialogue();
    return;
  }
  pauseWait = false;
  // A copy, because the SETTEXT case replaces `messages` before it reads the digit from the entry.
  const std::string entry = messages[currentMessage];
  const Directive directive = directiveOf(entry);
  if (directive == Directive::None)
    typeLine(entry);
  else
    runDirective(directive, entry);
}

void ScreenText::typeLine(const std::string& line) {
  // Split into characters, so that one of several bytes is not shown half.
  const std::vector<std::string> characters = utf8Characters(line);
  if (current_char < static_cast<int>(characters.size())) {
    display += characters[current_char];
    text = display;
    ++current_char;
    playVoice();
    return;
  }
  // The line is complete: with the timer stopped, typing waits for input. An empty line shows no
  // icon.
  if (!line.empty()) showAdvanceIcon(true);
  if (gloam::Timer* t = timer()) t->stop();
}

void ScreenText::runDirective(Directive directive, const std::string& entry) {
  ObjectText* target = textTarget.get();
  switch (directive) {
    case Directive::Option:
      runOption(entry);
      break;
    case Directive::Task:
      // "$|TASK|" is 7 characters long, so "$|TASK|Takeaway" sends "Takeaway".
      signalBus(*this).emitTasks(entry.size() > 7 ? entry.substr(7) : std::string());
      advance();
      break;
    case Directive::Continue:
      runContinue(entry);
      break;
    case Directive::Conversation:
    case Directive::SetText:
      // The list ends here. The new number counts at the next getText: "$|SETTEXT|3" makes that
      // read Text3 of the current conversation.
      messages = {""};
      if (target)
        (directive == Directive::Conversation ? target->conversation : target->textBox) = lastDigit(entry).value_or(0);
      if (gloam::Timer* t = timer()) t->stop();
      stop_dialogue();
      break;
    case Directive::Pause:
      runPause(entry);
      break;
    case Directive::Colour: {
      // The value starts after the 9 characters of "$|COLOUR|"; one that is no colour leaves
      // fontColor as it was.
      const gloam::ParseResult colour = gloam::text_form::parse(entry.size() > 9 ? entry.substr(9) : "");
      if (colour.ok() && colour.value.type() == gloam::Variant::Type::Rgba) fontColor = colour.value.asColor();
      advance();
      break;
    }
    case Directive::Fade:
      runFade(entry);
      break;
    case Directive::Break:
      endList();
      break;
    case Directive::Eval:
      runEval();
      break;
    case Directive::None:
    case Directive::Unknown:
      // Scenes refuse such entries as they load; a list built at run time holds here as the
      // dialogue would, rather than guess at its meaning.
      if (gloam::Timer* t = timer()) t->stop();
      break;
  }
}

void ScreenText::runOption(const std::string& entry) {
  const int n = lastDigit(entry).value_or(0);
  DialogueOptions* menu = options();
  for (int k = 1; k <= n; ++k) {
    const std::size_t at = static_cast<std::size_t>(currentMessage + k);
    gloam::Button* button = menu ? menu->button(k) : nullptr;
    if (button && at < messages.size()) {
      button->text = messages[at];
      button->show();
    }
  }
  // The labels are removed so that stop_dialogue does not go on to type them as lines. With
  // currentMessage 1 and n 2, entries 2 and 3 go; the clamps keep the range inside a list with too
  // few labels.
  const auto first = messages.begin() + std::min<std::ptrdiff_t>(currentMessage + 1, messages.size());
  messages.erase(first, first + std::min<std::ptrdiff_t>(n, messages.end() - first));
  if (gloam::Timer* t = timer()) t->stop();
  stop_dialogue();
  if (menu) menu->show();
  if (global(*this).usingKeyboard()) tree()->input().setMouseMode(gloam::MouseMode::Confined);
}

void ScreenText::runContinue(const std::string& entry) {
  ObjectText* target = textTarget.get();
  if (!target) {
    endList();
    return;
  }
  // Set before getText, which builds its path from textBox. The new list starts through
  // newDialogue, as after play.
  target->textBox = lastDigit(entry).value_or(0);
  currentMessage = 0;
  messages = target->getText();
  newDialogue = true;
}

void ScreenText::runPause(const std::string& entry) {
  const double seconds = std::atof(entry.size() > 8 ? entry.c_str() + 8 : "");
  // Moved on first, so the timeout at the end of the pause runs the next entry.
  ++currentMessage;
  pauseWait = true;
  if (gloam::Timer* t = timer()) {
    t->startFor(seconds);
    // Back to the typing speed, so only this one wait has the pause's length.
    t->waitTime = typingSpeed;
  }
}

void ScreenText::runFade(const std::string& entry) {
  int speed = lastDigit(entry).value_or(1);
  if (nameHasKey(entry, "INSTANT")) speed = kInstantFade;
  if (gloam::AnimationPlayer* fade = blackNode()) {
    fade->speedScale = speed;
    const char way = entry.size() >= 2 ? entry[entry.size() - 2] : ' ';
    if (way == 'F') fade->play("Fade");
    if (way == 'B') fade->playBackwards("Fade");
  }
  // The fade's own entry becomes a pause and currentMessage stays, so the next timeout starts a
  // wait for the fade: speed 2 gives 5 / 2 = 2.5 seconds. In checked texts the digit is at least
  // 1, which keeps the divisor above 0.
  messages[currentMessage] = "$|PAUSE|" + gloam::text_form::write(kFadeLength / speed);
}

void ScreenText::runEval() {
  ++currentMessage;
  const std::size_t at = static_cast<std::size_t>(currentMessage);
  ObjectText* target = textTarget.get();
  if (target && at + 1 < messages.size()) {
    // A copy, so the option outlives a story action that replaces `messages`.
    const std::string option = messages[at + 1];
    if (auto* node = dynamic_cast<ObjectText*>(target->getNode(messages[at]))) node->eval(option);
  }
  // Steps past path and option: EVAL at 4 goes on at 7, also when no target was found.
  currentMessage += 2;
}

void ScreenText::endList() {
  messages = {""};
  currentMessage = 0;
  if (gloam::Timer* t = timer()) t->stop();
  stop_dialogue();
}

// Clears the line on screen, then either steps to the next entry or ends the list. With 3 entries,
// index 1 goes on to 2 and index 2 ends; a visible menu ends the list at once.
void ScreenText::stop_dialogue() {
  showAdvanceIcon(false);
  display.clear();
  text.clear();
  current_char = 0;
  const DialogueOptions* menu = options();
  const bool menuShown = menu && menu->visible();
  if (!menuShown && currentMessage + 1 < static_cast<int>(messages.size())) {
    ++currentMessage;
    global(*this).PlayerLock = true;
    restartTimer();
    return;
  }
  messages = {""};
  currentMessage = 0;
}

void ScreenText::playVoice() {
  std::string voice = "Audio/text.ogg";
  if (listed(kHeavyVoice, fontColor)) voice = "Audio/text_heavy.ogg";
  if (listed(kLightVoice, fontColor)) voice = "Audio/text_light.ogg";
  const ObjectText* target = textTarget.get();
  // Needs a coloured text to begin with. The random parts stay at or below 0.95, so the colour
  // does not turn white and changes with each character until it is set anew.
  if (target && nameHasKey(target->name(), "StreetMan") && fontColor != kWhite) {
    voice = "Audio/text_heavy.ogg";
    gloam::Random& random = tree()->random();
    fontColor = {static_cast<float>(random.real(0.3, 0.95)), static_cast<float>(random.real(0.3, 0.95)),
                 static_cast<float>(random.real(0.3, 0.95)), 1.0f};
  }
  if (auto* sfx = getNodeAs<gloam::AudioStreamPlayer>("TextSFX")) {
    if (sfx->stream() != voice) sfx->setStream(voice);
    sfx->play();
  }
}

void ScreenText::input(gloam::InputEvent& event) {
  const bool press = tree()->inputMap().isActionEvent(event, "skip_dialogue");
  // While space is held, any input event counts as a press.
  if (!press && !tree()->input().isActionPressed("space")) return;
  if (currentMessage < 0 || currentMessage >= static_cast<int>(messages.size())) return;
  if (directiveOf(messages[currentMessage]) != Directive::None) return;
  const DialogueOptions* menu = options();
  if (menu && menu->visible()) return;
  const float alpha = blackAlpha();
  // No skipping halfway through a fade; fully clear and fully black both allow it.
  if (alpha != 0.0f && alpha != 1.0f) return;
  skip();
}

void ScreenText::skip() {
  const std::string& line = messages[currentMessage];
  const int length = static_cast<int>(utf8Characters(line).size());
  // One press fills in the line, the next one moves on.
  if (current_char >= length) {
    if (gloam::Timer* t = timer()) t->stop();
    stop_dialogue();
    return;
  }
  // During a PAUSE the next line is already current but must not be filled in early.
  if (pauseWait) return;
  if (!line.empty()) showAdvanceIcon(true);
  if (gloam::Timer* t = timer()) t->stop();
  display = line;
  text = display;
  current_char = length;
}

}  // namespace pzq
