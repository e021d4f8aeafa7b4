#include "gloam/scene/timer.h"

#include <algorithm>

namespace gloam {

const ClassInfo& Timer::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Timer>("Timer", &Node::staticClassInfo())
                                    .field("waitTime", &Timer::waitTime)
                                    .field("oneShot", &Timer::oneShot)
                                    .field("autostart", &Timer::autostart)
                                    .field("physicsCallback", &Timer::physicsCallback)
                                    .method("start", &Timer::start)
                                    .method("startFor", &Timer::startFor)
                                    .method("stop", &Timer::stop)
                                    .method("isStopped", &Timer::isStopped)
                                    .method("timeLeft", &Timer::timeLeft)
                                    .signal("timeout", &Timer::timeout)
                                    .build();
  return info;
}

Timer::Timer() = default;

void Timer::setRunning(double timeLeft) {
  timeLeft_ = timeLeft;
  // A stopped timer has nothing to count: its hooks go off, so the tree's walks pass it by.
  const bool running = !isStopped();
  setProcessing(running);
  setPhysicsProcessing(running);
}

void Timer::startFor(double seconds) {
  waitTime = seconds;
  start();
}

void Timer::start() { setRunning(waitTime > 0.0 ? waitTime : 1e-9); }

void Timer::stop() { setRunning(0.0); }

void Timer::ready() {
  if (autostart && isStopped()) start();
}

void Timer::process(double delta) {
  if (!physicsCallback) advance(delta);
}

void Timer::physicsProcess(double delta) {
  if (physicsCallback) advance(delta);
}

void Timer::advance(double delta) {
  if (timeLeft_ <= 0.0) return;
  timeLeft_ -= delta;
  if (timeLeft_ > 1e-9) return;
  // A repeating timer keeps its phase; a long frame still gives one timeout, not a burst.
  setRunning(oneShot ? 0.0 : std::max(waitTime + timeLeft_, 1e-9));
  timeout.emit();
}

}  // namespace gloam
