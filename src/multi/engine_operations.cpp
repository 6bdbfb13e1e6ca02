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

AfterOperation run_masking(pc::Dos& dos, OperationItems& items) {
    MultiImageItems& shared = items.shared;
    int16_t& left_limit = shared.record.mask_left_limit;
    int16_t& right_limit = shared.record.mask_right_limit;
    int16_t mode = static_cast<int16_t>(contrast::HistogramMode::MASK_RANGE);
    contrast::HistogramItems histogram{.store = shared.store,
                                       .image = shared.image,
                                       .display = shared.display,
                                       .cache = shared.histogram_cache,
                                       .mode = mode,
                                       .left_limit = left_limit,
                                       .right_limit = right_limit,
                                       .record = shared.histogram_record};
    contrast::histogram_command(histogram);
    if (mode == ui::KEY_ESC) return AfterOperation::MENU;

    EngineLines lines = engine_lines(items, items.first_line);
    if (!mask_engine(dos, lines, left_limit - 1, right_limit - 1).done()) {
        report_open_error(MultiImageOperation::RADIOMETRIC_MASKING);
        return AfterOperation::MENU;
    }
    shared.image.image_masked = true;
    return finish(items);
}

AfterOperation run_ndvi(pc::Dos& dos, OperationItems& items) {
    open_dialog_window();
    EngineLines lines = engine_lines(items, items.shared.image.line_buffer);
    if (!ndvi_engine(dos, lines).done()) {
        report_open_error(MultiImageOperation::NDVI);
        return AfterOperation::MENU;
    }
    items.shared.image.image_displayed = false;
    return finish(items);
}

AfterOperation run_arithmetic(pc::Dos& dos, OperationItems& items) {
    int status = FORM_CANCELLED;
    coefficient_form(items.coefficients, status);
    if (status == FORM_CANCELLED) return AfterOperation::MENU;
    open_dialog_window();
    EngineLines lines = engine_lines(items, items.shared.image.line_buffer);
    if (!arithmetic_engine(dos, lines, items.coefficients).done()) {
        report_open_error(MultiImageOperation::IMAGE_ARITHMETIC);
        return AfterOperation::MENU;
    }
    items.shared.image.image_displayed = false;
    return finish(items);
}

}  // namespace multi
