// What the viewing tools' tests share: a PC, the program's variables and store,
// a painted page, and readers of the pixels on the pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "support/test_machine.h"

namespace view_test {

using test_support::RETURNED;
constexpr int ENDED_WAITING = 3;

// The value the fixture image holds at 0-based line and pixel.
uint8_t pattern(int line, int pixel);

// Screen rows count from 1.
uint8_t colour_at(int page, int x, int row);

// Every pixel of a rectangle of a page (columns x0 ... x1, rows y0 ... y1).
std::vector<uint8_t> snapshot(int page, int x0, int y0, int x1, int y1);

// Paints the rectangle in one colour.
void paint(int page, int x0, int y0, int x1, int y1, uint8_t colour);

// A VGA PC in mode 0x10 with an image of lines x pixels in the store, its view
// as loading sets it (centred; exact placement when the width is not a multiple
// of 8) and drawn on page 1 through an identity LUT (colour = value & 15).
struct ViewPc {
    ViewPc(int lines, int pixels);
    void draw_image();
    // The text of a row of a page, as code page 437 bytes.
    std::string text(int page, int row, int column, int length) const;

    test_support::TestPc pc;
    image::SharedState state;
    image::ImageStore store;
};

}  // namespace view_test
