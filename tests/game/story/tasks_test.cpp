// The task label: its table, the phases, "Next" and "setNext", the hiding task and task 9's swap.
#include "game/story/tasks.h"

#include <string>
#include <vector>

#include "game/core/global.h"
#include "gloam/animation/animation_player.h"
#include "tests/game/world/world_fixture.h"

namespace pzq {
namespace {

// Puts a small HUD in the test world: the label under test, hidden at first, with the flash player
// as its child. The animation has no tracks, so playing it changes nothing but the player's own
// state, which is what the tests read.
class TasksTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    ASSERT_NE(addScene(R"(
root:
  name: Hud
  type: Control
  children:
    - name: Tasks
      type: Label
      component: Tasks
      props: {visible: false}
      children:
        - name: flash
          type: AnimationPlayer
          props: {animations: [{name: flashTask, length: 0.5, tracks: []}]}
)"),
              nullptr);
    step();
    // Shows and hides go into one list, so their order relative to each other is checked as well.
    // Connecting after the first tick leaves out anything sent while the HUD starts.
    bus().changeVisible.connect(
        room(), [this](bool status, const std::string& key) { swaps.push_back((status ? "show " : "hide ") + key); });
  }
  Tasks& tasks() { return get<Tasks>("Hud/Tasks"); }
  gloam::AnimationPlayer& flash() { return get<gloam::AnimationPlayer>("Hud/Tasks/flash"); }

  std::vector<std::string> swaps;
};

// The rows share one label and can't be reordered or run alone. "setNext7" changes only the
// counter, so the following "Next" goes to 8 although Task still reads "4". "setNext12" leaves 2,
// not 12, and an id without a digit leaves 0.
TEST_F(TasksTest, IdsMoveTheLabelThePhaseAndTheCounter) {
  struct Step {
    gloam::Variant id;
    const char* task;  // Global.Task afterwards
    int nextTask;
    const char* text;
    bool shown;
  };
  // Each row follows the one before it, as a story would send them.
  const Step steps[] = {
      {1, "1", 1, "任务:\n找点吃的", true},
      {"3", "3", 3, "任务:\n找到零钱", true},
      {"Takeaway", "Takeaway", 3, "任务:\n前往中餐馆", true},
      {"Next", "4", 4, "任务:\n付钱", true},
      {"setNext7", "4", 7, "任务:\n付钱", true},
      {"Next", "8", 8, "任务:\n接电话", true},
      {"setNext12", "8", 2, "任务:\n接电话", true},
      {"Home", "Home", 2, "任务:\n回家", true},
      {"0", "0", 2, "", false},
      {"Next", "3", 3, "任务:\n找到零钱", true},
      {12, "12", 12, "任务:\n报警", true},
      {"Next", "13", 13, "任务:\n报警", true},
      {"x2y", "x2y", 2, "任务:\n报警", true},
      {"late", "late", 0, "任务:\n报警", true},
  };
  for (const Step& s : steps) {
    // Serves only to name the row in a failure message; the signal itself carries the raw id,
    // number or string.
    const std::string id = taskId(s.id);
    bus().emitTasks(s.id);
    EXPECT_EQ(global().Task.asString(), s.task) << id;
    EXPECT_EQ(tasks().nextTask, s.nextTask) << id;
    EXPECT_EQ(tasks().text, s.text) << id;
    EXPECT_EQ(tasks().visible(), s.shown) << id;
  }
}

TEST_F(TasksTest, SetNextNeverFlashesAndTaskNineSwapsTheDish) {
  bus().emitTasks("setNext5");
  EXPECT_FALSE(flash().isPlaying());
  EXPECT_EQ(taskId(global().Task), "") << "Task stays unset";
  bus().emitTasks("2");
  EXPECT_TRUE(flash().isPlaying());
  EXPECT_EQ(flash().currentAnimation(), "flashTask");

  // The id arrives as a number and as a string, and both must cause the same swap.
  const std::vector<gloam::Variant> nines = {9, "9"};
  for (const gloam::Variant& id : nines) bus().emitTasks(id);
  const std::vector<std::string> twice = {"hide home_plimZarnQuab", "show home_quabEat", "hide home_plimZarnQuab",
                                          "show home_quabEat"};
  // swaps has been filling since SetUp, so the exact match also proves that "setNext5" and "2"
  // sent no visibility change.
  EXPECT_EQ(swaps, twice);
  EXPECT_EQ(tasks().text, "任务:\n享用PlimZarnQuab");
}

}  // namespace
}  // namespace pzq
