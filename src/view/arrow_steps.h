// The arrow codes the key readers return, turned into steps along one axis.
#pragma once

#include "ui/dialog.h"

namespace view {

struct ArrowStep {
    bool is_arrow = false;
    int dx = 0;  // -1, 0 or 1
    int dy = 0;
    bool caps = false;    // Caps Lock added 64
    bool scroll = false;  // Scroll Lock added 16
};

// code: a reader's code, with the Caps Lock (64) and Scroll Lock (16) additions.
constexpr ArrowStep arrow_step(int code) {
    ArrowStep step;
    if (code >= ui::KEY_UP + ui::CAPS_LOCK_ADD) {
        step.caps = true;
        code -= ui::CAPS_LOCK_ADD;
    }
    if (code >= ui::KEY_UP + ui::SCROLL_LOCK_ADD) {
        step.scroll = true;
        code -= ui::SCROLL_LOCK_ADD;
    }
    switch (code) {
        case ui::KEY_UP:
            step.dy = -1;
            break;
        case ui::KEY_DOWN:
            step.dy = 1;
            break;
        case ui::KEY_LEFT:
            step.dx = -1;
            break;
        case ui::KEY_RIGHT:
            step.dx = 1;
            break;
        default:
            return ArrowStep{};
    }
    step.is_arrow = true;
    return step;
}

}  // namespace view
