/*
 * Draws the framed readout boxes and refreshes the numbers in them. The frames and captions are
 * drawn once by draw_readout_panel; after that write_readouts overwrites only the three-digit
 * fields, so it relies on the panel being on the page already.
 */
#include "view/readout_panel.h"

#include <array>

#include "ui/dialog.h"
#include "ui/screen.h"

namespace view {

namespace {

// The page goes in the high byte and the colour in the low one: page 1 with attribute 7 gives
// 0x0107.
ui::AttrWord on_page(int page, uint8_t attribute) {
    return static_cast<ui::AttrWord>((page << 8) | attribute);
}

}  // namespace

void draw_panel_frame(int page, int left, int right) {
    const ui::BoxRecord box{
        static_cast<int16_t>(page), static_cast<int16_t>(left), 22, static_cast<int16_t>(right), 24, PANEL_FRAME_ATTR};
    ui::draw_frame(box, ui::FRAME_POPUP);
}

void write_panel_text(int page, std::string_view text, int column) {
    ui::put_text(ui::TextCursor::STAYS, text, STATUS_ROW, column, static_cast<int>(text.size()),
                 on_page(page, PANEL_TEXT_ATTR));
}

void write_panel_number(int page, int value, int column) {
    const std::array<char, 3> digits = ui::format_3(value);
    write_panel_text(page, std::string_view(digits.data(), digits.size()), column);
}

void draw_readout_panel(int page) {
    draw_panel_frame(page, 12, 22);
    draw_panel_frame(page, 23, 33);
    draw_panel_frame(page, 34, 49);
    draw_panel_frame(page, 51, 66);
    write_panel_text(page, "X =    ", 14);
    write_panel_text(page, "Y =    ", 25);
    write_panel_text(page, "f(X,Y) =    ", 36);
    write_panel_text(page, "COLOUR =   ", 53);
}

// The columns hit the blanks left by the captions: "X =" starts at column 14, so its digits fill
// 18 to 20. value indexes LUT unchecked; pixel_value returns 0 to 255.
void write_readouts(int page, int x, int y, int value, const image::Lut& LUT) {
    write_panel_number(page, x, 18);
    write_panel_number(page, y, 29);
    write_panel_number(page, value, 45);
    write_panel_number(page, LUT[static_cast<size_t>(value)], 62);
}

int pixel_value(const image::ImageStore& store, const image::Dimensions& dimensions, int line, int pixel) {
    if (line < 0 || line >= dimensions.lines || pixel < 0 || pixel >= dimensions.pixels) return 0;
    std::array<uint8_t, 1> value{};
    image::fetch_line(store, value, line, dimensions.pixels, pixel, 1);
    return value[0];
}

}  // namespace view
