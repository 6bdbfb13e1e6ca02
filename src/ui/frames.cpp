// Boxes: blanking a rectangle and drawing one of the four frames around it.
#include <cassert>
#include <cstdint>

#include "platform/machine.h"
#include "ui/current_pc.h"
#include "ui/dialog.h"

namespace ui {

namespace {

// The order must match the bytes of FrameSet, because a part is used directly as the index:
// TOP_LINE is 1, which gives 0xCD in FRAME_DOUBLE.
enum FramePart : size_t { TOP_LEFT, TOP_LINE, TOP_RIGHT, SIDE, BOTTOM_LEFT, BOTTOM_LINE, BOTTOM_RIGHT };

// Edges are inclusive, so right and bottom must stay below the column and row counts. The cast
// keeps box used when assert compiles to nothing.
void assert_on_screen(const BoxRecord& box) {
    assert(box.left >= 0 && box.left <= box.right && box.right < pc::TEXT_COLUMNS && box.top >= 0 &&
           box.top <= box.bottom && box.bottom < pc::TEXT_ROWS && "the box lies on the screen");
    (void)box;
}

}  // namespace

// Blanks by a scroll with a count of 0, which in the PC's video BIOS clears the whole rectangle,
// edge cells included. The box's page also becomes the displayed one.
void clear_box(const BoxRecord& box) {
    assert_on_screen(box);
    pc::Machine& machine = current_pc();
    machine.video.set_display_page(box.page);
    machine.video.scroll(box.page, box.top, box.left, box.bottom, box.right, 0, static_cast<uint8_t>(box.attribute));
    machine.screen_written();
}

void draw_frame(const BoxRecord& box, const FrameSet& frame) {
    assert_on_screen(box);
    pc::Machine& machine = current_pc();
    const auto attr = static_cast<uint8_t>(box.attribute);
    // Cell writes never move the cursor, so a corner at row 24, column 79 cannot scroll the screen.
    auto put = [&](int row, int column, FramePart part) {
        machine.video.write_char(box.page, row, column, frame[part], attr);
    };
    put(box.top, box.left, TOP_LEFT);
    put(box.bottom, box.left, BOTTOM_LEFT);
    // Runs strictly between the corners; a box two columns wide has no line cells at all.
    for (int column = box.left + 1; column < box.right; ++column) {
        put(box.top, column, TOP_LINE);
        put(box.bottom, column, BOTTOM_LINE);
    }
    for (int row = box.top + 1; row < box.bottom; ++row) {
        put(row, box.left, SIDE);
        put(row, box.right, SIDE);
    }
    put(box.top, box.right, TOP_RIGHT);
    put(box.bottom, box.right, BOTTOM_RIGHT);
    machine.screen_written();
}

void open_box(const BoxRecord& box, const FrameSet& frame) {
    // Clearing must come first, as it would wipe a frame already drawn on the edge cells.
    clear_box(box);
    draw_frame(box, frame);
}

}  // namespace ui
