// The last stage of an image load: which part of the file, then the pixels and
// the settings that describe the new image.
#include <algorithm>
#include <cassert>

#include "image/image_reader.h"
#include "image/image_store.h"
#include "image/load_steps.h"
#include "image/placed_save.h"
#include "ui/dialog.h"
#include "ui/popup_box.h"

namespace image::load_steps {

namespace {

constexpr std::string_view LOADING_BANNER = "          I M A G E   L O A D I N G          ";
// Ties the banner to FIELD, so that it fills the text field exactly; change both together.
static_assert(LOADING_BANNER.size() == 45);
constexpr int FIELD = 45;

// Each kind has a box of three rows, two rows lower than the one before: kind 0 covers rows 3 to
// 5, kind 1 rows 5 to 7.
ui::BoxRecord popup_box(int kind) {
    return ui::popup_box(3 + 2 * kind, 5 + 2 * kind, BOX_ATTR);
}

constexpr ui::AttrWord MENU_ATTR = 0x1F;
constexpr int FORM_TOP = 5;
constexpr int FORM_BOTTOM = 12;

// The form reaches below the kind's box: clear it all and give the menu back the
// items under it before the box comes back for the banner.
void remove_form(const LoadRequest& request, int kind) {
    ui::clear_box(ui::popup_box(FORM_TOP, FORM_BOTTOM, MENU_ATTR));
    request.restore_covered(FORM_TOP, FORM_BOTTOM, 0);
    ui::open_box(popup_box(kind), ui::FRAME_POPUP);
}

// A multi-image layout blanks the prompt and shows the caller's title on its own row; the others
// show the fixed banner on the prompt row.
void show_banner(const Layout& layout, const LoadRequest& request) {
    if (layout.multi_image) {
        ui::put_text(ui::TextCursor::STAYS, "", MULTI_IMAGE_PROMPT_ROW, TEXT_COLUMN, FIELD, BANNER_ATTR);
        ui::put_text(ui::TextCursor::STAYS, request.loading_title, MULTI_IMAGE_TITLE_ROW, TEXT_COLUMN, FIELD,
                     BANNER_ATTR);
    } else {
        ui::put_text(ui::TextCursor::STAYS, LOADING_BANNER, layout.prompt_row, TEXT_COLUMN, FIELD, BANNER_ATTR);
    }
}

}  // namespace

// Expects a plan the header checks accepted. An escaped form returns before anything is read; a
// failed read returns with the old image's description in place. Only a complete read goes on to
// replace that description and the view.
void load_image_data(pc::Dos& dos, const Layout& layout, const LoadRequest& request, const ImageFilePlan& plan,
                     LoadItems& targets, int& answer, int& status) {
    const bool was_masked = targets.image.image_masked;
    targets.image.image_masked = false;
    ui::show_text_cursor(false);

    const int usable = formats::usable_pixels(plan.shape);
    LoadSelection selection;
    const bool form_shown = !request.whole_image;
    if (form_shown) {
        assert(request.restore_covered != nullptr && "the form covers the caller's screen");
        choose_subimage(plan.shape.line_count, usable, request.restore_covered, selection, status);
        if (status == LOAD_FORM_ESCAPED) return;
        remove_form(request, layout.box);
    } else {
        // The whole file, counted from 1 with steps of 1. The line count fits int16_t because the
        // header checks refuse more than INT16_MAX lines.
        selection = LoadSelection{1, static_cast<int16_t>(plan.shape.line_count),  1,
                                  1, static_cast<int16_t>(plan.shape.line_length), 1};
    }
    show_banner(layout, request);
    // Cuts the selection to the usable part of the line: with a line length of 512 and 500 usable
    // pixels, the last pixel becomes 500.
    selection.last_pixel = static_cast<int16_t>(std::min<int>(selection.last_pixel, usable));

    const formats::FileResult read = read_image_data(dos, targets.store, plan.data_name, plan.embedded,
                                                     plan.shape.line_length, targets.image.line_buffer, selection);
    if (!read.done()) {
        // The store is untouched: nothing of the old image may change.
        targets.image.image_masked = was_masked;
        show_load_error(layout, "open input file error");
        // A failed read also ends as LOAD_FINISHED, so the Esc answer is what sets it apart; a
        // successful load leaves answer as it was.
        answer = ui::KEY_ESC;
        status = LOAD_FINISHED;
        return;
    }
    // Set together and only after the read succeeded, so the header text, selection and source
    // place belong to the pixels now in the store.
    targets.image.header_text = plan.header_text;
    targets.image.has_file_header = plan.embedded;
    targets.image.load_selection = selection;
    note_source_place(dos, plan.data_name, selection, targets.image.source_place);

    if (form_shown) {
        ui::BoxRecord area = popup_box(layout.box);
        area.attribute = MENU_ATTR;
        ui::clear_box(area);
        request.restore_covered(area.top, area.bottom, layout.box);
    }

    targets.image.note_load(read.lines, read.pixels);
    set_view_after_load(targets.image.view, targets.image.dimensions, targets.selection.selection_box,
                        targets.histogram_cache);
    // A width of 500 leaves a remainder of 4 and turns exact placement on; a width of 512 leaves
    // the setting as it was, since it is not turned off here.
    if (read.pixels % 8 != 0) targets.display.exact_placement = true;
    status = LOAD_FINISHED;
}

}  // namespace image::load_steps
