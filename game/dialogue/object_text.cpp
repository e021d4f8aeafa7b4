/*
 * Keeps an object's place in its dialogue tree and turns it into message lists. conversation and
 * textBox choose the text; getText builds the path from them, stores it in textPath and parses the
 * node found there, and textNode gives that node back to callers that need its options or markers.
 * Signals and directives change the two numbers, which take effect at the next getText.
 * checkStoredScene walks the same tree beforehand to refuse texts that could not play.
 */
#include "game/dialogue/object_text.h"

#include <cctype>

#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/dialogue/dialogue_text.h"
#include "game/dialogue/message_list.h"
#include "game/dialogue/story_dispatch.h"
#include "game/story/start_sequence.h"
#include "game/world/radio_actions.h"
#include "gloam/core/text_form.h"
#include "gloam/scene/camera3d.h"

namespace pzq {
namespace {

// getText's paths end in a slash ("Text2/"); node lookups take them without it.
std::string withoutTrailingSlash(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// A digit has to follow the prefix directly: Text1 and Option2 count, Text and TextSFX do not.
bool isTextNodeName(const std::string& name) {
  for (std::string_view prefix : {"Text", "Option"})
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        std::isdigit(static_cast<unsigned char>(name[prefix.size()])))
      return true;
  return false;
}

// Checks the text nodes below `node` (not those of another object nested inside it).
bool checkTexts(const ObjectText& object, const gloam::Node& node, const std::string& where, std::string& fault) {
  for (const auto& child : node.children()) {
    if (dynamic_cast<const ObjectText*>(child.get())) continue;
    const std::string path = where.empty() ? child->name() : where + "/" + child->name();
    if (isTextNodeName(child->name())) {
      const std::string text = nodeText(child.get());
      std::string error;
      if (!checkMessageText(text, error)) return fault = path + ": " + error, false;
      const MessageList list = gloam::text_form::parseTextList(text).value_or(MessageList{});
      // EVAL's path is the entry after it, resolved from the object and not from the text node, as
      // runEval does; i + 1 < size keeps that entry in range.
      for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (directiveOf(list[i]) == Directive::Eval && !object.getNode(list[i + 1]))
          return fault = path + ": EVAL names no node at '" + list[i + 1] + "'", false;
    }
    // The recursion reaches the texts under Conversation nodes and the options under texts.
    if (!checkTexts(object, *child, path, fault)) return false;
  }
  return true;
}

}  // namespace

const gloam::ClassInfo& ObjectText::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<ObjectText>("ObjectText", &gloam::StaticBody3D::staticClassInfo(), false)
          .field("conversation", &ObjectText::conversation)
          .field("textBox", &ObjectText::textBox)
          .field("textPath", &ObjectText::textPath)
          .field("radioStation", &ObjectText::radioStation)
          .property("billboard", &ObjectText::billboard, &ObjectText::setBillboard)
          .field("bodies_onceOnly", &ObjectText::bodies_onceOnly)
          .field("jumpscare_onceOnly", &ObjectText::jumpscare_onceOnly)
          .property(
              "player", [](const ObjectText& o) { return static_cast<gloam::Node*>(o.player.get()); },
              [](ObjectText& o, gloam::Node* n) { o.player = dynamic_cast<Player*>(n); })
          .method("getText", &ObjectText::getText)
          .method("toggleTilda", &ObjectText::toggleTilda)
          .method("eval", &ObjectText::eval)
          .method("start", &ObjectText::start)
          .build();
  return info;
}

ObjectText::ObjectText() = default;

void ObjectText::setBillboard(double radians) {
  billboard_ = radians;
  setPhysicsProcessing(billboard_ > 0.0);
}

// Starts from fixed values, whatever the scene stored for these fields. A child with Conversation
// in its name starts the object at Conversation1/Text1; otherwise it starts at Text1.
void ObjectText::ready() {
  radioStation = 0;
  bodies_onceOnly = false;
  jumpscare_onceOnly = false;
  SignalBus& bus = signalBus(*this);
  bus.setConversation.connect(this, [this](const std::string& key, int id) { onSetConversation(key, id); });
  bus.emitGetPlayer(this);
  bus.endLights.connect(this, [this] { endingLights(*this); });
  setBillboard(0.0);
  conversation = 0;
  textBox = 1;
  textPath.clear();
  for (const auto& child : children())
    if (nameHasKey(child->name(), "Conversation")) conversation = 1;
}

// The trailing slash lets getText append an option: conversation 2 and text box 3 with Option1
// give "Conversation2/Text3/Option1".
std::string ObjectText::currentTextPath() const {
  if (conversation == 0) return "Text" + std::to_string(textBox) + "/";
  return "Conversation" + std::to_string(conversation) + "/Text" + std::to_string(textBox) + "/";
}

gloam::Node* ObjectText::textNode() const { return getNode(withoutTrailingSlash(textPath)); }

std::vector<std::string> ObjectText::getText(const std::string& option) {
  if (!option.empty()) {
    // The choice is looked up under the text read last, so a text has to be read before one of its
    // options. A miss leaves textPath as it was.
    const gloam::Node* offered = textNode();
    bool found = false;
    if (offered)
      for (const auto& child : offered->children()) found = found || nameHasKey(child->name(), option);
    if (!found) return breakList();
  }
  // Written before the read, because textNode resolves textPath.
  textPath = currentTextPath() + option;
  return messagesOf(nodeText(textNode()));
}

bool ObjectText::checkStoredScene(std::string& fault) const {
  bool conversations = false;
  for (const auto& child : children()) conversations = conversations || nameHasKey(child->name(), "Conversation");
  // This is the same first text that ready selects.
  const char* first = conversations ? "Conversation1/Text1" : "Text1";
  if (!getNode(first)) return fault = std::string("needs a text node ") + first, false;
  return checkTexts(*this, *this, "", fault);
}

void ObjectText::onSetConversation(const std::string& objectName, int conversationID) {
  // The signal is not addressed to one object, so each listener picks out its own by name.
  if (!nameHasKey(name(), objectName)) return;
  conversation = conversationID;
  textBox = 1;
}

void ObjectText::toggleTilda() {
  std::string n = name();
  // pop_back drops the last character whatever it is, so the marker has to stay at the end of the
  // name.
  if (nameHasKey(n, "~"))
    n.pop_back();
  else
    n += "~";
  setName(std::move(n));
}

void ObjectText::eval(const std::string& option) { runStoryBranches(*this, option, storyBranches()); }

void ObjectText::start(int ID) { startOpeningStep(*this, ID); }

void ObjectText::physicsProcess(double delta) {
  (void)delta;
  if (billboard_ > 0.0) faceCamera();
}

void ObjectText::faceCamera() {
  Player* body = player.get();
  gloam::Camera3D* cam = body ? body->camera() : nullptr;
  if (!cam) return;
  // lookAt comes first so that the extra turn is added to the camera-facing rotation. It is added
  // in degrees: a billboard of pi/2 turns by 90.
  lookAt(cam->globalPosition());
  gloam::Vec3 r = rotation();
  const float turn = static_cast<float>(glm::degrees(billboard_));
  if (!nameHasKey(name(), "Cookie")) {
    r.x += turn;
  } else {
    r.y += turn;
    r.z -= turn;
  }
  setRotation(r);
}

}  // namespace pzq
