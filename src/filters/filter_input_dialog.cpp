// The input-file dialog of the file filters: the name, the checks of its
// header, and the free-space check for the output.
#include <algorithm>
#include <array>
#include <string>

#include "filters/filter_dialogs.h"
#include "formats/file_layouts.h"
#include "image/file_names.h"
#include "image/free_space.h"
#include "image/image_reader.h"
#include "ui/dialog.h"
#include "ui/file_not_found.h"
#include "ui/popup_box.h"
#include "ui/screen.h"

namespace filters {

namespace {

constexpr ui::AttrWord BOX_ATTR = 0x2E;
constexpr ui::AttrWord BANNER_ATTR = 0xAE;
constexpr int16_t MENU_BACKGROUND = 27;
constexpr int TEXT_COLUMN = ui::POPUP_TEXT_COLUMN;
constexpr int FIELD = 46;
constexpr int NAME_START_COLUMN = 26;
constexpr int NAME_END_COLUMN = 55;  // exclusive: 29 typed characters
constexpr int ANSWER_COLUMN = 52;
constexpr int MAX_FILTER_PIXELS = 1024;

constexpr ui::BoxRecord MESSAGE_WINDOW = ui::popup_box(17, 20, BOX_ATTR);

void close_window() {
    ui::show_text_cursor(false);
    ui::clear_box(ui::popup_box(17, 20, MENU_BACKGROUND));
}

void blank_row_18() {
    ui::put_text(ui::TextCursor::STAYS, "", 18, TEXT_COLUMN, FIELD, BANNER_ATTR);
}

// The numbers the header gives, or false when the file is not an image file.
bool read_shape(pc::Dos& dos, std::string_view name, int16_t& lines, int16_t& pixels) {
    formats::ImageFileShape shape;
    image::HeaderText text{};
    // The signature is enough: counts the file is too short for read as 0.
    if (!image::read_file_header(dos, name, formats::IMAGE_SIGNATURE.size(), shape, text).done()) return false;
    lines = static_cast<int16_t>(shape.line_count);
    pixels = static_cast<int16_t>(shape.line_length);
    return true;
}

enum class Asked { NAME, CANCELLED };

// Reads names until one names an image file this dialog accepts.
Asked ask_input(pc::Dos& dos, std::string& name, int16_t& lines, int16_t& pixels) {
    for (;;) {
        ui::put_text(ui::TextCursor::STAYS, "Enter the filename of the file to be", 18, TEXT_COLUMN, FIELD, BOX_ATTR);
        ui::put_text(ui::TextCursor::STAYS, "filtered:", 19, TEXT_COLUMN, FIELD, BOX_ATTR);
        ui::show_text_cursor(true);
        std::array<char, image::NAME_LENGTH> typed{};
        ui::read_field(NAME_START_COLUMN, 19, NAME_END_COLUMN, BOX_ATTR, typed);
        if (typed[0] == ui::KEY_ESC) return Asked::CANCELLED;
        // A name typed to the end of the field leaves no room for the extension.
        if (!image::put_extension(typed, image::EXT_IMAGE_READ, name)) {
            ui::bell();
            continue;
        }
        if (!dos.file_exists(name)) {
            ui::YesNoQuestion question;
            question.row = 19;
            question.column = TEXT_COLUMN;
            question.length = FIELD;
            question.answer_column = ANSWER_COLUMN;
            question.please_answer = true;
            question.please_answer_column = ANSWER_COLUMN;
            question.before_each_ask = blank_row_18;
            if (!ui::ask_file_not_found(question).yes) return Asked::CANCELLED;
            continue;
        }
        // Not an image file, lines longer than the engines' buffers, or negative
        // counts (they would pass the space check and make a file of no image): only the bell.
        if (!read_shape(dos, name, lines, pixels) || pixels > MAX_FILTER_PIXELS || lines < 0 || pixels < 0) {
            ui::bell();
            continue;
        }
        return Asked::NAME;
    }
}

}  // namespace

std::string_view output_name_of(FileFilter filter) {
    switch (filter) {
        case FileFilter::KERNEL_3X3:
            return "3x3.dat";
        case FileFilter::TEXTURE:
            return "texture.dat";
        case FileFilter::MEDIAN:
            break;
    }
    return "median.dat";
}

void choose_filter_input(pc::Dos& dos, FileFilter filter) {
    ui::open_box(MESSAGE_WINDOW, ui::FRAME_POPUP);
    std::string input;
    int16_t lines = 0;
    int16_t pixels = 0;
    if (ask_input(dos, input, lines, pixels) == Asked::CANCELLED) {
        close_window();
        return;
    }
    ui::show_text_cursor(false);
    ui::open_box(MESSAGE_WINDOW, ui::FRAME_POPUP);
    const std::string_view output = output_name_of(filter);
    // The whole new file, header and lines: the old output stays until it is whole.
    const int64_t file_bytes = formats::FILE_HEADER_BYTES + std::max(int64_t{0}, int64_t{pixels} * lines);
    if (!image::check_room_for_new_file(dos, output, file_bytes).done()) {
        ui::put_text(ui::TextCursor::STAYS, "Insufficient space on disk for filtered file!", 18, TEXT_COLUMN, FIELD,
                     BOX_ATTR);
        ui::put_text(ui::TextCursor::STAYS, "Hit any key to continue.", 19, TEXT_COLUMN, FIELD, BOX_ATTR);
        ui::read_key(ui::KeyFilter::ANY_KEY);
        return;
    }
    run_filter(dos, filter, input, output, lines, pixels);
}

}  // namespace filters
