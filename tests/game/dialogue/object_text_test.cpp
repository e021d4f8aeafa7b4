// The dialogue text tree of an object: reading texts and choices, switching conversations, the
// busy marker, the story actions' order, and the refusal of broken dialogues as a scene loads.
#include "game/dialogue/object_text.h"

#include <string>
#include <vector>

#include "game/dialogue/story_dispatch.h"
#include "tests/game/world/world_fixture.h"

namespace pzq {
namespace {

class ObjectTextTest : public testing::WorldFixture {};

// The two objects cover both layouts. The phone groups its texts under Conversation nodes and so
// starts in conversation 1; the booth holds its texts directly and stays at conversation 0.
constexpr const char* kTree = R"(
root:
  name: Texts
  type: Node3D
  children:
    - name: "housePhone|Text"
      type: StaticBody3D
      component: ObjectText
      children:
        - name: Conversation1
          type: Node
          children:
            - name: Text1
              type: Node
              component: MessageText
              props: {text: '["要打给谁？", "$|OPTION2", "警察", "算了"]'}
              children:
                - {name: Option2, type: Node, component: MessageText, props: {text: '["还是算了。"]'}}
        - name: Conversation2
          type: Node
          children:
            - {name: Text1, type: Node, component: MessageText, props: {text: '["电话响了。"]'}}
    - name: Phonebooth
      type: StaticBody3D
      component: ObjectText
      children:
        - {name: Text1, type: Node, component: MessageText, props: {text: '["一"]'}}
        - {name: Text2, type: Node, component: MessageText, props: {text: '["二", "三"]'}}
)";

TEST_F(ObjectTextTest, TextsChoicesAndConversations) {
  ASSERT_NE(addScene(kTree), nullptr);
  step();
  auto& phone = get<ObjectText>("Texts/housePhone|Text");
  auto& booth = get<ObjectText>("Texts/Phonebooth");
  EXPECT_EQ(phone.conversation, 1);
  EXPECT_EQ(booth.conversation, 0);

  EXPECT_EQ(booth.getText(), (std::vector<std::string>{"一"}));
  // The text box number picks the node: box 2 reads Text2. The path ends in a slash so that the
  // name of a choice can be appended to it.
  booth.textBox = 2;
  EXPECT_EQ(booth.getText(), (std::vector<std::string>{"二", "三"}));
  EXPECT_EQ(booth.textPath, "Text2/");

  // The list comes back raw: the question, the OPTION2 directive and its two labels make four
  // entries.
  EXPECT_EQ(phone.getText().size(), 4u);
  EXPECT_EQ(phone.getText("Option2"), (std::vector<std::string>{"还是算了。"}));
  EXPECT_EQ(phone.textPath, "Conversation1/Text1/Option2");
  // A missing choice ends the dialogue and leaves the path where it was.
  phone.getText();
  // The plain getText() before this sets the path back to the text box. From there Option3 is
  // looked up beside Option2, and the fallback is a one-entry list that holds just the BREAK
  // directive.
  EXPECT_EQ(phone.getText("Option3"), (std::vector<std::string>{"$|BREAK"}));
  EXPECT_EQ(phone.textPath, "Conversation1/Text1/");

  // "Phone" is in both names: both switch, and back to their first text box.
  bus().emitSetConversation("Phone", 2);
  EXPECT_EQ(phone.conversation, 2);
  // The booth has no Conversation2 node, yet its number changes all the same: the switch goes by
  // the object's name and does not ask whether the conversation exists.
  EXPECT_EQ(booth.conversation, 2);
  // The box was set to 2 above, so 1 here shows that switching resets it.
  EXPECT_EQ(booth.textBox, 1);
  EXPECT_EQ(phone.getText(), (std::vector<std::string>{"电话响了。"}));

  // The first call appends "~" to the name and the second takes it off again, so the mark is a
  // toggle and two calls leave the name as it was.
  phone.toggleTilda();
  EXPECT_EQ(phone.name(), "housePhone|Text~");
  phone.toggleTilda();
  EXPECT_EQ(phone.name(), "housePhone|Text");
}

// Lists the keywords of the real table's branches that accept a name, in table order. No action is
// run, so the matching rules can be tested without a scene or an object.
std::vector<std::string> matched(std::string_view name) {
  std::vector<std::string> out;
  for (const StoryBranch& branch : storyBranches())
    if (branchMatches(branch, name)) out.emplace_back(branch.keyword);
  return out;
}

// A keyword may stand anywhere in the name, but a branch can still turn the name down:
// "Car_Radio|Text" gives Car and not Radio, and "BedDoor|Text" matches nothing. The order is that
// of the table and not of the name, so "TorchPurse" lists Purse first and "StaffStreetManMenu"
// lists Menu before StreetMan.
TEST(StoryDispatchTest, BranchesMatchByNameInTheFixedOrder) {
  using List = std::vector<std::string>;
  EXPECT_EQ(matched("Car_Radio|Text"), (List{"Car"}));
  EXPECT_EQ(matched("HouseRadio|Text"), (List{"Radio"}));
  EXPECT_EQ(matched("Bed|Text"), (List{"Bed"}));
  EXPECT_EQ(matched("BedSwitch|Text"), (List{"Switch"}));
  EXPECT_EQ(matched("BedDoor|Text"), (List{}));
  EXPECT_EQ(matched("StaffStreetManMenu"), (List{"Staff", "Menu", "StreetMan"}));
  EXPECT_EQ(matched("startGame"), (List{"startGame"}));
  EXPECT_EQ(matched("TorchPurse"), (List{"Purse", "Torch"}));
}

// The branch table holds plain function pointers, which cannot capture a local log, so the two
// actions below write to this shared one. It has to be cleared before each case.
std::vector<std::string> calls;
void first(ObjectText&, int option) { calls.push_back("first " + std::to_string(option)); }
void second(ObjectText&, int option) { calls.push_back("second " + std::to_string(option)); }
// A name filter for the table below: it turns down names that contain a "B", so "AB" runs the
// first action but not the second.
bool notB(std::string_view name) { return name.find('B') == std::string_view::npos; }

TEST_F(ObjectTextTest, EveryMatchingBranchRunsInTableOrderWithTheOptionAsANumber) {
  // The keyword A is there twice to show that a match does not end the search. Z has no action, so
  // "AZ" also shows that a matching branch without one is passed over and the next still runs. The
  // option "two" is no number and reaches the actions as 0.
  const StoryBranch table[] = {{"A", nullptr, &first}, {"Z", nullptr, nullptr}, {"A", &notB, &second}};
  ASSERT_NE(addScene(kTree), nullptr);
  auto& booth = get<ObjectText>("Texts/Phonebooth");
  struct Case {
    const char* name;
    const char* option;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"AZ", "2", {"first 2", "second 2"}},
      {"AB", "3", {"first 3"}},
      {"A", "two", {"first 0", "second 0"}},
      {"Q", "1", {}},
  };
  for (const Case& c : cases) {
    calls.clear();
    // Branches are chosen by the object's name alone, so one booth can be renamed to play each
    // case.
    booth.setName(c.name);
    runStoryBranches(booth, c.option, table);
    EXPECT_EQ(calls, c.calls) << c.name;
  }
}

// One broken text refuses the whole scene: addScene() gives null, and the error names the scene
// file, the object and the text at fault. Choices nested below a text are checked as well, as the
// Text1/Option1 case shows.
TEST_F(ObjectTextTest, BrokenDialoguesRefuseTheirScene) {
  struct Case {
    const char* children;
    const char* fault;  // nullptr: the scene loads
  };
  // A Label with a text property serves as a text node just like a MessageText. EVAL paths start
  // at the object and not at the text node: "Lamp" is found as a sibling of Text1.
  const Case cases[] = {
      {R"(- {name: Text1, type: Node, component: MessageText, props: {text: '["$|EVAL", ".", "1"]'}})", nullptr},
      {R"(- {name: Text1, type: Label, props: {visible: false, text: '["$|EVAL", "Lamp", "1"]'}}
        - {name: Lamp, type: Node3D})",
       nullptr},
      {R"(- {name: Text2, type: Node, component: MessageText, props: {text: '["二"]'}})", "needs a text node Text1"},
      {R"(- name: Conversation1
          type: Node)",
       "needs a text node Conversation1/Text1"},
      {R"(- {name: Text1, type: Node, component: MessageText, props: {text: '["$|FADEB0"]'}})", "Text1"},
      {R"(- {name: Text1, type: Label, props: {text: '["$|HELLO"]'}})", "Text1: entry 1"},
      {R"(- {name: Text1, type: Node, component: MessageText, props: {text: '["$|EVAL", "Nowhere", "1"]'}})",
       "EVAL names no node at 'Nowhere'"},
      {R"(- name: Text1
          type: Node
          component: MessageText
          props: {text: '["$|OPTION1", "好"]'}
          children:
            - {name: Option1, type: Label, props: {text: '["$|OPTION3", "a"]'}})",
       "Text1/Option1: entry 1"},
  };
  for (const Case& c : cases) {
    // The template ends with the indentation of the first child. The later lines of a case carry
    // that same indentation themselves, or YAML would put them on another level.
    const std::string yaml = std::string(R"(
root:
  name: Broken
  type: Node3D
  children:
    - name: "Menu|Text"
      type: StaticBody3D
      component: ObjectText
      children:
        )") + c.children + "\n";
    std::string error;
    gloam::Node* added = addScene(yaml, &error);
    if (!c.fault) {
      EXPECT_NE(added, nullptr) << error;
      if (added) added->queueFree();
      // queueFree() removes the scene only once the tree steps, so the step keeps it from still
      // being there when the next case is added.
      step();
    } else {
      EXPECT_EQ(added, nullptr) << c.children;
      EXPECT_NE(error.find("test.yaml"), std::string::npos) << error;
      EXPECT_NE(error.find("Menu|Text"), std::string::npos) << error;
      // Entries are counted from 1 in these messages, so "entry 1" is the first text of the list.
      EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace pzq
