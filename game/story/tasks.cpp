/*
 * Turns the id sent on the Tasks event into label text, a value in Global.Task and a step counter.
 * taskId first makes the id text, then onTasks sorts it: a "setNext" id just places the counter,
 * "Next" advances it and sends the new number out as an event of its own, and other ids are looked
 * up by taskText. Visibility and counter follow from that lookup.
 */
#include "game/story/tasks.h"

#include <cctype>
#include <utility>

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "gloam/animation/animation_player.h"

namespace pzq {
namespace {

constexpr std::string_view kHidingTask = "0";

// The whole number an id's digits spell ("a1b2" gives 12); 0 without digits.
int digitsOf(std::string_view id) {
  int value = 0;
  for (char c : id)
    if (std::isdigit(static_cast<unsigned char>(c))) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

const gloam::ClassInfo& Tasks::staticClassInfo() {
  static const gloam::ClassInfo info = gloam::ClassBuilder<Tasks>("Tasks", &gloam::Label::staticClassInfo(), false)
                                           .field("nextTask", &Tasks::nextTask)
                                           .method("onTasks", &Tasks::onTasks)
                                           .build();
  return info;
}

std::string taskId(const gloam::Variant& id) {
  if (id.type() == gloam::Variant::Type::Int) return std::to_string(id.asInt());
  if (id.type() == gloam::Variant::Type::Float) return std::to_string(static_cast<std::int64_t>(id.asFloat()));
  return id.asString();
}

std::optional<std::string> Tasks::taskText(std::string_view id) const {
  // The hiding id is answered before the key list, so it needs no text entry.
  if (id == kHidingTask) return std::string();
  const std::string key = "task" + std::string(id);
  for (std::string_view known : kStoryTextKeys)
    if (known == key) return global(*this).storyTexts().text(key);
  return std::nullopt;
}

void Tasks::ready() {
  nextTask = 0;
  signalBus(*this).Tasks.connect(this, [this](const gloam::Variant& id) { onTasks(id); });
}

void Tasks::flash() {
  for (const auto& child : children())
    if (auto* anim = dynamic_cast<gloam::AnimationPlayer*>(child.get())) {
      anim->play("flashTask");
      return;
    }
}

void Tasks::onTasks(const gloam::Variant& id) {
  const std::string s = taskId(id);
  if (s.find("setNext") != std::string::npos) {
    // Just the last character counts: "setNext7" gives 7, and "setNext" without a digit gives 0.
    nextTask = s.back() >= '0' && s.back() <= '9' ? s.back() - '0' : 0;
    return;
  }
  flash();
  global(*this).Task = s;
  if (s == "Next") {
    // From nextTask 4, "Next" sends 5, which comes back as task "5".
    ++nextTask;
    signalBus(*this).emitTasks(nextTask);
    return;
  }
  std::optional<std::string> label = taskText(s);
  if (!label) {
    // An id without a text keeps the old label and visibility, but Global.Task already holds it.
    nextTask = digitsOf(s);
    return;
  }
  text = std::move(*label);
  setVisible(s != kHidingTask);
  if (s == "Takeaway" || s == "Home" || s == kHidingTask) return;
  if (s == "9") {
    SignalBus& bus = signalBus(*this);
    bus.emitChangeVisible(false, "home_plimZarnQuab");
    bus.emitChangeVisible(true, "home_quabEat");
  }
  nextTask = digitsOf(s);
}

}  // namespace pzq
