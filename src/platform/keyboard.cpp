// The BIOS keyboard buffer and the lock states.
#include "platform/keyboard.h"

#include <cassert>
#include <cstddef>

namespace pc {

namespace {

uint8_t lock_bit(Lock lock) {
    return lock == Lock::CAPS ? SHIFT_CAPS_LOCK : SHIFT_SCROLL_LOCK;
}

}  // namespace

void Keyboard::push_key(Key key) {
    queue_.push_back(Event{false, Lock::CAPS, key});
}

void Keyboard::push_toggle(Lock lock) {
    queue_.push_back(Event{true, lock, Key{}});
}

bool Keyboard::has_key() const {
    for (const Event& event : queue_) {
        if (!event.is_toggle) return true;
    }
    return false;
}

Key Keyboard::take_key() {
    assert(has_key() && "take_key on an empty keyboard buffer");
    // A lock pressed before the key was typed is already in effect when it is read.
    settle_toggles();
    Key key = queue_.front().key;
    queue_.pop_front();
    if (tap_ != nullptr) tap_->key_taken(key);
    return key;
}

void Keyboard::settle_toggles() {
    while (!queue_.empty() && queue_.front().is_toggle) {
        shift_state_ ^= lock_bit(queue_.front().lock);
        if (tap_ != nullptr) tap_->toggle_taken(queue_.front().lock);
        queue_.pop_front();
    }
}

void Keyboard::clear() {
    queue_.clear();
    shift_state_ = 0;
}

}  // namespace pc
