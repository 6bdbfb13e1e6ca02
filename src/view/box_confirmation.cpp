/*
 * Frames a selected box on graphics page 1 and waits for the user's answer. Each outline pixel is
 * recorded with the colour it replaced, and that record puts the picture back before an answer is
 * returned. The two corner markers have to be on the page already, because the edges are drawn
 * around them and leave their pixels alone.
 */
#include "view/box_confirmation.h"

#include <array>
#include <cassert>

#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/display.h"
#include "view/page_pixels.h"

namespace view {

namespace {

constexpr int IMAGE_PAGE = 1;
constexpr int OUTLINE_HELP_PAGE = 41;
constexpr uint8_t OUTLINE_COLOUR = 14;
// Two edges of each direction across a whole page.
constexpr int MAX_OUTLINE_PIXELS = 2 * (640 + 350);

struct OutlinePixel {
    int16_t x = 0;
    int16_t y = 0;
    uint8_t saved = 0;
};

struct Outline {
    std::array<OutlinePixel, MAX_OUTLINE_PIXELS> pixels{};
    int count = 0;
};

void add(Outline& outline, int x, int y, const image::RowOffsets& row_offsets) {
    // The assert is gone in release builds, so the array bound then rests on the box lying on the
    // page.
    assert(outline.count < MAX_OUTLINE_PIXELS && "the outline lies on the page");
    OutlinePixel& pixel = outline.pixels[static_cast<size_t>(outline.count++)];
    pixel.x = static_cast<int16_t>(x);
    pixel.y = static_cast<int16_t>(y);
    pixel.saved = swap_pixel(IMAGE_PAGE, x, row_offsets[static_cast<size_t>(y)], OUTLINE_COLOUR);
}

// The corner markers draw the first six pixels from each corner; the outline
// draws the rest.
void draw_outline(Outline& outline, const image::SelectionBox& box, const image::RowOffsets& row_offsets) {
    for (int y = box.y1 + 6; y <= box.y2 - 1; ++y) add(outline, box.x1, y, row_offsets);
    for (int y = box.y2 - 6; y >= box.y1 + 1; --y) add(outline, box.x2, y, row_offsets);
    add(outline, box.x2, box.y1, row_offsets);
    add(outline, box.x1, box.y2, row_offsets);
    // With x1 = 100 and x2 = 109 the top edge gets 106 to 108 and the bottom edge 103 down to 101.
    // No pixel is recorded twice, so no saved colour is the outline's own.
    for (int x = box.x1 + 6; x <= box.x2 - 1; ++x) add(outline, x, box.y1, row_offsets);
    for (int x = box.x2 - 6; x >= box.x1 + 1; --x) add(outline, x, box.y2, row_offsets);
}

void remove_outline(const Outline& outline, const image::RowOffsets& row_offsets) {
    for (int i = outline.count - 1; i >= 0; --i) {
        const OutlinePixel& pixel = outline.pixels[static_cast<size_t>(i)];
        ui::set_pixel(IMAGE_PAGE, pixel.x, row_offsets[static_cast<size_t>(pixel.y)], pixel.saved);
    }
}

}  // namespace

SelectionOutcome confirm_box(const image::SelectionBox& box, const image::RowOffsets& row_offsets,
                             const ui::PaletteRecord& palette) {
    // With x1 = 100, x2 = 105 is refused and x2 = 106 passes.
    if (box.x2 - 5 <= box.x1 || box.y2 - 5 <= box.y1) {
        ui::bell();
        return SelectionOutcome::CONTINUE;
    }
    Outline outline;
    draw_outline(outline, box, row_offsets);
    for (;;) {
        const int key = ui::read_key_ext(ui::ExtKeyFilter::CONFIRM);
        if (key == ui::KEY_H) {
            help_over_graphics(OUTLINE_HELP_PAGE, palette);
            continue;
        }
        // Runs before either answer or a return to the markers, so the caller finds just its own
        // markers on the picture.
        remove_outline(outline, row_offsets);
        if (key == ui::KEY_SPACE) return SelectionOutcome::CONTINUE;
        if (key == ui::KEY_ENTER) return SelectionOutcome::ACCEPTED;
        return SelectionOutcome::ABANDONED;
    }
}

}  // namespace view
