#include "platform/web/web_frontend.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/common/dump_file.h"
#include "platform/common/numbered_name.h"
#include "platform/machine.h"
#include "platform/renderer.h"
#include "platform/web/page_keys.h"

// The page's side (sparn-page.js) keeps the events, the canvas and the files;
// these are the calls across.

// Hands the picture (RGBA rows of width_px) to the page, to be painted in the box
// given: the whole picture after a change, the blinking cells between phases.
EM_JS(void, page_draw,
      (const uint8_t* rgba, int width_px, int height_px, int x_px, int y_px, int box_width_px, int box_height_px), {
          Module.page.draw(
              new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width_px * height_px * 4), width_px, height_px),
              x_px, y_px, box_width_px, box_height_px);
      });

// Suspends the program until the page has an event, or timeout_ms (-1: no limit) has passed.
EM_ASYNC_JS(void, page_wait, (int timeout_ms), { await Module.page.nextEvent(timeout_ms); });

// Suspends the busy program for one turn of the page: it paints and takes its events.
EM_ASYNC_JS(void, page_give_turn, (), { await Module.page.giveTurn(); });

// The next event of the page into code and key (cap bytes each): a key press, or
// one of the page's commands with its name in key. Returns the modifier bits
// (1 Shift, 2 Ctrl, 4 Alt, 8 Meta; 16 for a command), or -1 when there is none.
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
// A file the page should hand to the user: a finished recording.
EM_JS(void, page_offer_file, (const char* name), { Module.page.offerFile(UTF8ToString(name)); });
// The picture (RGBA rows of width_px) as the PNG file name on C:, made by the
// browser's encoder; offer: hand it to the user as well.
EM_JS(void, page_save_picture, (const char* name, const uint8_t* rgba, int width_px, int height_px, int offer), {
    Module.page.savePicture(
        UTF8ToString(name),
        new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width_px * height_px * 4).buffer), width_px,
                      height_px),
        !!offer);
});
EM_JS(void, page_recording, (const char* name), { Module.page.showRecording(UTF8ToString(name)); });
EM_JS(void, page_note, (const char* text), { Module.page.note(UTF8ToString(text)); });

namespace pc {
namespace {

// While the program is busy the page gets its turn, to show progress and take
// keys, once a display refresh.
constexpr double FRAME_MS = 16;
constexpr int COMMAND = 16;

bool blink_phase_on(double now_ms) {
    return static_cast<long long>(now_ms / BLINK_HALF_PERIOD_MS) % 2 == 0;
}

// sparn-NNNN.extension, NNNN the first number from 0001 whose file is not on
// C: yet, so nothing earlier is replaced; empty when all are taken.
std::string first_free_name(const char* extension) {
    return make_numbered_file(extension, [](const std::string&) { return NameUse::MADE; });
}

}  // namespace

void WebFrontend::save_picture(const Machine& machine, const std::string& base, bool with_dump, bool offer) {
    if (!with_dump || write_dump_file(machine, base + ".txt")) {
        std::vector<uint8_t> rgba;
        int width_px = 0;
        int height_px = 0;
        shape_screen(machine.video, rgba, width_px, height_px);
        page_save_picture((base + ".png").c_str(), rgba.data(), width_px, height_px, offer);
        return;
    }
    page_note(("No snapshot: " + base + ".txt cannot be written on C:.").c_str());
}

void WebFrontend::take_page_events(Machine& machine) {
    constexpr int CAP = 64;
    std::array<char, CAP> code{};
    std::array<char, CAP> key{};
    // Type-ahead waits in the page, in order, until the program has taken the key it has.
    while (!machine.keyboard.has_key()) {
        const int modifiers = page_take_event(code.data(), key.data(), CAP);
        if (modifiers < 0) return;
        if (modifiers == COMMAND) {
            run_command(machine, key.data());
            continue;
        }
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

// The page's commands: "screenshot" and "record" (its buttons, F12 and
// Shift+F12), and "snap:NAME", a played script's snapshot: its dump and its
// picture (at the 4:3 shape the page shows) on C:, of the screen the program
// waits on, before the key that comes with it.
void WebFrontend::run_command(const Machine& machine, const std::string& command) {
    if (command == "screenshot") {
        // Taken when the program next waits, of the screen it then shows.
        screenshot_pending_ = true;
    } else if (command == "record") {
        toggle_recording();
    } else if (command.starts_with("snap:")) {
        take_snap(machine, command.substr(5));
    }
}

void WebFrontend::take_screenshot(const Machine& machine) {
    const std::string png = first_free_name("png");
    if (png.empty()) {
        page_note("No screenshot: sparn-0001.png ... sparn-9999.png are all on C:.");
        return;
    }
    const std::string base = png.substr(0, png.size() - 4);
    // While recording, the picture gets its dump beside it, as a replay writes both.
    save_picture(machine, base, recorder_.recording(), true);
    if (recorder_.recording()) recorder_.snapshot(base);
}

void WebFrontend::take_snap(const Machine& machine, const std::string& name) {
    save_picture(machine, name, true, false);
    if (recorder_.recording()) recorder_.snapshot(name);
}

void WebFrontend::toggle_recording() {
    if (recorder_.recording()) {
        const std::string path = recorder_.path();
        recorder_.stop();
        page_recording("");
        page_offer_file(path.c_str());
        return;
    }
    const std::string path = first_free_name("keys");
    std::string message = "sparn-0001.keys ... sparn-9999.keys are all on C:";
    if (!path.empty() && recorder_.start(path, message)) {
        page_recording(path.c_str());
        return;
    }
    page_note(("Not recording: " + message + ".").c_str());
}

void WebFrontend::draw_if_needed(const VideoAdapter& video, double now_ms) {
    if (picture_.take(video) || !drawn_once_) {
        // A changed screen shows its cursor at once; the blink goes on from the next phase.
        page_draw(picture_.rgba(true).data(), picture_.width_px(), picture_.height_px(), 0, 0, picture_.width_px(),
                  picture_.height_px());
        drawn_once_ = true;
        drawn_blink_on_ = true;
        return;
    }
    const bool blink_on = !picture_.blinks() || blink_phase_on(now_ms);
    if (blink_on == drawn_blink_on_) return;
    picture_.take_blink_phase(video);
    const PixelBox box = picture_.blink_box();
    if (!box.empty())
        page_draw(picture_.rgba(blink_on).data(), picture_.width_px(), picture_.height_px(), box.x_px, box.y_px,
                  box.width_px, box.height_px);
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
    if (!attached_) {
        // The recorder hears the whole session, so a recording started later still
        // replays from the program's start.
        attached_ = true;
        recorder_.watch(&machine.video);
        machine.keyboard.set_tap(&recorder_);
    }
    for (;;) {
        const double now = emscripten_get_now();
        take_page_events(machine);
        draw_if_needed(machine.video, now);
        if (machine.keyboard.has_key()) break;
        if (screenshot_pending_) {
            screenshot_pending_ = false;
            take_screenshot(machine);
        }
        page_idle();
        // Sleep on the page's events; wake only for the next blink phase.
        int timeout_ms = -1;
        if (picture_.blinks())
            timeout_ms = static_cast<int>(BLINK_HALF_PERIOD_MS - std::fmod(now, BLINK_HALF_PERIOD_MS)) + 1;
        page_wait(timeout_ms);
    }
    last_yield_ms_ = emscripten_get_now();
}

void WebFrontend::bell(Machine&) {
    page_bell();
}

void WebFrontend::program_ended(const Machine& machine, int status) {
    // The screen the program left, as a headless run's last picture shows it.
    draw_if_needed(machine.video, emscripten_get_now());
    if (recorder_.recording()) {
        const std::string path = recorder_.path();
        recorder_.stop();
        page_recording("");
        page_offer_file(path.c_str());
    }
    page_program_ended(status);
}

}  // namespace pc
