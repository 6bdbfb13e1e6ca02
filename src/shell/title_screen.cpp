/*
 * Builds the title screen from plain-character art and waits for one key. Text mode is set and the
 * cursor hidden before anything is drawn. The banner lines are turned into block characters one at
 * a time as they are written, and all text passes through one helper that fixes the page behaviour
 * and colour.
 */
#include "shell/title_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/screen.h"

namespace shell {

namespace {

constexpr ui::AttrWord TEXT_ATTR = 0x1F;
constexpr int16_t BACKGROUND_ATTR = 0x1B;
constexpr int TITLE_HELP_PAGE = 43;

// The banner is drawn here in plain characters: '#' a full block, '^' an upper
// half block, '_' a lower half block. The name on the left, the version 1.3 to
// its right from the third line down.
constexpr std::array<std::string_view, 7> BANNER{{
    " #####  ######    ####   #######  ##   ##",
    "##   ## ##   ##  ##  ##  ##    ## ###  ##",
    "##      ##   ## ##    ## ##    ## #### ##   _##",
    " #####  ######  ##    ## #######  ## ####    ##    ^^^^^##",
    "     ## ##      ######## ##  ##   ##  ###    ##      ^^^##",
    "##   ## ##      ##    ## ##   ##  ##   ##    ##         ##",
    " #####  ##      ##    ## ##    ## ##   ##   _##_ _ _____##",
}};
// Seven lines from row 5 end at row 11, which leaves one row free below the bar on row 3 and above
// the one on row 13.
constexpr int BANNER_ROW = 5;
constexpr int BANNER_COLUMN = 13;

constexpr std::string_view NOTICE_1 = "An image-processing workbench for remote sensing";
constexpr std::string_view NOTICE_2 = "   Version 1.3  -  for teaching and self-study  ";

std::string banner_line(std::string_view art) {
    std::string line(art);
    // The three replacement bytes are none of the three marks, so a character changed by one test
    // is not changed again by the next.
    for (char& ch : line) {
        if (ch == '#') ch = '\xDB';
        if (ch == '^') ch = '\xDF';
        if (ch == '_') ch = '\xDC';
    }
    return line;
}

// Two shaded blocks, 57 full blocks and two blanks.
std::string bar() {
    // 61 characters in all: a bar written at column 11 ends at column 71.
    return "\xB1\xB1" + std::string(57, '\xDB') + "  ";
}

void write(std::string_view text, int row, int column) {
    ui::put_text(ui::TextCursor::STAYS, text, row, column, static_cast<int>(text.size()), TEXT_ATTR);
}

void draw_title_screen() {
    ui::open_box({0, 0, 0, 79, 24, BACKGROUND_ATTR}, ui::FRAME_SOLID);
    // One column further in on both sides, so the side edges become two columns thick; top and
    // bottom fall on the rows already drawn.
    ui::draw_frame({0, 1, 0, 78, 24, BACKGROUND_ATTR}, ui::FRAME_SOLID);
    write(bar(), 3, 11);
    for (size_t i = 0; i < BANNER.size(); ++i)
        write(banner_line(BANNER[i]), BANNER_ROW + static_cast<int>(i), BANNER_COLUMN);
    write(bar(), 13, 11);
    write(NOTICE_1, 15, 17);
    write(NOTICE_2, 16, 17);
    write("Press any key to continue", 23, 3);
    write("Press H key for help", 23, 56);
}

}  // namespace

void show_title_screen() {
    ui::set_video_mode(ui::MODE_TEXT);
    ui::show_text_cursor(false);
    draw_title_screen();

    // ANY_KEY gives the character and not the scan code KEY_H, so both letter cases are tested.
    // Any other key just ends the wait.
    const int key = ui::read_key(ui::KeyFilter::ANY_KEY);
    if (key == 'H' || key == 'h') {
        ui::show_help_screen(TITLE_HELP_PAGE);
    }
}

}  // namespace shell
