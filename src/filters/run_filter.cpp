// The start of a file filter and the report of its outcome.
#include "filters/file_engines.h"
#include "filters/filter_dialogs.h"
#include "image/placed_save.h"
#include "ui/dialog.h"
#include "ui/popup_box.h"
#include "ui/screen.h"

namespace filters {

namespace {

constexpr ui::AttrWord BOX_ATTR = 0x2E;
constexpr int TEXT_COLUMN = ui::POPUP_TEXT_COLUMN;
constexpr int FIELD = 46;

}  // namespace

void run_filter(pc::Dos& dos, FileFilter filter, std::string_view input_name, std::string_view output_name,
                int16_t lines, int16_t pixels) {
    Kernel kernel;
    if (filter == FileFilter::KERNEL_3X3) {
        if (!edit_kernel(kernel)) return;
    }
    ui::put_text(ui::TextCursor::STAYS, "", 18, TEXT_COLUMN, FIELD, BOX_ATTR);
    ui::put_text(ui::TextCursor::STAYS, "", 19, TEXT_COLUMN, FIELD, BOX_ATTR);
    const formats::FileResult result =
        filter == FileFilter::KERNEL_3X3 ? filter_3x3(dos, input_name, output_name, kernel, lines, pixels)
        : filter == FileFilter::TEXTURE  ? filter_texture(dos, input_name, output_name, lines, pixels)
                                         : filter_median(dos, input_name, output_name, lines, pixels);
    if (result.done()) {
        // A sidecar beside an earlier output (the command-line filters write
        // one) would give this one that image's place and mask: it goes.
        if (const std::string stale = image::place_sidecar_name(output_name); dos.file_exists(stale))
            (void)dos.remove(stale);
        return;
    }
    // The image in memory and any earlier output stay as they were.
    ui::put_text(ui::TextCursor::STAYS, engine_message(result), 18, TEXT_COLUMN, FIELD, BOX_ATTR);
    ui::put_text(ui::TextCursor::STAYS, "Hit any key to continue.", 19, TEXT_COLUMN, FIELD, BOX_ATTR);
    ui::read_key(ui::KeyFilter::ANY_KEY);
}

}  // namespace filters
