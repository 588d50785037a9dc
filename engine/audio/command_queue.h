// A fixed-size queue from one producer thread to one consumer thread without locks: the game posts
// mixer commands, the audio thread takes them at the start of each block and never waits.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <vector>

namespace sprout::audio {

template <typename Item>
class CommandQueue {
  public:
    explicit CommandQueue(size_t capacity) : items_(std::bit_ceil(capacity < 2 ? size_t{2} : capacity)) {
        mask_ = items_.size() - 1;
    }

    // Producer side. False when the queue is full (the consumer has stopped taking).
    bool push(const Item& item) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == items_.size()) return false;
        items_[tail & mask_] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side. False when there is nothing waiting.
    bool pop(Item& item) {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        item = items_[head & mask_];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    size_t capacity() const { return items_.size(); }

  private:
    std::vector<Item> items_;
    size_t mask_ = 0;
    alignas(64) std::atomic<size_t> head_{0};  // advanced by the consumer
    alignas(64) std::atomic<size_t> tail_{0};  // advanced by the producer
};

}  // namespace sprout::audio
