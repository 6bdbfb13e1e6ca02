/*
 * Asks for confirmation in the menu's box, then hands the machine to the DOS command interpreter.
 * The warning is rewritten until the key is Y, N or Esc, and N or Esc returns at once. After Y a
 * second screen of text waits for a key, where Esc is the last way out. Only then are the two
 * interpreter commands run, the clearing one first.
 */
#include "utils/dos_shell_command.h"

#include <array>

#include "ui/dialog.h"
#include "ui/popup_box.h"
#include "ui/screen.h"

namespace utils {

namespace {

constexpr int TEXT_COLUMN = ui::POPUP_TEXT_COLUMN;
constexpr int FIELD = 45;
constexpr ui::AttrWord BOX_ATTR = 46;
constexpr ui::AttrWord ANY_KEY_ATTR = 0x40;

// Equal start and end columns make read_field return after one key, without Enter.
int read_one_key(int column, ui::AttrWord attr) {
    std::array<char, 1> answer{};
    ui::read_field(column, 19, column, attr, answer);
    return static_cast<unsigned char>(answer[0]);
}

}  // namespace

void dos_shell_command(pc::Machine& machine) {
    for (;;) {
        ui::put_text(ui::TextCursor::STAYS, "WARNING - IMAGE DATA MAY BE CORRUPTED!", 18, TEXT_COLUMN, FIELD, BOX_ATTR);
        ui::show_text_cursor(false);
        ui::put_text(ui::TextCursor::STAYS, "Do you want to continue [y/n] ?", 19, TEXT_COLUMN, FIELD, BOX_ATTR);
        const int key = read_one_key(50, BOX_ATTR);
        if (key == 'Y' || key == 'y') break;
        if (key == 'N' || key == 'n' || key == ui::KEY_ESC) return;
    }
    ui::put_text(ui::TextCursor::STAYS, "TYPE EXIT TO RETURN FROM DOS TO MAIN MENU", 18, TEXT_COLUMN, FIELD, BOX_ATTR);
    ui::put_text(ui::TextCursor::STAYS, "Hit any key to continue.", 19, TEXT_COLUMN, FIELD, BOX_ATTR);
    if (read_one_key(46, ANY_KEY_ATTR) == ui::KEY_ESC) return;
    // The image in memory is neither saved nor checked around the shell; the warning says so.
    pc::run_interpreter_command(machine, "cls");
    pc::run_interpreter_command(machine, "COMMAND");
}

}  // namespace utils
