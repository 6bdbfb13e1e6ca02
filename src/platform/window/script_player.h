// A key script played in the window at a pace a class can follow: a pause
// before each key, longer before each new line of the script, short between the
// letters of typed text. The window feeds what is due whenever the program
// waits for a key, so every step is seen before the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/script_event.h"

namespace pc {

struct PlayPace {
    uint64_t key_ms = 500;
    uint64_t letter_ms = 150;
    uint64_t line_ms = 1500;
};

// The pace divided by speed (2 is twice as fast); speed > 0.
PlayPace pace_at_speed(double speed);

class ScriptPlayer {
public:
    // lines: the script's text, one entry a line, for the title.
    ScriptPlayer(std::vector<ScriptEvent> events, std::vector<std::string> lines, std::string name, PlayPace pace);

    bool playing() const { return next_ < events_.size(); }
    bool paused() const { return paused_; }
    void toggle_pause(uint64_t now_ms);

    // The next event if its time has come (the wait counts from the first call
    // after a key was given); nullptr otherwise.
    const ScriptEvent* take_due(uint64_t now_ms);
    // Milliseconds until the next event is due, or -1 when nothing is waited for.
    int ms_until_due(uint64_t now_ms) const;

    // For the title: which line plays, or that the keyboard is the user's again.
    std::string note() const;

private:
    uint64_t pause_before(size_t index) const;

    std::vector<ScriptEvent> events_;
    std::vector<std::string> lines_;
    std::string name_;
    PlayPace pace_;
    size_t next_ = 0;
    bool due_set_ = false;
    uint64_t due_ms_ = 0;
    bool paused_ = false;
    uint64_t paused_left_ms_ = 0;
    int shown_line_ = 0;
};

}  // namespace pc
