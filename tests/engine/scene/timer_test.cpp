/*
 * Runs timers in a scene tree stepped frame by frame and counts their timeout signals. The tables
 * pair a timer setup with the number of timeouts expected after a fixed number of frames. The
 * expected counts rest on 60 frames to the second, so 120 frames cover four waits of 0.5 s.
 */
#include "gloam/scene/timer.h"

#include <gtest/gtest.h>

#include "support/tree_fixture.h"

namespace gloam {
namespace {

TEST(Timer, OneShotRepeatingAndAutostart) {
  struct Case {
    const char* name;
    bool oneShot;
    bool autostart;
    double wait;
    int frames;
    int timeouts;
  };
  // A wait of 0.001 s would elapse many times within one frame, yet ten frames give ten timeouts.
  const Case cases[] = {
      {"one shot fires once", true, true, 0.5, 120, 1},
      {"repeating keeps firing", false, true, 0.5, 120, 4},
      {"not started stays quiet", true, false, 0.5, 120, 0},
      {"shorter than a frame fires once per frame at most", false, true, 0.001, 10, 10},
  };
  for (const auto& c : cases) {
    testing::TreeFixture f;
    auto timer = std::make_unique<Timer>();
    timer->oneShot = c.oneShot;
    timer->autostart = c.autostart;
    timer->waitTime = c.wait;
    int timeouts = 0;
    // Everything is set and connected before addChild, which moves the pointer away and puts the
    // timer into the tree.
    timer->timeout.connect(nullptr, [&] { ++timeouts; });
    f.tree.root().addChild(std::move(timer));
    f.step(c.frames);
    EXPECT_EQ(timeouts, c.timeouts) << c.name;
  }
}

TEST(Timer, CountsAgainOnceStartedAgain) {
  // A timer that stopped (at its timeout or by stop()) counts again when started, on either clock.
  struct Case {
    const char* name;
    bool physicsCallback;
    bool restartOnTimeout;
    int stopAtFrame;  // stopped there, and started again 30 frames later; -1: never
    int timeouts;
  };
  const Case cases[] = {
      {"a one shot started from its own timeout", false, true, -1, 4},
      {"on the physics clock, started from its own timeout", true, true, -1, 4},
      {"stopped, then started again", false, false, 10, 1},
      {"on the physics clock, stopped, then started again", true, false, 10, 1},
  };
  for (const auto& c : cases) {
    testing::TreeFixture f;
    auto* timer = f.add<Timer>();
    timer->oneShot = true;
    timer->physicsCallback = c.physicsCallback;
    int timeouts = 0;
    timer->timeout.connect(nullptr, [&] {
      ++timeouts;
      // Four timeouts in 120 frames need each start() to count the 0.5 s given to startFor again.
      if (c.restartOnTimeout) timer->start();
    });
    timer->startFor(0.5);
    for (int frame = 0; frame < 120; ++frame) {
      // With the stop at frame 10 and the start at frame 40, the timer ends once, near frame 70.
      // Had stop() no effect, it would also end near frame 30 and the count would be 2.
      if (frame == c.stopAtFrame) timer->stop();
      if (c.stopAtFrame >= 0 && frame == c.stopAtFrame + 30) timer->start();
      f.step();
    }
    EXPECT_EQ(timeouts, c.timeouts) << c.name;
  }
}

TEST(Timer, PausedTreeHoldsAPausableTimer) {
  testing::TreeFixture f;
  auto* timer = f.add<Timer>();
  int timeouts = 0;
  timer->timeout.connect(nullptr, [&] { ++timeouts; });
  timer->oneShot = true;
  timer->startFor(0.25);
  f.tree.setPaused(true);
  f.step(60);
  EXPECT_EQ(timeouts, 0);
  EXPECT_NEAR(timer->timeLeft(), 0.25, 1e-9);
  f.tree.setPaused(false);
  // 0.25 s is 15 frames; the 16th leaves room for rounding.
  f.step(16);
  EXPECT_EQ(timeouts, 1);
  EXPECT_TRUE(timer->isStopped());
}

}  // namespace
}  // namespace gloam
