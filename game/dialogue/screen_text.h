#pragma once
// ScreenText: the HUD label that plays dialogues. A message list is typed one character every
// `typingSpeed` seconds with a voice chosen by the text colour; directives ("$|OPTION3",
// "$|TASK|2", "$|PAUSE|5", "$|FADEB3", ...) are carried out instead of shown, one typing step
// each. One repeating timer, the child `next_char`, drives both. The player moves on with
// "skip_dialogue" (or by holding "space"); while a dialogue runs the player's control is locked.
//
// Children: next_char (Timer), TextSFX (sound player), textAdvanceIcon. Sibling:
// dialogueOptionsControl (the choice menu). The black screen is ../../BlackScreenCanvas/BlackScreen
// with its fade animation FadeBlack ("Fade", 5 s from clear to black).
#include <string>
#include <vector>

#include "game/dialogue/message_list.h"
#include "gloam/scene/node_ref.h"
#include "gloam/ui/label.h"

namespace gloam {
class AnimationPlayer;
class ColorRect;
class Timer;
}  // namespace gloam

namespace pzq {

class ObjectText;
class DialogueOptions;

class ScreenText : public gloam::Label {
  GLOAM_CLASS(ScreenText, gloam::Label)

 public:
  ScreenText();

  MessageList messages{""};  ///< [""] means idle
  int currentMessage = 0;
  bool newDialogue = false;   ///< "new": a caller put a list in `messages`; played from the next tick
  std::string display;        ///< the part of the current line typed so far
  int current_char = 0;       ///< index (in characters) of the next character to type
  double typingSpeed = 0.05;  ///< seconds per character and per directive
  gloam::NodeRef<ObjectText> textTarget;
  bool pauseWait = false;

  /// Starts a dialogue spoken by `target` (callers start one while the player is idle).
  void startDialogue(ObjectText* target, MessageList list);
  /// Starts a list with the speaking object left as it is.
  void play(MessageList list);
  bool idle() const { return messages.empty() || messages.front().empty(); }

  /// The timer's handler: types a character or carries out a directive.
  void onNextChar();
  void stop_dialogue();

  gloam::ColorRect* blackScreen() const;
  gloam::AnimationPlayer* blackNode() const;
  DialogueOptions* options() const;
  /// The black screen's alpha (0 clear, 1 black); 0 when there is none.
  float blackAlpha() const;

  void ready() override;
  void physicsProcess(double delta) override;
  void input(gloam::InputEvent& event) override;

 private:
  gloam::Timer* timer() const;
  void typeLine(const std::string& line);
  void runDirective(Directive directive, const std::string& entry);
  void runOption(const std::string& entry);
  void runContinue(const std::string& entry);
  void runPause(const std::string& entry);
  void runFade(const std::string& entry);
  void runEval();
  void endList();
  void advance();
  void restartTimer();
  void playVoice();
  void showAdvanceIcon(bool on);
  void skip();
};

}  // namespace pzq
