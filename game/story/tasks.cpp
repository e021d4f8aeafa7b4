#include "game/story/tasks.h"

#include <array>
#include <cctype>
#include <utility>

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "gloam/animation/animation_player.h"

namespace pzq {
namespace {

constexpr std::array<std::pair<std::string_view, const char*>, 15> kTable = {{
    {"Takeaway", "任务:\n前往中餐馆"},
    {"Home", "任务:\n回家"},
    {"1", "任务:\n找点吃的"},
    {"2", "任务:\n点单PlimZarnQuab"},
    {"3", "任务:\n找到零钱"},
    {"4", "任务:\n付钱"},
    {"5", "任务:\n带走PlimZarnQuab"},
    {"6", "任务:\n检查车子损伤"},
    {"7", "任务:\n把Quab放进厨房"},
    {"8", "任务:\n接电话"},
    {"9", "任务:\n享用PlimZarnQuab"},
    {"10", "任务:\n去领取免费啤酒"},
    {"11", "任务:\n享用大餐"},
    {"12", "任务:\n报警"},
    {"0", ""},
}};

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

const char* Tasks::taskText(std::string_view id) {
  for (const auto& [key, text] : kTable)
    if (key == id) return text;
  return nullptr;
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
    nextTask = s.back() >= '0' && s.back() <= '9' ? s.back() - '0' : 0;
    return;
  }
  flash();
  global(*this).Task = s;
  if (s == "Next") {
    ++nextTask;
    signalBus(*this).emitTasks(nextTask);
    return;
  }
  const char* label = taskText(s);
  if (!label) {
    nextTask = digitsOf(s);
    return;
  }
  text = label;
  setVisible(s != "0");
  if (s == "Takeaway" || s == "Home" || s == "0") return;
  if (s == "9") {
    SignalBus& bus = signalBus(*this);
    bus.emitChangeVisible(false, "home_plimZarnQuab");
    bus.emitChangeVisible(true, "home_quabEat");
  }
  nextTask = digitsOf(s);
}

}  // namespace pzq
