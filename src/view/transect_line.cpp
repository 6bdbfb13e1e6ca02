// The transect line on page 1 and the profile under it.
#include <cassert>
#include <cmath>

#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/display.h"
#include "view/page_pixels.h"
#include "view/readout_panel.h"
#include "view/transect.h"

namespace view {

namespace {

constexpr int IMAGE_PAGE = 1;
constexpr int LINE_HELP_PAGE = 40;
constexpr uint8_t LINE_COLOUR = 14;

// Halves go away from zero: 20.5 becomes 21 and -20.5 becomes -21.
int16_t round_away(float value) {
    return static_cast<int16_t>(std::round(value));
}

int row_offset(const TransectItems& items, int y) {
    return items.display.row_offsets[static_cast<size_t>(y)];
}

}  // namespace

// From (10, 20) to (14, 22) with n = 4 the steps are 1 and 0.5, which gives (10, 20), (11, 21),
// (12, 21) and (13, 22).
void transect_points(Transect& transect) {
    const int n = transect.n;
    // Coinciding markers can give n = 0; leaving here avoids the division by zero, and the loops
    // over the points then do nothing.
    if (n <= 0) return;
    const float dx = static_cast<float>(transect.p2.x - transect.p1.x) / static_cast<float>(n);
    const float dy = static_cast<float>(transect.p2.y - transect.p1.y) / static_cast<float>(n);
    float fx = transect.p1.x;
    float fy = transect.p1.y;
    for (int i = 0; i < n; ++i) {
        transect.points[static_cast<size_t>(i)] = {round_away(fx), round_away(fy)};
        fx = fx + dx;
        fy = fy + dy;
    }
}

// The points must be distinct: a position met twice would save the line's own colour the second
// time, and the restore would leave that pixel coloured.
void draw_transect_line(const TransectItems& items, Transect& transect) {
    for (int i = 0; i < transect.n; ++i) {
        const ScreenPoint& point = transect.points[static_cast<size_t>(i)];
        transect.saved[static_cast<size_t>(i)] =
            swap_pixel(IMAGE_PAGE, point.x, row_offset(items, point.y), LINE_COLOUR);
    }
}

void sample_transect(const TransectItems& items, Transect& transect) {
    for (int i = 0; i < transect.n; ++i) {
        const ScreenPoint& point = transect.points[static_cast<size_t>(i)];
        // The cursor's mapping: the pixel the user sees there, also on a subimage view.
        transect.profile[static_cast<size_t>(i)] = static_cast<uint8_t>(
            pixel_value(items.store, items.image.dimensions, point.y - items.image.view.origin_row - 1,
                        point.x - items.image.view.origin_column));
        ui::set_pixel(IMAGE_PAGE, point.x, row_offset(items, point.y), transect.saved[static_cast<size_t>(i)]);
    }
}

// Draws the line and waits for a key. Whichever key ends the wait, the saved colours are put back
// on page 1 before the function returns; H only shows help and waits again.
SelectionOutcome transect_step(const TransectItems& items, ScreenPoint p1, ScreenPoint p2, int n, int16_t& count) {
    // The bound protects the fixed arrays of Transect, which are indexed up to n - 1 without
    // further checks.
    assert(n >= 0 && n <= MAX_TRANSECT_POINTS && "both markers lie on the screen");
    Transect transect;
    transect.p1 = p1;
    transect.p2 = p2;
    transect.n = static_cast<int16_t>(n);
    transect_points(transect);
    draw_transect_line(items, transect);
    for (;;) {
        const int key = ui::read_key_ext(ui::ExtKeyFilter::CONFIRM);
        switch (key) {
            case ui::KEY_H:
                help_over_graphics(LINE_HELP_PAGE, items.display.palette);
                break;
            case ui::KEY_SPACE:
                // Space only restores the pixels. No profile is sampled and count stays as it was.
                for (int i = 0; i < transect.n; ++i) {
                    const ScreenPoint& point = transect.points[static_cast<size_t>(i)];
                    ui::set_pixel(IMAGE_PAGE, point.x, row_offset(items, point.y),
                                  transect.saved[static_cast<size_t>(i)]);
                }
                return SelectionOutcome::CONTINUE;
            case ui::KEY_ENTER: {
                // count is raised before plotting because plot_transect derives the profile's
                // colour from it.
                count = static_cast<int16_t>(count + 1);
                sample_transect(items, transect);
                ui::show_page_0();
                // Only the first profile clears the graph, so later ones are drawn over the
                // earlier. The eighth arrives as 8 and is folded to 1 inside plot_transect, after
                // this test, so it does not clear the page either.
                if (count == 1) ui::clear_graphics_page_0();
                const bool left_with_esc = plot_transect(items, transect, count);
                // plot_transect switches to the text palette, so the image's palette is put back
                // on both ways out.
                ui::apply_palette(items.display.palette);
                return left_with_esc ? SelectionOutcome::DONE : SelectionOutcome::CONTINUE;
            }
            default:  // Esc: the line goes, the profile is not used
                sample_transect(items, transect);
                return SelectionOutcome::ABANDONED;
        }
    }
}

}  // namespace view
