// The main program's variables: four owners (the image session, the display
// settings, the histogram cache and the selection) and beside them the main
// menu's choice and the help file's name. The image store, the commands' own
// records and the open help file are the shell's (shell/program_state.h,
// shell/program.cpp). Integers are 16-bit unless noted.
#pragma once

#include <array>
#include <cstdint>

#include "formats/file_records.h"
#include "image/load_selection.h"
#include "image/lut.h"
#include "image/source_place.h"
#include "ui/screen.h"

namespace image {

using formats::HEADER_TEXT_BYTES;
using formats::HeaderText;

// The part of the image on the screen and where it stands. Lines and pixels are
// 1-based; the window is where the drawing puts the view (its column a multiple
// of 8), the origin where the whole image stands for pixel-exact placement.
struct ViewRecord {
    int16_t first_line = 0;
    int16_t last_line = 0;
    int16_t first_pixel = 0;
    int16_t last_pixel = 0;
    int16_t window_column = 0;
    int16_t window_row = 0;
    int16_t origin_column = 0;
    int16_t origin_row = 0;
    bool operator==(const ViewRecord&) const = default;
};

// The page display_image draws on, and whether it waits for a key afterwards.
enum class PageSelector : int16_t {
    PAGE_0_THEN_KEY = 0,
    PAGE_1_THEN_KEY = 1,
    PAGE_0 = 10,  // no waiting
    PAGE_1 = 11,
};

constexpr int page_of(PageSelector selector) {
    return selector == PageSelector::PAGE_0 || selector == PageSelector::PAGE_0_THEN_KEY ? 0 : 1;
}

constexpr bool waits_for_key(PageSelector selector) {
    return selector == PageSelector::PAGE_0_THEN_KEY || selector == PageSelector::PAGE_1_THEN_KEY;
}

// The modes of the two-marker selection tool.
enum class SelectionMode : int16_t {
    SELECT_TRANSECT = 1,
    SELECT_SUBIMAGE = 2,
    SELECT_ZOOM = 3,
    SELECT_PLOT_BOX = 4,
    SELECT_IMAGE_BOX = 5,
};

// What the cursor command was started for; LEFT after the user left it with Esc.
enum class CursorMode : int16_t {
    LEFT = 0,
    FROM_MENU = 1,
    VGA_CENTRE = 2,  // choosing the centre of the 256-colour view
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

// The image in memory: its shape, the part on the screen, its header text and
// what has happened to it. The store itself is held beside it (see ImageStore).
struct ImageSession {
    Dimensions dimensions{};
    int16_t bank_lines = 128;
    ViewRecord view{};
    // Which lines and pixels of the file the last image load took; the next
    // load's form starts from it.
    LoadSelection load_selection{};
    HeaderText header_text{};
    bool has_file_header = false;
    bool image_loaded = false;
    bool image_displayed = false;
    bool image_masked = false;
    // Flipped by every image load; while it equals the display's screen_parity
    // the graphics pages still hold the image before it (see pages_stale).
    bool load_parity = false;
    // The one line the loads, saves and drawings pass the image through.
    LineBuffer line_buffer{};
    // Where the image lies, when its file had a sidecar; a save keeps it.
    SourcePlace source_place{};

    // An image of lines x pixels has just been read into the store.
    void note_load(int lines, int pixels) {
        image_loaded = true;
        load_parity = !load_parity;
        dimensions = Dimensions{static_cast<int16_t>(lines), static_cast<int16_t>(pixels),
                                static_cast<int16_t>((pixels - 1) / 4 + 1)};
    }
};

// How the image is shown: the LUT and palettes, the rows of the graphics page
// and the placement.
struct DisplaySettings {
    ui::PaletteRecord palette = formats::START_UP_PALETTE;
    Lut LUT = initial_lut();
    std::array<uint32_t, 256> vga_palette{};
    RowOffsets row_offsets = initial_row_offsets();
    bool exact_placement = false;
    PageSelector page_selector = PageSelector::PAGE_1_THEN_KEY;
    // Flipped whenever the graphics pages are cleared for the image in memory.
    bool screen_parity = true;

    void note_pages_cleared() { screen_parity = !screen_parity; }
};

// The graphics pages still show (or may show) an image loaded before the one
// in memory: the main loop clears them once, and the menu counts the image as
// not displayed.
constexpr bool pages_stale(const ImageSession& image, const DisplaySettings& display) {
    return image.load_parity == display.screen_parity;
}

// Two limits of a stretch or mask screen, value indices 1 ... 256.
struct LimitPair {
    int16_t left_limit = 0;
    int16_t right_limit = 0;
};

// The histogram of the view, kept while the view stays as it was counted for,
// and the limits the stretch screens last marked.
struct HistogramCache {
    HistogramKey histogram_key{};
    std::array<uint32_t, 256> histogram{};
    std::array<int16_t, 256> bar_heights{};
    bool statistics_valid = false;
    int16_t left_limit = 0;
    int16_t right_limit = 0;

    // The next histogram is counted afresh, whatever the view.
    void invalidate() { histogram_key.first_line = -1; }
};

// What the cursor and the marker tool pick on the screen.
struct Selection {
    SelectionBox selection_box{};
    SelectionMode zoom_kind = SelectionMode::SELECT_TRANSECT;
    // Set only when the marker tool's last box was accepted.
    bool zoom_selected = false;
    CursorMode cursor_mode = CursorMode::FROM_MENU;
};

// The main program's variables, held by the shell's ProgramState for the whole run
// (start-up sets them to their first values); each
// command is handed the owners it uses.
struct SharedState {
    ImageSession image;
    DisplaySettings display;
    HistogramCache histogram_cache;
    Selection selection;
    int16_t menu_choice = 0;
    HelpFileName help_file_name = initial_help_file_name();
};

}  // namespace image
