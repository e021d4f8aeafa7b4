#pragma once
// SpscQueue: a bounded lock-free queue for one producer thread and one consumer thread. The main
// loop pushes mixer commands; the audio device thread pops them inside its callback, so neither
// side ever waits on a lock.
#include <atomic>
#include <cstddef>
#include <optional>
#include <vector>

namespace gloam {

template <class T>
class SpscQueue {
 public:
  /// `capacity` items can wait at once; one slot stays empty to tell full from empty.
  explicit SpscQueue(std::size_t capacity) : items_(capacity + 1) {}

  /// Producer side. False when the queue is full (the item is not taken).
  bool push(const T& item) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t next = advance(tail);
    if (next == head_.load(std::memory_order_acquire)) return false;
    items_[tail] = item;
    tail_.store(next, std::memory_order_release);
    return true;
  }

  /// Consumer side. The oldest item, or nothing when empty.
  std::optional<T> pop() {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
    T item = items_[head];
    head_.store(advance(head), std::memory_order_release);
    return item;
  }

  std::size_t capacity() const { return items_.size() - 1; }

 private:
  std::size_t advance(std::size_t index) const { return index + 1 == items_.size() ? 0 : index + 1; }

  std::vector<T> items_;
  // Each index is written by one side only; separate cache lines keep the sides from contending.
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace gloam
