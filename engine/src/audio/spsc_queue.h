#pragma once
// SpscQueue: a bounded lock-free queue for one producer thread and one consumer thread. The main
// loop pushes mixer commands; the audio device thread pops them inside its callback, so neither
// side ever waits on a lock.
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>

namespace gloam {

template <class T>
class SpscQueue {
 public:
  /// `capacity` items can wait at once; one slot stays empty to tell full from empty. The slots
  /// are left unwritten until used, so memory pages of a large queue come in as it fills: the
  /// mixer's holds thousands of commands, a few of which are sent at start-up.
  explicit SpscQueue(std::size_t capacity) : size_(capacity + 1), items_(std::allocator<T>().allocate(size_)) {}
  ~SpscQueue() { std::allocator<T>().deallocate(items_, size_); }
  SpscQueue(const SpscQueue&) = delete;
  SpscQueue& operator=(const SpscQueue&) = delete;

  /// Producer side. False when the queue is full (the item is not taken).
  bool push(const T& item) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t next = advance(tail);
    if (next == head_.load(std::memory_order_acquire)) return false;
    std::construct_at(items_ + tail, item);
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

  std::size_t capacity() const { return size_ - 1; }

 private:
  static_assert(std::is_trivially_destructible_v<T>, "slots are overwritten without being destroyed");
  std::size_t advance(std::size_t index) const { return index + 1 == size_ ? 0 : index + 1; }

  std::size_t size_;
  T* items_;
  // Each index is written by one side only; separate cache lines keep the sides from contending.
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace gloam
