// The graph of the transect profiles on page 0: a value axis from row 300 up to
// row 44, a horizontal axis that grows with the profile, one colour per profile.
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/transect.h"

namespace view {

namespace {

constexpr int GRAPH_PAGE = 0;
constexpr uint8_t AXIS_COLOUR = 10;
constexpr int AXIS_COLUMN = 63;
constexpr int AXIS_BOTTOM_ROW = 300;
constexpr int AXIS_LENGTH = 256;
// One row stands for one value, counted upwards: value 0 lies on row 299, just above the
// horizontal axis, and 255 on row 44, the top tick.
constexpr int ZERO_ROW = 299;
constexpr int FIRST_COLUMN = 65;
constexpr int LAST_COLUMN = 639;
constexpr int PROFILE_COLOURS = 7;
// This is the base to which count is added, so the seven profiles use colours 9 to 15.
constexpr uint8_t FIRST_PROFILE_COLOUR = 8;
constexpr uint8_t LABEL_ATTR = 15;

struct Label {
    std::string_view text;
    int row = 0;
};
// These are text rows, while TICK_ROWS holds pixel rows. The two lists run from top to bottom in
// the same order and have to be changed together.
constexpr std::array<Label, 5> LABELS{{{"255", 2}, {"192", 7}, {"128", 11}, {" 64", 16}, {"  0", 21}}};
constexpr std::array<int, 5> TICK_ROWS{44, 108, 172, 236, 300};

int16_t round_away(float value) {
    return static_cast<int16_t>(std::round(value));
}

// The axes are drawn again for each profile. The ticks are two pixels wide, in columns 61 and 62
// to the left of the axis.
void draw_axes(const image::RowOffsets& row_offsets) {
    ui::draw_two_colour_column_page_0(AXIS_COLUMN, row_offsets[AXIS_BOTTOM_ROW], AXIS_LENGTH,
                                      {AXIS_COLOUR, AXIS_COLOUR});
    for (int row : TICK_ROWS) {
        ui::set_pixel(GRAPH_PAGE, AXIS_COLUMN - 2, row_offsets[static_cast<size_t>(row)], AXIS_COLOUR);
        ui::set_pixel(GRAPH_PAGE, AXIS_COLUMN - 1, row_offsets[static_cast<size_t>(row)], AXIS_COLOUR);
    }
    for (const Label& label : LABELS) {
        ui::put_text(ui::TextCursor::STAYS, label.text, label.row, 4, static_cast<int>(label.text.size()), LABEL_ATTR);
    }
}

// The m points from `from` towards `to`, `to` itself left for the next segment.
void draw_segment(const image::RowOffsets& row_offsets, ScreenPoint from, ScreenPoint to, uint8_t colour) {
    const int delta_x = to.x - from.x;
    const int delta_y = to.y - from.y;
    // Taking the longer distance as the number of steps moves at most one pixel each way per step,
    // so steep segments have no gaps. From (65, 289) to (66, 279) m is 10, and rows 289 to 280 are
    // set.
    const int m = std::max(std::abs(delta_x), std::abs(delta_y));
    // Equal end points would otherwise divide by zero.
    if (m == 0) return;
    const float step_x = static_cast<float>(delta_x) / static_cast<float>(m);
    const float step_y = static_cast<float>(delta_y) / static_cast<float>(m);
    float fx = from.x;
    float fy = from.y;
    for (int j = 0; j < m; ++j) {
        ui::set_pixel(GRAPH_PAGE, round_away(fx), row_offsets[static_cast<size_t>(round_away(fy))], colour);
        fx = fx + step_x;
        fy = fy + step_y;
    }
}

}  // namespace

// Adds one profile to the graph and waits for a key. The caller has already raised count and
// restores the image's palette afterwards.
bool plot_transect(const TransectItems& items, const Transect& transect, int16_t& count) {
    const image::RowOffsets& row_offsets = items.display.row_offsets;
    ui::apply_palette(ui::STANDARD_TEXT_PALETTE);
    // count is the caller's variable, so the fold lasts: the eighth profile is plotted as number
    // 1, in colour 9, and the next becomes number 2.
    if (count > PROFILE_COLOURS) count = 1;
    ui::show_page_0();
    ui::clear_status_rows();
    draw_axes(row_offsets);

    const auto colour = static_cast<uint8_t>(FIRST_PROFILE_COLOUR + count);
    // Without this test profile[0] would be plotted for an empty line. With n of 0 or 1 only the
    // axes appear, as a segment needs two points. At most 575 points fit, indices 0 to 574, since
    // 65 + 574 = 639.
    if (transect.n > 0) {
        ScreenPoint previous{FIRST_COLUMN, static_cast<int16_t>(ZERO_ROW - transect.profile[0])};
        // A profile longer than the page is wide is cut at the right edge.
        for (int i = 1; i < transect.n && FIRST_COLUMN + i <= LAST_COLUMN; ++i) {
            const ScreenPoint next{static_cast<int16_t>(FIRST_COLUMN + i),
                                   static_cast<int16_t>(ZERO_ROW - transect.profile[static_cast<size_t>(i)])};
            draw_segment(row_offsets, previous, next, colour);
            // The horizontal axis grows by one pixel per segment, under the segment's starting
            // column.
            ui::set_pixel(GRAPH_PAGE, FIRST_COLUMN - 1 + i, row_offsets[AXIS_BOTTOM_ROW], AXIS_COLOUR);
            previous = next;
        }
    }

    const int key = ui::read_key(ui::KeyFilter::ANY_KEY);
    // Esc leaves page 0 showing and lets the caller end the tool; another key brings back page 1,
    // where the markers are.
    if (key == ui::KEY_ESC) return true;
    ui::show_page_1();
    return false;
}

}  // namespace view
