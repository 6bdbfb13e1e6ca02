#include "platform/web/web_frontend.h"

#include <emscripten.h>

#include <array>
#include <cmath>

#include "platform/machine.h"
#include "platform/renderer.h"
#include "platform/web/page_keys.h"

// The page's side (sparn-page.js) keeps the events, the canvas and the files;
// these are the calls across.

// Hands the frame to the page. reference: the frame in the blink phase that shows
// blinking text, which the page keeps as the screen's picture; shown: put it on
// the canvas.
EM_JS(void, page_draw, (const uint8_t* rgb, int width_px, int height_px, int reference, int shown), {
    Module.page.draw(HEAPU8.subarray(rgb, rgb + width_px * height_px * 3), width_px, height_px, !!reference, !!shown);
});

// Suspends the program until the page has an event, or timeout_ms (-1: no limit) has passed.
EM_ASYNC_JS(void, page_wait, (int timeout_ms), { await Module.page.nextEvent(timeout_ms); });

// Suspends the busy program for one turn of the page: it paints and takes its events.
EM_ASYNC_JS(void, page_give_turn, (), { await Module.page.giveTurn(); });

// The next key event of the page into code and key (cap bytes each); returns its
// modifier bits (1 Shift, 2 Ctrl, 4 Alt, 8 Meta), or -1 when there is none.
EM_JS(int, page_take_event, (char* code, char* key, int cap), {
    const event = Module.page.takeEvent();
    if (!event) return -1;
    stringToUTF8(event.code, code, cap);
    stringToUTF8(event.key, key, cap);
    return event.modifiers;
});

// The program is about to wait: the page settles what changed (saved files, timings).
EM_JS(void, page_idle, (), { Module.page.idle(); });
EM_JS(void, page_lock_changed, (int caps, int scroll), { Module.page.showLocks(!!caps, !!scroll); });
EM_JS(void, page_bell, (), { Module.page.bell(); });
EM_JS(void, page_program_ended, (int status), { Module.page.programEnded(status); });

namespace pc {
namespace {

// While the program is busy the page gets its turn, to show progress and take
// keys, once a display refresh.
constexpr double FRAME_MS = 16;

bool blink_phase_on(double now_ms) {
    return static_cast<long long>(now_ms / BLINK_HALF_PERIOD_MS) % 2 == 0;
}

}  // namespace

void WebFrontend::take_page_events(Machine& machine) {
    constexpr int CAP = 32;
    std::array<char, CAP> code{};
    std::array<char, CAP> key{};
    // Type-ahead waits in the page, in order, until the program has taken the key it has.
    while (!machine.keyboard.has_key()) {
        const int modifiers = page_take_event(code.data(), key.data(), CAP);
        if (modifiers < 0) return;
        PageKeyPress press{code.data(),          key.data(),           (modifiers & 1) != 0,
                           (modifiers & 2) != 0, (modifiers & 4) != 0, (modifiers & 8) != 0};
        const PageKey meaning = page_key_meaning(press);
        switch (meaning.meaning) {
            case PageKeyMeaning::NOTHING:
                break;
            case PageKeyMeaning::KEY:
                machine.keyboard.push_key(meaning.key);
                break;
            case PageKeyMeaning::CAPS_LOCK:
            case PageKeyMeaning::SCROLL_LOCK: {
                const Lock lock = meaning.meaning == PageKeyMeaning::CAPS_LOCK ? Lock::CAPS : Lock::SCROLL;
                machine.keyboard.push_toggle(lock);
                (lock == Lock::CAPS ? caps_lock_ : scroll_lock_) ^= true;
                page_lock_changed(caps_lock_, scroll_lock_);
                break;
            }
        }
    }
}

void WebFrontend::draw_if_needed(const VideoAdapter& video, double now_ms) {
    const uint64_t generation = video.generation();
    if (generation != blink_checked_generation_) {
        blinks_ = something_blinks(video);
        blink_checked_generation_ = generation;
    }
    const bool blink_on = !blinks_ || blink_phase_on(now_ms);
    const bool changed = !drawn_once_ || generation != drawn_generation_;
    if (!changed && blink_on == drawn_blink_on_) return;
    if (changed) {
        render_frame(video, true, frame_);
        page_draw(frame_.rgb.data(), frame_.width_px, frame_.height_px, 1, blink_on);
    }
    if (!blink_on) {
        render_frame(video, false, frame_);
        page_draw(frame_.rgb.data(), frame_.width_px, frame_.height_px, 0, 1);
    } else if (!changed) {
        render_frame(video, true, frame_);
        page_draw(frame_.rgb.data(), frame_.width_px, frame_.height_px, 0, 1);
    }
    drawn_once_ = true;
    drawn_generation_ = generation;
    drawn_blink_on_ = blink_on;
}

void WebFrontend::present(Machine& machine) {
    const double now = emscripten_get_now();
    if (now - last_yield_ms_ < FRAME_MS) return;
    draw_if_needed(machine.video, now);
    // The page paints and takes its events only when the program gives it the turn.
    page_give_turn();
    last_yield_ms_ = emscripten_get_now();
    take_page_events(machine);
}

void WebFrontend::wait_for_key(Machine& machine) {
    for (;;) {
        const double now = emscripten_get_now();
        take_page_events(machine);
        draw_if_needed(machine.video, now);
        if (machine.keyboard.has_key()) break;
        page_idle();
        // Sleep on the page's events; wake only for the next blink phase.
        int timeout_ms = -1;
        if (blinks_) timeout_ms = static_cast<int>(BLINK_HALF_PERIOD_MS - std::fmod(now, BLINK_HALF_PERIOD_MS)) + 1;
        page_wait(timeout_ms);
    }
    last_yield_ms_ = emscripten_get_now();
}

void WebFrontend::bell(Machine&) {
    page_bell();
}

void WebFrontend::program_ended(int status) {
    page_program_ended(status);
}

}  // namespace pc
