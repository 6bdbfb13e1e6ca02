// What each key does on the manual stretch screen.
#include <utility>

#include "contrast/histogram_plot.h"
#include "contrast/lut_boundaries.h"
#include "contrast/manual_stretch.h"
#include "contrast/stretch_questions.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace contrast {

namespace {

// Erasing reads the old position and drawing the new one, so the assignment has to stand between
// the two calls.
void move_cursor_to(HistogramItems& context, int cursor) {
    erase_cursor_marks(context);
    context.record.manual.cursor = static_cast<int16_t>(cursor);
    draw_cursor_marks(context);
}

// Steps along the boundary list, wrapping at both ends, and puts the cursor on
// the last value before the colour change.
void jump_to_boundary(HistogramItems& context, int step) {
    // Jumps continue from the last boundary index, not from the cursor, so arrow moves in between
    // do not change which boundary comes next.
    ManualStretchState& manual = context.record.manual;
    const int count = manual.boundaries.count;
    if (count == 0) {
        // A LUT of one colour has nothing to jump to.
        ui::bell();
        return;
    }
    // The index is 1-based. With three boundaries, a step forward from 3 gives 4 and wraps to 1,
    // and a step back from 1 gives 0 and wraps to 3.
    int index = manual.boundary_index + step;
    if (index > count) index = 1;
    if (index < 1) index = count;
    manual.boundary_index = static_cast<int16_t>(index);
    // A boundary b is used directly as a 1-based cursor: b = 100 puts it on value 99, the last one
    // with the old colour.
    move_cursor_to(context, manual.boundaries.entries[index - 1]);
}

// Whitens the second column of the value's bar. erase_cursor_marks restores only the first, so the
// mark stays when the cursor moves on.
void mark_end(const HistogramItems& context) {
    const int c = context.record.manual.cursor;
    draw_bar_at(2 * c + 64, context.cache.bar_heights[c - 1], WHITE_BAR, context.display.row_offsets);
}

// Works as a three-step cycle held in enter_count: the first press stores one end, the second the
// other, and the third paints with the colour selected at that moment.
void handle_enter(HistogramItems& context) {
    ManualStretchState& manual = context.record.manual;
    ++manual.enter_count;
    if (manual.enter_count == 1) {
        context.left_limit() = manual.cursor;
        mark_end(context);
        return;
    }
    if (manual.enter_count == 2) {
        context.right_limit() = manual.cursor;
        mark_end(context);
        return;
    }
    // The third Enter paints the marked range, whichever end was marked first.
    manual.enter_count = 0;
    // Both the loop and the fills take the lower end first. Marking 41 and then 21 becomes 21 ...
    // 41, which is values 20 to 40, both ends included.
    if (context.left_limit() > context.right_limit()) std::swap(context.left_limit(), context.right_limit());
    const auto paint = static_cast<uint8_t>(manual.selection - 1);
    for (int index = context.left_limit(); index <= context.right_limit(); ++index) {
        const int height = context.cache.bar_heights[index - 1];
        draw_bar_at(2 * index + 63, height, {2, paint}, context.display.row_offsets);
        draw_bar_at(2 * index + 64, height, {2, paint}, context.display.row_offsets);
    }
    // The loop may just have painted over the cursor's bar, so its white column is drawn again.
    draw_bar_at(2 * manual.cursor + 63, context.cache.bar_heights[manual.cursor - 1], WHITE_BAR,
                context.display.row_offsets);
    // The three tables serve different readers: bar_colours restores bars behind the cursor,
    // pending holds only painted entries, and working is the LUT copy with the paint on top. The
    // displayed LUT stays as it is until save merges into it.
    ui::fill_range(context.left_limit(), context.right_limit(), paint, manual.bar_colours);
    ui::fill_range(context.left_limit(), context.right_limit(), paint, manual.pending);
    ui::fill_range(context.left_limit(), context.right_limit(), paint, manual.working);
}

void change_selection(HistogramItems& context, int step) {
    ManualStretchState& manual = context.record.manual;
    // The old marks are blanked before the selection changes, since their rows are computed from
    // it.
    draw_selection_marks(context, 0);
    int selection = manual.selection + step;
    // Wraps within 1 ... 16, so going up from colour 15 leads to colour 0.
    if (selection > 16) selection = 1;
    if (selection < 1) selection = 16;
    manual.selection = static_cast<int16_t>(selection);
    draw_selection_marks(context, 15);
}

// The question covers the strip, so both end by drawing it again.
void restore_after_question(HistogramItems& context) {
    ui::clear_status_rows();
    draw_manual_extras(context);
    // The line has to come last, as redrawing the strip wipes it. The cursor's bar lies above the
    // strip and needs no repair here.
    draw_cursor_line(context);
}

void preview(HistogramItems& context) {
    OverlayAnswer answer = OverlayAnswer::CANCELLED;
    ask_overlay(OVERLAY_STRETCH_QUESTION, OVERLAY_STRETCH_ANSWER_COLUMN, answer);
    if (answer != OverlayAnswer::CANCELLED) {
        // Without an overlay the unpainted values show as colour 0.
        const ManualStretchState& manual = context.record.manual;
        // The preview uses a temporary LUT, so looking at the result changes neither the displayed
        // LUT nor the painted tables.
        const image::Lut shown(answer == OverlayAnswer::OVERLAY ? manual.working : manual.pending);
        display_through(context, shown);
        ui::show_page_0();
    }
    restore_after_question(context);
}

void save(HistogramItems& context) {
    OverlayAnswer answer = OverlayAnswer::CANCELLED;
    ask_overlay(SAVE_OVERLAY_QUESTION, SAVE_OVERLAY_ANSWER_COLUMN, answer);
    if (answer != OverlayAnswer::CANCELLED) {
        merge_manual_stretch(answer == OverlayAnswer::OVERLAY, context.display.LUT, context.record.manual.pending);
        // The merge can change the boundaries, and restore_after_question rebuilds their list, so
        // jumping starts again from the first entry.
        context.record.manual.boundary_index = 1;
    }
    restore_after_question(context);
}

}  // namespace

// Keeps the cursor within 1 ... 256: right from 256 goes to 1 and left from 1 goes to 256. Table
// lookups at cursor - 1 rely on this range.
bool handle_manual_key(HistogramItems& context, int key) {
    const int cursor = context.record.manual.cursor;
    switch (key) {
        case ui::KEY_RIGHT:
            move_cursor_to(context, cursor == VALUES ? 1 : cursor + 1);
            break;
        case ui::KEY_LEFT:
            move_cursor_to(context, cursor == 1 ? VALUES : cursor - 1);
            break;
        case ui::KEY_RIGHT + ui::CAPS_LOCK_ADD:
            jump_to_boundary(context, 1);
            break;
        case ui::KEY_LEFT + ui::CAPS_LOCK_ADD:
            jump_to_boundary(context, -1);
            break;
        case ui::KEY_ENTER:
            handle_enter(context);
            break;
        case ui::KEY_UP:
            change_selection(context, 1);
            break;
        case ui::KEY_DOWN:
            change_selection(context, -1);
            break;
        case ui::KEY_SPACE:
            preview(context);
            break;
        case ui::KEY_S:
            save(context);
            break;
        case ui::KEY_H:
            run_help_sequence(31, HistogramMode::MANUAL_STRETCH, context.display.palette);
            // Rebuilds the screen from the stored tables, so painted ranges, selection and cursor
            // position outlast the help page.
            redraw_manual_stretch(context);
            break;
        case ui::KEY_ESC:
            // Leaves without merging; painted ranges reach the LUT only through the S key.
            return true;
        default:
            break;
    }
    return false;
}

}  // namespace contrast
