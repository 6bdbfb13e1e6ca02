// The main program's variables, owned by start-up for the whole run and handed
// to each command by reference. Integers are 16-bit unless noted.
#pragma once

#include <array>
#include <cstdint>

#include "formats/file_records.h"
#include "ui/screen.h"

namespace image {

using formats::HEADER_TEXT_BYTES;
using formats::HeaderText;
using formats::initial_lut;
using formats::Lut;

// First and last line, first and last pixel (1-based), window column and row,
// origin column and row.
struct ViewRecord {
    int16_t first_line = 0;
    int16_t last_line = 0;
    int16_t first_pixel = 0;
    int16_t last_pixel = 0;
    int16_t x0 = 0;
    int16_t y0 = 0;
    int16_t xo = 0;
    int16_t yo = 0;
    bool operator==(const ViewRecord&) const = default;
};

// A copy of the view the histogram was counted for; first_line -1 means none.
using HistogramKey = ViewRecord;

struct Dimensions {
    int16_t lines = 0;
    int16_t pixels = 0;   // also the stride of the banks
    int16_t quarter = 0;  // (pixels - 1) / 4 + 1
};

// Screen positions: columns from 0, rows from 1.
struct SelectionBox {
    int16_t x1 = 0;
    int16_t y1 = 0;
    int16_t x2 = 0;
    int16_t y2 = 0;
};

inline constexpr int HELP_FILE_NAME_LENGTH = 31;
inline constexpr int ROW_OFFSET_ENTRIES = 320;

using LineBuffer = std::array<uint8_t, 512>;
// Entry y (1 ... 350) is the byte offset of screen row y in a graphics page;
// entry 0 is unused. Start-up fills entries 1 ... 320; the rows below serve the
// histogram's strip.
using RowOffsets = std::array<int16_t, 351>;
using HelpFileName = std::array<char, HELP_FILE_NAME_LENGTH>;

constexpr RowOffsets initial_row_offsets() {
    RowOffsets offsets{};
    for (int y = 1; y < static_cast<int>(offsets.size()); ++y) offsets[y] = static_cast<int16_t>((y - 1) * 80);
    return offsets;
}

constexpr HelpFileName initial_help_file_name() {
    HelpFileName name{};
    for (auto& c : name) c = ' ';
    constexpr char text[] = "sparn13.hlp";
    for (int i = 0; text[i] != '\0'; ++i) name[i] = text[i];
    return name;
}

struct SharedState {
    ui::PaletteRecord palette = formats::START_UP_PALETTE;
    Lut LUT = initial_lut();
    HelpFileName help_file_name = initial_help_file_name();
    Dimensions dimensions{};
    int16_t bank_lines = 128;
    ViewRecord view{};
    HistogramKey histogram_key{};
    SelectionBox selection_box{};
    bool image_displayed = false;
    int16_t left_limit = 0;
    int16_t right_limit = 0;
    LineBuffer line_buffer{};
    int16_t cursor_mode = 1;
    int16_t page_selector = 1;
    int16_t zoom_kind = 0;
    bool has_file_header = false;
    int16_t menu_choice = 0;
    RowOffsets row_offsets = initial_row_offsets();
    HeaderText header_text{};
    bool exact_placement = false;
    std::array<uint32_t, 256> histogram{};
    bool screen_parity = true;
    bool image_masked = false;
    bool image_loaded = false;
    std::array<uint32_t, 256> vga_palette{};
    bool zoom_selected = false;
    bool statistics_valid = false;
    std::array<int16_t, 256> bar_heights{};
    bool load_parity = false;
};

}  // namespace image
