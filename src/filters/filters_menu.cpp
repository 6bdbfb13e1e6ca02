// The Filters menu: five filters, two on the image in memory and three from
// file to file.
#include "filters/filters_menu.h"

#include <array>
#include <string_view>

#include "filters/filter_dialogs.h"
#include "filters/memory_filters.h"
#include "ui/dialog.h"
#include "ui/full_screen_menu.h"
#include "ui/popup_box.h"
#include "ui/screen.h"

namespace filters {

namespace {

constexpr ui::AttrWord BOX_ATTR = 46;
constexpr std::string_view TITLE = " I M A G E   F I L T E R S   M E N U ";

void no_image_message() {
    ui::open_box(ui::popup_box(17, 20, BOX_ATTR), ui::FRAME_POPUP);
    ui::put_text(ui::TextCursor::STAYS, "No image loaded, please load image", 18, ui::POPUP_TEXT_COLUMN, 45, BOX_ATTR);
    ui::put_text(ui::TextCursor::STAYS, "Hit any key to continue.", 19, ui::POPUP_TEXT_COLUMN, 45, BOX_ATTR);
    ui::read_key(ui::KeyFilter::ANY_KEY);
}

// Smoothing and gradients work on the image in memory; without one the menu
// gives way to the main menu.
ui::AfterItem in_memory(const FiltersItems& items, void (*filter)(const MemoryFilterItems&)) {
    if (!items.image.image_loaded) {
        no_image_message();
        return ui::AfterItem::LEAVE;
    }
    filter({.store = items.store, .image = items.image, .display = items.display});
    return ui::AfterItem::FIRST_ITEM;
}

ui::AfterItem from_file(pc::Dos& dos, FileFilter filter) {
    choose_filter_input(dos, filter);
    return ui::AfterItem::FIRST_ITEM;
}

}  // namespace

void filters_menu(const FiltersItems& items, pc::Dos& dos) {
    const std::array<ui::MenuRow, 6> rows{{
        {"Smooth.", 7, 36, 7, 60, [&] { return in_memory(items, smooth_image); }},
        {"Gradients.", 9, 35, 10, 61, [&] { return in_memory(items, gradient_image); }},
        {"3x3 Filter.", 11, 34, 11, 62, [&] { return from_file(dos, FileFilter::KERNEL_3X3); }},
        {"Texture Filter.", 13, 32, 15, 63, [&] { return from_file(dos, FileFilter::TEXTURE); }},
        {"Median Filter.", 15, 33, 14, 64, [&] { return from_file(dos, FileFilter::MEDIAN); }},
        {"Undefined.", 17, 35, 13, 65},
    }};
    ui::run_full_screen_menu({TITLE, 21, 20, 58, rows});
}

}  // namespace filters
