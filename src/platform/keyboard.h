// The BIOS keyboard: keys with scan code and character in a queue, and the lock
// states a reader sees when it takes a key.
#pragma once

#include <cstdint>
#include <deque>

namespace pc {

struct Key {
    uint8_t scan = 0;
    uint8_t ch = 0;
};

// Shift-state bits as the BIOS reports them.
inline constexpr uint8_t SHIFT_SCROLL_LOCK = 0x10;
inline constexpr uint8_t SHIFT_CAPS_LOCK = 0x40;

enum class Lock { CAPS, SCROLL };

// Told of every key and lock toggle as the program takes it, in order.
class KeyTap {
public:
    virtual ~KeyTap() = default;
    virtual void toggle_taken(Lock lock) = 0;
    virtual void key_taken(Key key) = 0;
};

class Keyboard {
public:
    void push_key(Key key);
    // A lock toggle takes effect for the keys queued after it.
    void push_toggle(Lock lock);
    bool has_key() const;
    // Takes the next key, applying the toggles queued before it. Precondition: has_key().
    Key take_key();
    // Applies toggles queued with no key behind them (a lock pressed while idle).
    void settle_toggles();
    uint8_t shift_state() const { return shift_state_; }
    void clear();
    // The tap outlives the keyboard or is taken away first; nullptr for none.
    void set_tap(KeyTap* tap) { tap_ = tap; }

private:
    struct Event {
        bool is_toggle = false;
        Lock lock = Lock::CAPS;
        Key key{};
    };
    std::deque<Event> queue_;
    uint8_t shift_state_ = 0;
    KeyTap* tap_ = nullptr;
};

}  // namespace pc
