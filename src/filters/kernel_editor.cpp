// The 3 x 3 coefficient editor: nine 3-character cells in a grid, typed over in place.
#include <array>
#include <string_view>

#include "filters/filter_dialogs.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/screen.h"

namespace filters {

namespace {

constexpr ui::AttrWord GRID_ATTR = 0x2E;
constexpr int CELLS = 9;
constexpr int CELL_CHARS = 3;
constexpr int KERNEL_HELP_PAGE = 53;
// Three cells of 3 characters with a separator between them, 11 in all; cell_column's step of 4 is
// one cell plus one separator.
constexpr std::string_view CELL_ROW = "   \xBA   \xBA   ";
constexpr std::string_view RULE_ROW = "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD";

using Cell = std::array<char, CELL_CHARS>;

// k counts cells from 1 to 9 in reading order. Cell 5 lies at row 6 + 2 * 1 = 8 and column 33 + 4
// * 1 = 37.
int cell_row(int k) {
    return 6 + 2 * ((k - 1) / 3);
}

int cell_column(int k) {
    return 33 + 4 * ((k - 1) % 3);
}

void draw_grid(const std::array<Cell, CELLS>& cells) {
    ui::open_box(ui::BoxRecord{0, 32, 5, 44, 11, GRID_ATTR}, ui::FRAME_DOUBLE);
    for (int row = 6; row <= 10; row += 2) {
        ui::put_text(ui::TextCursor::STAYS, CELL_ROW, row, 33, static_cast<int>(CELL_ROW.size()), GRID_ATTR);
        ui::put_text(ui::TextCursor::STAYS, RULE_ROW, row + 1, 33, static_cast<int>(RULE_ROW.size()), GRID_ATTR);
    }
    // The cells go on after the grid rows, whose blanks would otherwise overwrite them.
    for (int k = 1; k <= CELLS; ++k) {
        const Cell& cell = cells[static_cast<size_t>(k - 1)];
        ui::put_text(ui::TextCursor::STAYS, std::string_view(cell.data(), cell.size()), cell_row(k), cell_column(k),
                     CELL_CHARS, GRID_ATTR);
    }
}

}  // namespace

// A blank or sign after the first digit ends the number: "1 2" reads as 1 and "5-3" as 5, while "-
// 5" reads as 0. Three characters keep the value within -99 and 999, so the narrowing loses
// nothing; a longer cell could exceed 16 bits.
int16_t read_kernel_cell(std::string_view cell) {
    size_t i = 0;
    while (i < cell.size() && cell[i] == ' ') ++i;
    bool negative = false;
    if (i < cell.size() && (cell[i] == '-' || cell[i] == '+')) {
        negative = cell[i] == '-';
        ++i;
    }
    int value = 0;
    for (; i < cell.size() && cell[i] >= '0' && cell[i] <= '9'; ++i) value = value * 10 + (cell[i] - '0');
    return static_cast<int16_t>(negative ? -value : value);
}

// Typing changes only the local cells; the kernel is written after Enter, which is how Esc leaves
// it untouched. The coefficients it comes in with are not shown.
bool edit_kernel(Kernel& kernel) {
    // The cells start as 1 ... 9, left-aligned, every time the editor opens.
    std::array<Cell, CELLS> cells{};
    for (int k = 0; k < CELLS; ++k) cells[static_cast<size_t>(k)] = Cell{static_cast<char>('1' + k), ' ', ' '};
    draw_grid(cells);

    int k = 1;
    int position = 0;
    // Captures by reference, so each call uses the current k and position; it must follow every
    // change of either.
    const auto place_cursor = [&] { ui::move_text_cursor(cell_column(k) + position, cell_row(k)); };
    ui::show_text_cursor(true);
    place_cursor();
    for (;;) {
        const int key = ui::read_key(ui::KeyFilter::ANY_KEY);
        if ((key >= '0' && key <= '9') || key == '-' || key == ui::KEY_SPACE) {
            const char ch = static_cast<char>(key);
            cells[static_cast<size_t>(k - 1)][static_cast<size_t>(position)] = ch;
            ui::put_text(ui::TextCursor::STAYS, std::string_view(&ch, 1), cell_row(k), cell_column(k) + position, 1,
                         GRID_ATTR);
            // Wraps within the cell: after the third character the cursor returns to the first,
            // and only Tab moves to another cell.
            position = (position + 1) % CELL_CHARS;
            place_cursor();
        } else if (key == ui::KEY_TAB) {
            // Cell 9 goes back to cell 1: 9 % 9 + 1 = 1.
            k = k % CELLS + 1;
            position = 0;
            place_cursor();
        } else if (key == 'H' || key == 'h') {
            // Help leaves cells, k and position alone, so editing resumes where it stopped.
            ui::show_help_screen(KERNEL_HELP_PAGE);
            ui::show_page_0();
            place_cursor();
        } else if (key == ui::KEY_ENTER) {
            break;
        } else if (key == ui::KEY_ESC) {
            ui::show_text_cursor(false);
            return false;
        } else {
            ui::bell();
        }
    }
    // Cells are stored in reading order, the same order as the window positions by which the
    // filters look up coefficients.
    for (int i = 0; i < CELLS; ++i) {
        const Cell& cell = cells[static_cast<size_t>(i)];
        kernel.coefficients[static_cast<size_t>(i)] = read_kernel_cell(std::string_view(cell.data(), cell.size()));
    }
    // Runs after the loop so that it works from all nine new coefficients.
    derive_divisor_and_offset(kernel);
    ui::show_text_cursor(false);
    return true;
}

}  // namespace filters
