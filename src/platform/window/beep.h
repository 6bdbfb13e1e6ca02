// The PC speaker's bell as a short square-wave tone. Where there is no audio
// device the bell is silent and nothing else changes.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace pc {

class Beep {
public:
    Beep() = default;
    ~Beep();
    Beep(const Beep&) = delete;
    Beep& operator=(const Beep&) = delete;

    void ring(uint64_t now_ms);
    // Closes the device once the tone has played: an open device keeps an audio
    // thread busy, and an idle program should use no CPU.
    void idle(uint64_t now_ms);
    // Milliseconds until idle() has work, or -1 when there is none.
    int ms_until_idle_work(uint64_t now_ms) const;

private:
    bool open();
    void close();

    SDL_AudioDeviceID device_ = 0;
    int sample_rate_ = 0;
    bool unavailable_ = false;
    uint64_t close_at_ms_ = 0;
};

}  // namespace pc
