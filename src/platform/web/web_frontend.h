// The web frontend: the PC's screen in the page's canvas, the page's keys as BIOS
// keys, the bell as a short tone. The program's blocking key reads suspend it
// until the page has an event for it, so the browser stays free meanwhile.
#pragma once

#include <cstdint>

#include "platform/frontend.h"
#include "platform/renderer.h"

namespace pc {

class WebFrontend : public Frontend {
public:
    void present(Machine& machine) override;
    void wait_for_key(Machine& machine) override;
    void bell(Machine& machine) override;
    // The page has no host shell to hand the screen to.
    void suspend(Machine&) override {}
    void resume(Machine&) override {}

    // Tells the page that the program has ended, with its status.
    void program_ended(int status);

private:
    void take_page_events(Machine& machine);
    void draw_if_needed(const VideoAdapter& video, double now_ms);

    Frame frame_;
    bool drawn_once_ = false;
    uint64_t drawn_generation_ = 0;
    bool drawn_blink_on_ = true;
    uint64_t blink_checked_generation_ = UINT64_MAX;
    bool blinks_ = false;
    double last_yield_ms_ = 0;
    // The locks as the page's toggles left them, for the page to show.
    bool caps_lock_ = false;
    bool scroll_lock_ = false;
};

}  // namespace pc
