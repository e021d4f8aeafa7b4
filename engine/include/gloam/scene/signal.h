#pragma once
// Signal<Args...>: synchronous events. Listeners run in subscription order before emit returns; a
// nested emission finishes first; connecting, disconnecting or freeing an owner during an
// emission is safe (a listener added during an emission first hears the next one).
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "gloam/core/object.h"
#include "gloam/core/variant.h"
#include "gloam/core/variant_traits.h"

namespace gloam {

using ConnectionId = std::uint64_t;

/// The untyped face of every signal, for connections made by name in scene files.
class SignalBase {
 public:
  virtual ~SignalBase() = default;
  /// Connects a listener that receives the arguments as Variants. It ends when `owner` is freed.
  virtual ConnectionId connectVariant(const Object* owner, std::function<void(std::span<const Variant>)> fn) = 0;
  virtual void disconnect(ConnectionId id) = 0;
  virtual std::size_t connectionCount() const = 0;
  /// Emits with Variant arguments (for scripts); false if the count or a kind does not match.
  virtual bool emitVariant(std::span<const Variant> args) = 0;
};

template <class... Args>
class Signal final : public SignalBase {
 public:
  static constexpr int argumentCount = sizeof...(Args);
  using Listener = std::function<void(const Args&...)>;

  /// Connects a listener owned by `owner` (may be null: lives until disconnect).
  ConnectionId connect(const Object* owner, Listener fn) {
    slots_.push_back({nextId_, ObjectHandle(owner), owner != nullptr, true, std::move(fn)});
    return nextId_++;
  }

  /// Connects a method of `owner`; its parameters may take the arguments by value or reference.
  template <class T, class... Params>
  requires(sizeof...(Params) == sizeof...(Args)) ConnectionId connect(T* owner, void (T::*method)(Params...)) {
    return connect(owner, Listener([owner, method](const Args&... args) { (owner->*method)(args...); }));
  }

  ConnectionId connectVariant(const Object* owner, std::function<void(std::span<const Variant>)> fn) override {
    return connect(owner, [fn = std::move(fn)](const Args&... args) {
      const Variant values[sizeof...(Args) + 1] = {VariantTraits<std::decay_t<Args>>::to(args)..., Variant()};
      fn(std::span<const Variant>(values, sizeof...(Args)));
    });
  }

  void disconnect(ConnectionId id) override {
    for (auto& slot : slots_)
      if (slot.id == id) slot.active = false;
    compact();
  }

  std::size_t connectionCount() const override {
    std::size_t n = 0;
    for (const auto& slot : slots_) n += slot.live() ? 1 : 0;
    return n;
  }

  void emit(const Args&... args) {
    ++depth_;
    const std::size_t count = slots_.size();  // listeners added now hear the next emission
    for (std::size_t i = 0; i < count; ++i) {
      // A deque keeps this slot in place while the listener connects others; disconnected slots
      // are only erased once no emission runs, so the running listener is never destroyed.
      const Slot& slot = slots_[i];
      if (slot.live()) slot.fn(args...);
    }
    --depth_;
    compact();
  }

  bool emitVariant(std::span<const Variant> args) override {
    if (args.size() != sizeof...(Args)) return false;
    return emitConverted(args, std::index_sequence_for<Args...>{});
  }

 private:
  struct Slot {
    ConnectionId id;
    ObjectHandle owner;
    bool owned;
    bool active;
    Listener fn;
    bool live() const { return active && (!owned || owner); }
  };

  template <std::size_t... I>
  bool emitConverted([[maybe_unused]] std::span<const Variant> args, std::index_sequence<I...>) {
    [[maybe_unused]] auto converted = std::make_tuple(VariantTraits<std::decay_t<Args>>::from(args[I])...);
    if (!(std::get<I>(converted).has_value() && ...)) return false;
    emit(*std::get<I>(converted)...);
    return true;
  }

  void compact() {
    if (depth_ > 0) return;
    std::erase_if(slots_, [](const Slot& s) { return !s.live(); });
  }

  std::deque<Slot> slots_;
  ConnectionId nextId_ = 1;
  int depth_ = 0;
};

}  // namespace gloam
