// The web frontend: the PC's screen in the page's canvas, the page's keys as BIOS
// keys, the bell as a short tone, and the page's own commands (a screenshot, the
// recorder, a played script's snapshots). The program's blocking key reads
// suspend it until the page has an event for it, so the browser stays free meanwhile.
#pragma once

#include <string>

#include "platform/common/key_recorder.h"
#include "platform/frontend.h"
#include "platform/web/page_picture.h"

namespace pc {

class WebFrontend : public Frontend {
public:
    void present(Machine& machine) override;
    void wait_for_key(Machine& machine) override;
    void bell(Machine& machine) override;
    // The page has no host shell to hand the screen to.
    void suspend(Machine&) override {}
    void resume(Machine&) override {}

    // Tells the page that the program has ended, with its status; a recording ends with it.
    void program_ended(const Machine& machine, int status);

private:
    void take_page_events(Machine& machine);
    void run_command(const Machine& machine, const std::string& command);
    void draw_if_needed(const VideoAdapter& video, double now_ms);
    void take_screenshot(const Machine& machine);
    void take_snap(const Machine& machine, const std::string& name);
    void save_picture(const Machine& machine, const std::string& base, bool with_dump, bool offer);
    void toggle_recording();

    PagePicture picture_;
    bool drawn_once_ = false;
    bool drawn_blink_on_ = true;
    double last_yield_ms_ = 0;
    // The locks as the page's toggles left them, for the page to show.
    bool caps_lock_ = false;
    bool scroll_lock_ = false;
    bool attached_ = false;
    bool screenshot_pending_ = false;
    KeyRecorder recorder_;
};

}  // namespace pc
