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

EngineLines engine_lines(OperationItems& items, image::LineBuffer& first) {
    MultiImageItems& shared = items.shared;
    return EngineLines{.store = shared.store,
                       .second_file = items.second_file,
                       .selection = shared.image.load_selection,
                       .dimensions = shared.image.dimensions,
                       .first = first,
                       .second = items.second_line};
}

// The image in memory has been rewritten: any histogram of it is stale.
AfterOperation finish(OperationItems& items) {
    items.shared.histogram_cache.histogram_key.first_line = -1;
    ui::bell();
    return AfterOperation::MAIN_LOOP;
}

}  // namespace

AfterOperation run_masking(OperationItems& items) {
    MultiImageItems& shared = items.shared;
    int16_t& left_limit = shared.record.mask_left_limit;
    int16_t& right_limit = shared.record.mask_right_limit;
    int16_t mode = static_cast<int16_t>(contrast::HistogramMode::MASK_RANGE);
    contrast::HistogramItems histogram{.store = shared.store,
                                       .view = shared.image.view,
                                       .row_offsets = shared.display.row_offsets,
                                       .exact_placement = shared.display.exact_placement,
                                       .line_buffer = shared.image.line_buffer,
                                       .dimensions = shared.image.dimensions,
                                       .bank_lines = shared.image.bank_lines,
                                       .bar_heights = shared.histogram_cache.bar_heights,
                                       .image_masked = shared.image.image_masked,
                                       .histogram_key = shared.histogram_cache.histogram_key,
                                       .LUT = shared.display.LUT,
                                       .palette = shared.display.palette,
                                       .mode = mode,
                                       .left_limit = left_limit,
                                       .right_limit = right_limit,
                                       .histogram = shared.histogram_cache.histogram,
                                       .statistics_valid = shared.histogram_cache.statistics_valid,
                                       .record = shared.histogram_record};
    contrast::histogram_command(histogram);
    if (mode == ui::KEY_ESC) return AfterOperation::MENU;

    EngineLines lines = engine_lines(items, items.first_line);
    pc::DosError error = pc::DosError::NONE;
    mask_engine(lines, left_limit - 1, right_limit - 1, error);
    if (error != pc::DosError::NONE) {
        report_open_error(MultiImageOperation::RADIOMETRIC_MASKING);
        return AfterOperation::MENU;
    }
    shared.image.image_masked = true;
    return finish(items);
}

AfterOperation run_ndvi(OperationItems& items) {
    open_dialog_window();
    EngineLines lines = engine_lines(items, items.shared.image.line_buffer);
    int lines_out = 0;
    int pixels_out = 0;
    pc::DosError error = pc::DosError::NONE;
    ndvi_engine(lines, lines_out, pixels_out, error);
    if (error != pc::DosError::NONE) {
        report_open_error(MultiImageOperation::NDVI);
        return AfterOperation::MENU;
    }
    items.shared.image.image_displayed = false;
    return finish(items);
}

AfterOperation run_arithmetic(OperationItems& items) {
    int status = FORM_CANCELLED;
    coefficient_form(items.coefficients, status);
    if (status == FORM_CANCELLED) return AfterOperation::MENU;
    open_dialog_window();
    EngineLines lines = engine_lines(items, items.shared.image.line_buffer);
    int lines_out = 0;
    int pixels_out = 0;
    pc::DosError error = pc::DosError::NONE;
    arithmetic_engine(lines, items.coefficients, lines_out, pixels_out, error);
    if (error != pc::DosError::NONE) {
        report_open_error(MultiImageOperation::IMAGE_ARITHMETIC);
        return AfterOperation::MENU;
    }
    items.shared.image.image_displayed = false;
    return finish(items);
}

}  // namespace multi
