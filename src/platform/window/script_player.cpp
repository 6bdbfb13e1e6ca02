/*
 * Hands out a script's events one at a time as the caller's clock reaches them. take_due() starts
 * a countdown when it first meets a key and gives the key once the time is up, while
 * ms_until_due() tells the caller how long it may sleep. Pausing stores the time left and resuming
 * sets a new due time from it. The caller passes now_ms in, so the calls must share one clock.
 */
#include "platform/window/script_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pc {
namespace {

// Digits and punctuation count too; a space does not, so the pause around it is key_ms.
bool is_letter(const ScriptEvent& event) {
    return event.kind == ScriptEventKind::KEY && event.key.ch > 0x20 && event.key.ch != 0x7F;
}

// The line as the title shows it: trimmed, and not too long for a title bar.
std::string shown_text(std::string text) {
    constexpr size_t LONGEST = 60;
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    text = text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    if (text.size() > LONGEST) text = text.substr(0, LONGEST) + " ...";
    return text;
}

}  // namespace

PlayPace pace_at_speed(double speed) {
    PlayPace pace;
    // Rounds to the nearest millisecond: 150 at speed 4 is 37.5 and becomes 38.
    auto scaled = [speed](uint64_t ms) { return static_cast<uint64_t>(std::llround(static_cast<double>(ms) / speed)); };
    pace.key_ms = scaled(pace.key_ms);
    pace.letter_ms = scaled(pace.letter_ms);
    pace.line_ms = scaled(pace.line_ms);
    return pace;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, std::vector<std::string> lines, std::string name,
                           PlayPace pace)
    : events_(std::move(events)), lines_(std::move(lines)), name_(std::move(name)), pace_(pace) {}

uint64_t ScriptPlayer::pause_before(size_t index) const {
    if (index == 0) return pace_.line_ms;
    const ScriptEvent& event = events_[index];
    const ScriptEvent& before = events_[index - 1];
    if (event.line != before.line) return pace_.line_ms;
    if (is_letter(event) && is_letter(before)) return pace_.letter_ms;
    return pace_.key_ms;
}

void ScriptPlayer::toggle_pause(uint64_t now_ms) {
    if (!playing()) return;
    if (paused_) {
        paused_ = false;
        if (due_set_) due_ms_ = now_ms + paused_left_ms_;
    } else {
        paused_ = true;
        // With no countdown running nothing is left to store; the next take_due() after resuming
        // then starts a full pause.
        paused_left_ms_ = due_set_ && due_ms_ > now_ms ? due_ms_ - now_ms : 0;
    }
}

const ScriptEvent* ScriptPlayer::take_due(uint64_t now_ms) {
    if (!playing() || paused_) return nullptr;
    const ScriptEvent& event = events_[next_];
    // Lock toggles and snapshots go with the key that follows them.
    bool waits = event.kind == ScriptEventKind::KEY;
    if (waits && !due_set_) {
        due_set_ = true;
        // A second letter on the same line, first asked for at 1000, is due at 1150 at the default
        // pace.
        due_ms_ = now_ms + pause_before(next_);
    }
    if (waits && now_ms < due_ms_) return nullptr;
    if (waits) due_set_ = false;
    shown_line_ = event.line;
    // The pointer is into events_, so it lasts only as long as the player.
    return &events_[next_++];
}

int ScriptPlayer::ms_until_due(uint64_t now_ms) const {
    if (!playing() || paused_) return -1;
    // No countdown yet: 0 has the caller ask take_due() at once, which starts it.
    if (!due_set_) return 0;
    return due_ms_ > now_ms ? static_cast<int>(due_ms_ - now_ms) : 0;
}

std::string ScriptPlayer::note() const {
    if (!playing()) return "the script has ended: the keyboard is yours";
    // Before the first event is taken no line has been shown, so the coming event's line stands
    // in.
    int line = shown_line_ > 0 ? shown_line_ : events_[next_].line;
    std::string note = (paused_ ? "paused at " : "playing ") + name_ + " line " + std::to_string(line) + " of " +
                       std::to_string(lines_.size());
    if (line >= 1 && static_cast<size_t>(line) <= lines_.size()) {
        std::string text = shown_text(lines_[static_cast<size_t>(line) - 1]);
        if (!text.empty()) note += ": " + text;
    }
    if (paused_) note += " (Pause or Space goes on)";
    return note;
}

}  // namespace pc
