#include "platform/window/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/common/key_recorder.h"
#include "platform/common/monitor_shape.h"
#include "platform/common/numbered_name.h"
#include "platform/common/snapshot_files.h"
#include "platform/machine.h"
#include "platform/renderer.h"
#include "platform/window/beep.h"
#include "platform/window/host_keys.h"
#include "platform/window/present_log.h"
#include "platform/window/screenshot.h"
#include "platform/window/script_player.h"
#include "platform/window/window_layout.h"
#include "platform/window/window_picture.h"
#include "platform/window/window_shortcuts.h"

namespace pc {
namespace {

// Host events are looked at, and pictures shown, at most once per display
// refresh while the program is busy writing; where drawing is slow (no graphics
// card) pictures come rarer still, so that showing progress costs at most about
// a fifth of the work's time.
constexpr uint64_t FRAME_MS = 16;
constexpr uint64_t BUSY_DRAW_FACTOR = 4;

bool blink_phase_on(uint64_t now_ms) {
    return (now_ms / BLINK_HALF_PERIOD_MS) % 2 == 0;
}

// A lost display connection ends the process from inside the X library with
// exit(); the recording still gets the line in hand.
KeyRecorder* recorder_at_exit = nullptr;

void stop_recording_at_exit() {
    if (recorder_at_exit == nullptr) return;
    // The window may be gone: a failure goes to standard error only.
    recorder_at_exit->on_failure(
        [](const std::string& message) { std::fprintf(stderr, "sparn: %s\n", message.c_str()); });
    recorder_at_exit->stop();
}

}  // namespace

struct WindowFrontend::State {
    ~State() {
        // The recording ends with the line in hand, before the keyboard goes.
        recorder_at_exit = nullptr;
        recorder.on_failure([](const std::string& message) { std::fprintf(stderr, "sparn: %s\n", message.c_str()); });
        recorder.stop();
        beep.reset();
        picture.reset();
        renderer.reset();
        window.reset();
        if (sdl_started) SDL_Quit();
    }

    void update_title();
    void toggle_lock(Machine& machine, Lock lock);
    void take_screenshot(const Machine& machine);
    void run_action(Machine& machine, WindowAction action);
    void push_key(Machine& machine, Key key);
    void handle_event(Machine& machine, const SDL_Event& event);
    void redraw_if_needed(const VideoAdapter& video, uint64_t now_ms);
    void attach(Machine& machine);
    void toggle_recording();
    void play_due(Machine& machine, uint64_t now_ms);
    bool playing() const { return player && player->playing(); }

    WindowOptions options;
    bool sdl_started = false;
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> renderer;
    std::optional<WindowPicture> picture;

    bool hidden = false;
    bool force_redraw = true;
    bool drawn_once = false;
    uint64_t drawn_generation = 0;
    bool drawn_blink_on = true;
    uint64_t blink_checked_generation = UINT64_MAX;
    bool blinks = false;
    uint64_t last_pump_ms = 0;
    uint64_t last_wait_end_ms = 0;
    uint64_t last_draw_end_ms = 0;
    uint64_t last_draw_cost_ms = 0;

    // The scan code of the last key press that may type text; the text-input
    // event that follows it takes it.
    uint8_t position_scan = 0;
    bool caps_lock = false;
    bool scroll_lock = false;
    // Taken when the program next waits for a key, so that it shows a whole screen.
    bool screenshot_pending = false;
    std::string title_note;
    std::optional<Beep> beep{std::in_place};
    PresentLog present_log;

    bool attached = false;
    KeyRecorder recorder;
    // Why the last recording stopped by itself; shown until another one starts.
    std::string recording_failure;
    std::optional<ScriptPlayer> player;
    // The shape the playing script notes for its snapshots.
    std::optional<PictureShape> played_shape;
    std::string shown_note;
};

void WindowFrontend::State::update_title() {
    std::string title = "sparn   Caps Lock ";
    title += caps_lock ? "on" : "off";
    title += "   Scroll Lock ";
    title += scroll_lock ? "on" : "off";
    if (recorder.recording()) title += "   recording " + recorder.path();
    if (!recording_failure.empty()) title += "   (recording stopped: " + recording_failure + ")";
    if (player) title += "   " + player->note();
    if (!title_note.empty()) title += "   (" + title_note + ")";
    SDL_SetWindowTitle(window.get(), title.c_str());
}

void WindowFrontend::State::toggle_lock(Machine& machine, Lock lock) {
    machine.keyboard.push_toggle(lock);
    bool& state = lock == Lock::CAPS ? caps_lock : scroll_lock;
    state = !state;
    update_title();
}

void WindowFrontend::State::take_screenshot(const Machine& machine) {
    // Like the headless pictures: the raw frame in the phase that shows blinking text.
    Frame shot;
    render_frame(machine.video, true, shot);
    std::string name;
    std::string message;
    // For people (handouts, reports): at the shape the window shows, which every viewer keeps.
    if (!options.square_pixels) shot = monitor_shaped(shot);
    if (save_screenshot(shot, PixelAspect{1, 1}, name, message)) {
        title_note = "saved " + name;
        if (recorder.recording()) {
            // A recorded snapshot has its dump beside it, as a replay writes both.
            std::string base = name.substr(0, name.rfind('.'));
            if (!replace_with_dump(machine, base + ".txt", message)) {
                std::fprintf(stderr, "sparn: %s\n", message.c_str());
            }
            recorder.snapshot(base, options.square_pixels ? PictureShape::SCREEN : PictureShape::MONITOR);
        }
    } else {
        title_note = "no screenshot: " + message;
        std::fprintf(stderr, "sparn: %s\n", message.c_str());
    }
    update_title();
}

void WindowFrontend::State::run_action(Machine& machine, WindowAction action) {
    switch (action) {
        case WindowAction::FULLSCREEN: {
            bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            force_redraw = true;
            break;
        }
        case WindowAction::PIXEL_SHAPE:
            options.square_pixels = !options.square_pixels;
            force_redraw = true;
            break;
        case WindowAction::SCREENSHOT:
            screenshot_pending = true;
            break;
        case WindowAction::CAPS_LOCK:
            if (!playing()) toggle_lock(machine, Lock::CAPS);
            break;
        case WindowAction::SCROLL_LOCK:
            // While a script plays, the locks are the script's.
            if (!playing()) toggle_lock(machine, Lock::SCROLL);
            break;
        case WindowAction::RECORD:
            toggle_recording();
            break;
    }
}

void WindowFrontend::State::push_key(Machine& machine, Key key) {
    machine.keyboard.push_key(key);
    // The first key of the user's own after a script has played ends its note.
    bool played = player && !player->playing();
    if (played) player.reset();
    if (!title_note.empty() || played) {
        title_note.clear();
        update_title();
    }
}

void WindowFrontend::State::handle_event(Machine& machine, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window is leaving the program.
            end_program(0);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
                force_redraw = true;
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            if (renderer) picture->forget_textures(event.type == SDL_RENDER_DEVICE_RESET);
            force_redraw = true;
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& keysym = event.key.keysym;
            present_log.key_taken();
            position_scan = 0;
            if (auto action = window_shortcut_for(keysym)) {
                run_action(machine, *action);
            } else if (playing()) {
                // The keyboard is the script's until it ends; Pause or Space holds it.
                if (keysym.sym == SDLK_PAUSE || keysym.sym == SDLK_SPACE) {
                    player->toggle_pause(SDL_GetTicks64());
                    update_title();
                }
            } else if (keysym.sym == SDLK_CAPSLOCK) {
                toggle_lock(machine, Lock::CAPS);
            } else if (keysym.sym == SDLK_SCROLLLOCK) {
                toggle_lock(machine, Lock::SCROLL);
            } else if (auto key = bios_key_for_keydown(keysym)) {
                push_key(machine, *key);
            } else {
                position_scan = us_scan_code(keysym.scancode);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            if (playing()) break;
            std::vector<Key> keys;
            bios_keys_for_text(event.text.text, position_scan, keys);
            position_scan = 0;
            for (Key key : keys) push_key(machine, key);
            break;
        }
        default:
            break;
    }
}

void WindowFrontend::State::redraw_if_needed(const VideoAdapter& video, uint64_t now_ms) {
    if (hidden) return;
    uint64_t generation = video.generation();
    if (generation != blink_checked_generation) {
        blinks = something_blinks(video);
        blink_checked_generation = generation;
    }
    bool blink_on = !blinks || blink_phase_on(now_ms);
    if (!force_redraw && drawn_once && generation == drawn_generation && blink_on == drawn_blink_on) return;
    uint64_t start_ms = SDL_GetTicks64();
    picture->show(video, blink_on, options.square_pixels, force_redraw);
    present_log.presented();
    last_draw_end_ms = SDL_GetTicks64();
    last_draw_cost_ms = last_draw_end_ms - start_ms;
    force_redraw = false;
    drawn_once = true;
    drawn_generation = generation;
    drawn_blink_on = blink_on;
}

void WindowFrontend::State::attach(Machine& machine) {
    if (attached) return;
    attached = true;
    recorder.watch(&machine.video);
    machine.keyboard.set_tap(&recorder);
}

void WindowFrontend::State::toggle_recording() {
    if (recorder.recording()) {
        std::string path = recorder.path();
        recorder.stop();
        title_note = "recorded " + path;
        update_title();
        return;
    }
    std::string message = numbered_name_range("keys") + " all exist";
    const std::string path = make_numbered_file("keys", [&](const std::string& candidate) {
        return recorder.start(candidate, message) ? NameUse::MADE : NameUse::FAILED;
    });
    if (!path.empty()) {
        title_note.clear();
        recording_failure.clear();
        update_title();
        return;
    }
    title_note = "not recording: " + message;
    std::fprintf(stderr, "sparn: %s\n", message.c_str());
    update_title();
}

void WindowFrontend::State::play_due(Machine& machine, uint64_t now_ms) {
    if (!player) return;
    // As a headless run feeds its script: only when the program waits with
    // nothing typed ahead, up to the next key.
    while (!machine.keyboard.has_key()) {
        const ScriptEvent* event = player->take_due(now_ms);
        if (event == nullptr) break;
        switch (event->kind) {
            case ScriptEventKind::KEY:
                machine.keyboard.push_key(event->key);
                break;
            case ScriptEventKind::TOGGLE:
                toggle_lock(machine, event->lock);
                break;
            case ScriptEventKind::SNAP: {
                const PictureShape shape =
                    options.play->png_shape.value_or(played_shape.value_or(PictureShape::SCREEN));
                std::string message;
                if (!write_named_snapshot(machine, options.snapshot_folder, event->snap_name, shape, message)) {
                    std::fprintf(stderr, "sparn: %s\n", message.c_str());
                }
                if (recorder.recording()) recorder.snapshot(event->snap_name, shape);
                break;
            }
            case ScriptEventKind::SHAPE:
                played_shape = event->shape;
                break;
        }
    }
    std::string note = player->note();
    if (note != shown_note) {
        shown_note = note;
        update_title();
    }
}

WindowFrontend::WindowFrontend() : state_(std::make_unique<State>()) {}

WindowFrontend::~WindowFrontend() = default;

bool WindowFrontend::open(const WindowOptions& options, std::string& message) {
    State& s = *state_;
    s.options = options;
    // SDL would turn Ctrl+C and kill into a quit event that waits for the next
    // window event; the signals' own effect is immediate.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        message = SDL_GetError();
        return false;
    }
    s.sdl_started = true;
    // Without a display SDL falls back to drivers that show nothing; a window
    // nobody can see would wait for keys forever.
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
        message = "there is no display to show it on (DISPLAY is not set); --headless runs without one";
        return false;
    }

    // The largest whole scale of the picture that leaves room on the desktop.
    int shown_width_px = 0;
    int shown_height_px = 0;
    shown_size(EGA_WIDTH_PX, EGA_HEIGHT_PX, options.square_pixels, shown_width_px, shown_height_px);
    int scale = 1;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::max(1, std::min(usable.w * 9 / 10 / shown_width_px, usable.h * 9 / 10 / shown_height_px));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window.reset(SDL_CreateWindow("sparn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shown_width_px * scale,
                                    shown_height_px * scale, flags));
    if (!s.window) {
        message = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(s.window.get(), 320, 240);
    // Without a graphics card the renderer rescales the whole picture on the
    // processor at every frame; the window's own surface, with only the changed
    // part scaled here, costs a small fraction of that. The renderer is tried
    // on a hidden window of its own, so the window itself is never remade for it.
    std::string_view present = std::getenv("SPARN_PRESENT") ? std::getenv("SPARN_PRESENT") : "";
    bool on_surface = present == "surface";
    if (present != "surface" && present != "renderer") {
        SdlPtr<SDL_Window> probe(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN));
        SdlPtr<SDL_Renderer> probe_renderer(probe ? SDL_CreateRenderer(probe.get(), -1, 0) : nullptr);
        on_surface = !probe_renderer || renderer_draws_in_software(probe_renderer.get());
    }
    if (on_surface) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        on_surface = surface_takes_picture(s.window.get());
    }
    if (!on_surface) {
        s.renderer.reset(SDL_CreateRenderer(s.window.get(), -1, 0));
        if (!s.renderer) s.renderer.reset(SDL_CreateRenderer(s.window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!on_surface && !s.renderer) {
        message = SDL_GetError();
        return false;
    }
    s.picture.emplace(s.window.get(), s.renderer.get());
    // A recording that cannot be written says so at once, on standard error and
    // in the title; the session goes on.
    s.recorder.on_failure([&s](const std::string& failure) {
        std::fprintf(stderr, "sparn: %s\n", failure.c_str());
        s.recording_failure = failure;
        s.update_title();
    });
    static const bool exit_hook = std::atexit(stop_recording_at_exit) == 0;
    if (exit_hook) recorder_at_exit = &s.recorder;
    // A recording that cannot even begin is no reason to keep the window shut:
    // it says so, and the session goes on unrecorded.
    if (std::string failure; !options.record_path.empty() && !s.recorder.start(options.record_path, failure)) {
        std::fprintf(stderr, "sparn: %s\n", failure.c_str());
        s.recording_failure = failure;
    }
    if (options.play) {
        s.player.emplace(options.play->events, options.play->lines, options.play->name,
                         pace_at_speed(options.play->speed));
    }
    // The bell's audio thread announces devices as events, which would wake the
    // wait for keys from another thread; the window needs none of them.
    SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
    SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
    SDL_StartTextInput();
    s.update_title();
    return true;
}

void WindowFrontend::present(Machine& machine) {
    State& s = *state_;
    s.attach(machine);
    uint64_t now = SDL_GetTicks64();
    if (now - s.last_pump_ms < FRAME_MS) return;
    s.last_pump_ms = now;
    if (machine.keyboard.has_key()) {
        // Type-ahead waits in the host's queue, in order, until the program has
        // taken the key it already has; closing the window still works.
        SDL_PumpEvents();
        if (SDL_HasEvent(SDL_QUIT)) end_program(0);
    } else {
        SDL_Event event;
        while (!machine.keyboard.has_key() && SDL_PollEvent(&event)) s.handle_event(machine, event);
    }
    // A screen drawn in less than a frame appears whole at the next wait.
    uint64_t draw_interval_ms = std::max(FRAME_MS, BUSY_DRAW_FACTOR * s.last_draw_cost_ms);
    if (now - s.last_wait_end_ms >= FRAME_MS && now - s.last_draw_end_ms >= draw_interval_ms) {
        s.redraw_if_needed(machine.video, now);
    }
}

void WindowFrontend::wait_for_key(Machine& machine) {
    State& s = *state_;
    s.attach(machine);
    for (;;) {
        uint64_t now = SDL_GetTicks64();
        s.beep->idle(now);
        // Keys the host already holds come before the picture: typed-ahead keys
        // show as one picture a frame, not one a key.
        SDL_Event event;
        while (!machine.keyboard.has_key() && SDL_PollEvent(&event)) s.handle_event(machine, event);
        if (machine.keyboard.has_key() && now - s.last_draw_end_ms < FRAME_MS) break;
        s.redraw_if_needed(machine.video, now);
        if (machine.keyboard.has_key()) break;
        if (s.screenshot_pending) {
            s.screenshot_pending = false;
            s.take_screenshot(machine);
        }
        s.play_due(machine, now);
        if (machine.keyboard.has_key()) break;
        // Sleep on events; wake only for the next blink phase, the next key of
        // a script playing, or to close the audio device after a bell.
        int timeout_ms = -1;
        auto wake_within = [&timeout_ms](int ms) {
            if (ms >= 0) timeout_ms = timeout_ms < 0 ? ms : std::min(timeout_ms, ms);
        };
        if (s.blinks && !s.hidden) wake_within(static_cast<int>(BLINK_HALF_PERIOD_MS - now % BLINK_HALF_PERIOD_MS));
        wake_within(s.beep->ms_until_idle_work(now));
        if (s.player) wake_within(s.player->ms_until_due(now));
        int got = timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
        if (got) {
            s.handle_event(machine, event);
        } else if (timeout_ms < 0) {
            SDL_Delay(10);  // the event queue failed; do not spin on it
        }
    }
    s.last_wait_end_ms = SDL_GetTicks64();
    s.last_pump_ms = s.last_wait_end_ms;
}

void WindowFrontend::bell(Machine&) {
    state_->beep->ring(SDL_GetTicks64());
}

void WindowFrontend::suspend(Machine&) {
    State& s = *state_;
    SDL_HideWindow(s.window.get());
    SDL_PumpEvents();
    s.hidden = true;
}

void WindowFrontend::resume(Machine& machine) {
    State& s = *state_;
    SDL_ShowWindow(s.window.get());
    SDL_RaiseWindow(s.window.get());
    s.hidden = false;
    s.force_redraw = true;
    s.position_scan = 0;
    s.redraw_if_needed(machine.video, SDL_GetTicks64());
}

}  // namespace pc
