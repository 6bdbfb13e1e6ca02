// Masking, NDVI and image arithmetic: an engine rewrites the image in memory and
// the command ends with the bell.
#include "contrast/histogram_command.h"
#include "multi/coefficient_form.h"
#include "multi/dialog_window.h"
#include "multi/line_engines.h"
#include "multi/operations.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace multi {

namespace {

// The image in memory has been rewritten: any histogram of it is stale.
AfterOperation finish(const MultiImageItems& items) {
    items.histogram_cache.invalidate();
    ui::bell();
    return AfterOperation::MAIN_LOOP;
}

}  // namespace

// The caller picks the buffer for the first line: masking passes the record's own, NDVI and
// arithmetic the image's line buffer.
EngineLines engine_lines(const MultiImageItems& items, image::LineBuffer& first) {
    return EngineLines{.store = items.store,
                       .second_file = items.record.second_file,
                       .selection = items.image.load_selection,
                       .dimensions = items.image.dimensions,
                       .first = first,
                       .second = items.record.second_line};
}

// The histogram command runs first in its mask mode with a pointer to the record's limits, and the
// engine then works with what they hold. Esc there returns to the menu before the image is
// touched.
AfterOperation run_masking(pc::Dos& dos, const MultiImageItems& items) {
    image::LimitPair& limits = items.record.mask_limits;
    const int ending_key = contrast::histogram_command({.store = items.store,
                                                        .image = items.image,
                                                        .display = items.display,
                                                        .cache = items.histogram_cache,
                                                        .record = items.histogram_record,
                                                        .mode = contrast::HistogramMode::MASK_RANGE,
                                                        .limits = &limits});
    if (ending_key == ui::KEY_ESC) return AfterOperation::MENU;

    EngineLines lines = engine_lines(items, items.record.first_line);
    // The engine takes both limits one lower than the record holds them: 11 and 51 go in as 10 and
    // 50.
    if (!mask_engine(dos, lines, limits.left_limit - 1, limits.right_limit - 1).done()) {
        report_open_error(MultiImageOperation::RADIOMETRIC_MASKING);
        return AfterOperation::MENU;
    }
    // Set only after the engine is done, so a failed pass does not mark the image as masked.
    // Unlike the other two operations, masking leaves image_displayed as it was.
    items.image.image_masked = true;
    return finish(items);
}

AfterOperation run_ndvi(pc::Dos& dos, const MultiImageItems& items) {
    open_dialog_window();
    EngineLines lines = engine_lines(items, items.image.line_buffer);
    if (!ndvi_engine(dos, lines).done()) {
        report_open_error(MultiImageOperation::NDVI);
        return AfterOperation::MENU;
    }
    // The pixels in memory have changed, so the image no longer counts as displayed. A failed pass
    // returns earlier and keeps both this flag and the cached histogram.
    items.image.image_displayed = false;
    return finish(items);
}

// The form resets the record's coefficients to 1, 2, 3 each time, so values from an earlier run
// are not offered again. The dialog window opens only once the form is accepted, before the pass
// starts to show its progress.
AfterOperation run_arithmetic(pc::Dos& dos, const MultiImageItems& items) {
    if (coefficient_form(items.record.coefficients) == FORM_CANCELLED) return AfterOperation::MENU;
    open_dialog_window();
    EngineLines lines = engine_lines(items, items.image.line_buffer);
    // A pass that fails half way has already put the image back, so the cached histogram still
    // fits it and finish is not called.
    if (!arithmetic_engine(dos, lines, items.record.coefficients).done()) {
        report_open_error(MultiImageOperation::IMAGE_ARITHMETIC);
        return AfterOperation::MENU;
    }
    items.image.image_displayed = false;
    return finish(items);
}

}  // namespace multi
