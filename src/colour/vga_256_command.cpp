// The 256-colour command's dialog: the checks, the palette question and the view.
#include "colour/vga_256_command.h"

#include <array>
#include <string_view>

#include "ui/dialog.h"
#include "ui/popup_box.h"
#include "ui/screen.h"

namespace colour {

namespace {

constexpr int MESSAGE_ROW = 18;
constexpr int MESSAGE_COLUMN = ui::POPUP_TEXT_COLUMN;
constexpr int MESSAGE_FIELD = 46;
constexpr ui::AttrWord BOX_ATTR = 0x2E;

void show_and_wait(std::string_view first_line) {
    ui::put_text(ui::TextCursor::STAYS, first_line, MESSAGE_ROW, MESSAGE_COLUMN, MESSAGE_FIELD, BOX_ATTR);
    ui::put_text(ui::TextCursor::STAYS, "Hit any key to continue.", MESSAGE_ROW + 1, MESSAGE_COLUMN, MESSAGE_FIELD,
                 BOX_ATTR);
    ui::read_key(ui::KeyFilter::ANY_KEY);
}

}  // namespace

bool vga_256_command(pc::Dos& dos, Vga256Items& items, bool mode_available) {
    if (!mode_available) {
        show_and_wait("SORRY - THIS GRAPHICS MODE NOT SUPPORTED");
        return false;
    }
    if (!items.image.image_displayed) {
        show_and_wait("No image displayed, please display image");
        return true;
    }
    const ui::YesNoQuestion question{
        .text = "Do you want to load a VGA 256 colour palette?",
        .row = MESSAGE_ROW,
        .column = MESSAGE_COLUMN,
        .length = MESSAGE_FIELD,
        // The question fills its field to column 61, and column 63 is the box's
        // frame: the answers go into the first free column behind each text.
        .answer_column = 62,
        .esc_means_no = true,
        .please_answer = true,
        .please_answer_column = 52,
    };
    const auto [yes, answer] = ui::ask_yes_no(question);
    if (answer == ui::KEY_ESC) return false;
    if (yes && !load_vga_palette(dos, items.display.vga_palette)) return false;
    show_vga_view(items, yes);
    return false;
}

}  // namespace colour
