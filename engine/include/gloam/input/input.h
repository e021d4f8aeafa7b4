#pragma once
// Input: the state of every action. "Just pressed" and "just released" hold for the first physics
// tick and for the first frame after the change, so a reader of either kind acts exactly once per
// press, also when several ticks fall into one frame or none.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gloam/input/input_event.h"
#include "gloam/input/input_map.h"

namespace gloam {

enum class MouseMode { Visible, Hidden, Captured, Confined };

class Input {
 public:
  explicit Input(const InputMap& map) : map_(map) {}

  bool isActionPressed(std::string_view action) const;
  float getActionStrength(std::string_view action) const;
  bool isActionJustPressed(std::string_view action) const;
  bool isActionJustReleased(std::string_view action) const;

  /// A synthetic press, as the on-screen buttons make it.
  void actionPress(std::string_view action, float strength = 1.0f);
  void actionRelease(std::string_view action);

  /// Updates action states from a device event (called by the tree before dispatch).
  void parseEvent(const InputEvent& event);

  MouseMode mouseMode() const { return mouseMode_; }
  void setMouseMode(MouseMode mode) { mouseMode_ = mode; }
  Vec2 mousePosition() const { return mousePosition_; }

  // Clock hooks called by the tree: which frame and physics tick are current.
  void beginFrame(std::uint64_t frame) {
    frame_ = frame;
    inTick_ = false;
  }
  void beginPhysicsTick(std::uint64_t tick) {
    tick_ = tick;
    inTick_ = true;
  }
  void endPhysicsTick() {
    inTick_ = false;
    nextTick_ = tick_ + 1;
  }

 private:
  struct State {
    float strength = 0.0f;
    bool pressed = false;
    std::uint64_t changeFrame = UINT64_MAX;  // the frame in which the change is "just"
    std::uint64_t changeTick = UINT64_MAX;   // the physics tick in which it is "just"
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  const State* find(std::string_view action) const;
  void setState(std::string_view action, bool pressed, float strength);
  bool justChanged(const State& state) const;

  const InputMap& map_;
  std::unordered_map<std::string, State, NameHash, std::equal_to<>> states_;
  MouseMode mouseMode_ = MouseMode::Visible;
  Vec2 mousePosition_{0.0f};
  std::uint64_t frame_ = 0;
  std::uint64_t tick_ = 0;
  std::uint64_t nextTick_ = 0;
  bool inTick_ = false;
};

}  // namespace gloam
