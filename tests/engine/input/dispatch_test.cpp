/*
 * Checks the path of one input event through the tree: input on the handlers, then the GUI sink,
 * then unhandledInput, with a stop as soon as the event is consumed. Handler nodes and the Gui
 * sink append to one shared log, so its contents show the order of the calls. A second test does
 * the same with the tree paused.
 */
#include <gtest/gtest.h>

#include "support/tree_fixture.h"

namespace gloam {
namespace {

class Handler : public Node {
 public:
  Handler(std::string name, std::vector<std::string>& log, bool consume)
      : Node(std::move(name)), log_(log), consume_(consume) {
    setInputProcessing(true);
    setUnhandledInputProcessing(true);
  }
  void input(InputEvent&) override {
    log_.push_back("input " + name());
    // Handling is recorded on the tree, not on the event. When A does this, B, the GUI sink and
    // the unhandled pass are all skipped.
    if (consume_) tree()->setInputHandled();
  }
  void unhandledInput(InputEvent&) override { log_.push_back("unhandled " + name()); }

 private:
  std::vector<std::string>& log_;
  bool consume_;
};

class Gui : public GuiInputSink {
 public:
  explicit Gui(std::vector<std::string>& log) : log_(log) {}
  bool guiInput(InputEvent&) override {
    log_.push_back("gui");
    // True means the event is used up, which keeps the unhandled pass from running.
    return consume;
  }
  bool consume = false;

 private:
  std::vector<std::string>& log_;
};

TEST(InputDispatch, HandlersThenFocusedControlThenUnhandledAndConsumingStopsIt) {
  struct Case {
    const char* name;
    bool firstConsumes;
    bool guiConsumes;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"nobody consumes", false, false, {"input A", "input B", "gui", "unhandled A", "unhandled B"}},
      {"an input handler consumes", true, false, {"input A"}},
      {"the focused control consumes", false, true, {"input A", "input B", "gui"}},
  };
  for (const auto& c : cases) {
    // A new tree for each row, so handlers of the previous row cannot add to this log.
    testing::TreeFixture f;
    std::vector<std::string> log;
    Gui gui(log);
    gui.consume = c.guiConsumes;
    f.tree.setGuiInputSink(&gui);
    f.add<Handler>("A", log, c.firstConsumes);
    f.add<Handler>("B", log, false);
    f.tree.dispatchInput(InputEvent::key("Escape", true));
    EXPECT_EQ(log, c.want) << c.name;
  }
}

TEST(InputDispatch, PausedHandlersHearNothingButAlwaysOnesDo) {
  testing::TreeFixture f;
  std::vector<std::string> log;
  f.add<Handler>("Game", log, false);
  // Game keeps its default mode and so falls silent during the pause.
  f.add<Handler>("Global", log, false)->setProcessMode(ProcessMode::Always);
  f.tree.setPaused(true);
  f.tree.dispatchInput(InputEvent::key("Escape", true));
  EXPECT_EQ(log, (std::vector<std::string>{"input Global", "unhandled Global"}));
}

}  // namespace
}  // namespace gloam
