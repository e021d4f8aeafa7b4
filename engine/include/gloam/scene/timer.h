#pragma once
// Timer: counts down `waitTime` seconds of game time and emits `timeout`; one shot or repeating.
// Stops counting while the tree is paused, unless its process mode says otherwise.
#include "gloam/scene/node.h"
#include "gloam/scene/signal.h"

namespace gloam {

class Timer : public Node {
  GLOAM_CLASS(Timer, Node)

 public:
  Timer();

  double waitTime = 1.0;  ///< seconds
  bool oneShot = false;
  bool autostart = false;
  /// Counts in physics ticks instead of frames.
  bool physicsCallback = false;

  /// Starts (or restarts) the countdown of waitTime seconds.
  void start();
  /// Sets waitTime to `seconds` and starts.
  void startFor(double seconds);
  void stop();
  bool isStopped() const { return timeLeft_ <= 0.0; }
  double timeLeft() const { return timeLeft_; }

  Signal<> timeout;

  void ready() override;
  void process(double delta) override;
  void physicsProcess(double delta) override;

 private:
  void advance(double delta);
  void setRunning(double timeLeft);
  double timeLeft_ = 0.0;
};

}  // namespace gloam
