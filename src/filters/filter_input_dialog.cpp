// The input-file dialog of the file filters: the name, the checks of its
// header, and the free-space check for the output.
#include <algorithm>
#include <array>
#include <string>

#include "filters/filter_dialogs.h"
#include "formats/file_layouts.h"
#include "image/file_names.h"
#include "image/image_writer.h"
#include "image/save_dialog.h"
#include "platform/machine.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace filters {

namespace {

constexpr ui::AttrWord BOX_ATTR = 0x2E;
constexpr ui::AttrWord BANNER_ATTR = 0xAE;
constexpr int16_t MENU_BACKGROUND = 27;
constexpr int TEXT_COLUMN = 17;
constexpr int FIELD = 46;
constexpr int NAME_START_COLUMN = 26;
constexpr int NAME_END_COLUMN = 55;  // exclusive: 29 typed characters
constexpr int ANSWER_COLUMN = 52;
constexpr int MAX_FILTER_PIXELS = 1024;

constexpr ui::BoxRecord MESSAGE_WINDOW{0, 15, 17, 63, 20, BOX_ATTR};

void close_window() {
    ui::show_text_cursor(false);
    ui::clear_box(ui::BoxRecord{0, 15, 17, 63, 20, MENU_BACKGROUND});
}

void blank_row_18() {
    ui::put_text(0, "", 18, TEXT_COLUMN, FIELD, BANNER_ATTR);
}

// The numbers the header gives, or false when the file is not an image file.
bool read_shape(std::string_view name, int16_t& lines, int16_t& pixels) {
    pc::DosFile file;
    if (pc::machine().dos.open(name, pc::OpenMode::READ, file) != pc::DosError::NONE) return false;
    std::array<uint8_t, 9> head{};
    size_t got = 0;
    file.read(head, got);
    file.close();
    if (got < formats::IMAGE_SIGNATURE.size() ||
        !std::equal(formats::IMAGE_SIGNATURE.begin(), formats::IMAGE_SIGNATURE.end(), head.begin())) {
        return false;
    }
    lines = static_cast<int16_t>(head[4] | head[5] << 8);
    pixels = static_cast<int16_t>(head[6] | head[7] << 8);
    return true;
}

enum class Asked { NAME, CANCELLED };

// Reads names until one names an image file this dialog accepts.
Asked ask_input(std::string& name, int16_t& lines, int16_t& pixels) {
    for (;;) {
        ui::put_text(0, "Enter the filename of the file to be", 18, TEXT_COLUMN, FIELD, BOX_ATTR);
        ui::put_text(0, "filtered:", 19, TEXT_COLUMN, FIELD, BOX_ATTR);
        ui::show_text_cursor(true);
        std::array<char, image::NAME_LENGTH> typed{};
        ui::read_field(NAME_START_COLUMN, 19, NAME_END_COLUMN, BOX_ATTR, typed);
        if (typed[0] == ui::KEY_ESC) return Asked::CANCELLED;
        // A name typed to the end of the field leaves no room for the extension.
        if (!image::put_extension(typed, image::EXT_IMAGE_READ, name)) {
            ui::bell();
            continue;
        }
        if (!pc::machine().dos.file_exists(name)) {
            ui::YesNoQuestion question;
            question.text = "File not found - try again [y/n] ?";
            question.row = 19;
            question.column = TEXT_COLUMN;
            question.length = FIELD;
            question.answer_column = ANSWER_COLUMN;
            question.please_answer = true;
            question.please_answer_column = ANSWER_COLUMN;
            question.before_each_ask = blank_row_18;
            bool yes = false;
            int key = 0;
            ui::ask_yes_no(question, yes, key);
            if (!yes) return Asked::CANCELLED;
            continue;
        }
        // Not an image file, lines longer than the engines' buffers, or negative
        // counts (they would pass the space check and make a file of no image): only the bell.
        if (!read_shape(name, lines, pixels) || pixels > MAX_FILTER_PIXELS || lines < 0 || pixels < 0) {
            ui::bell();
            continue;
        }
        return Asked::NAME;
    }
}

// The whole new file, header and lines: it is written beside the old output,
// which stays until it is whole.
bool enough_space(std::string_view output, int16_t lines, int16_t pixels) {
    const int64_t pixel_bytes = std::max<int64_t>(0, int64_t{pixels} * lines);
    return image::room_for_new_file(output, formats::FILE_HEADER_BYTES + static_cast<uint64_t>(pixel_bytes));
}

}  // namespace

std::string_view output_name_of(int item) {
    switch (item) {
        case ITEM_3X3:
            return "3x3.dat";
        case ITEM_TEXTURE:
            return "texture.dat";
        default:
            return "median.dat";
    }
}

void choose_filter_input(int item) {
    ui::open_box(MESSAGE_WINDOW, ui::FRAME_POPUP);
    std::string input;
    int16_t lines = 0;
    int16_t pixels = 0;
    if (ask_input(input, lines, pixels) == Asked::CANCELLED) {
        close_window();
        return;
    }
    ui::show_text_cursor(false);
    ui::open_box(MESSAGE_WINDOW, ui::FRAME_POPUP);
    const std::string_view output = output_name_of(item);
    if (!enough_space(output, lines, pixels)) {
        ui::put_text(0, "Insufficient space on disk for filtered file!", 18, TEXT_COLUMN, FIELD, BOX_ATTR);
        ui::put_text(0, "Hit any key to continue.", 19, TEXT_COLUMN, FIELD, BOX_ATTR);
        int key = 0;
        ui::read_key(0, key);
        return;
    }
    run_filter(item, input, output, lines, pixels);
}

}  // namespace filters
