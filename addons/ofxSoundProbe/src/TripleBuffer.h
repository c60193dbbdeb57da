#pragma once

#include <atomic>

// Lock-free hand-over of the newest value from one producer thread to one consumer thread.
// Three slots: the producer fills its back slot and swaps it with the middle one, marking the
// middle fresh; the consumer swaps the middle with its front slot only when it is fresh. Neither
// side ever waits, and the consumer always sees a whole value: the newest one published.
template <class T>
class TripleBuffer {
public:
    // Before either thread starts: lets the owner size all three slots alike.
    template <class Function>
    void forEachSlot(Function f) {
        for (T& slot : slots) {
            f(slot);
        }
    }

    // Producer side.
    T& back() { return slots[backIndex]; }
    void publish() {
        backIndex = middle.exchange(backIndex | kFresh, std::memory_order_acq_rel) & kIndexMask;
    }

    // Consumer side: takes the newest published value, if one arrived since the last take.
    bool take() {
        if ((middle.load(std::memory_order_relaxed) & kFresh) == 0) {
            return false;
        }
        frontIndex = middle.exchange(frontIndex, std::memory_order_acq_rel) & kIndexMask;
        return true;
    }
    const T& front() const { return slots[frontIndex]; }

private:
    static constexpr unsigned kIndexMask = 3;
    static constexpr unsigned kFresh = 4;

    T slots[3];
    unsigned backIndex = 0;           // producer's
    std::atomic<unsigned> middle{1};  // slot index, plus kFresh when not yet taken
    unsigned frontIndex = 2;          // consumer's
};
