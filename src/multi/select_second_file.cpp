// The second file's name and its check against the first image: the same
// format, the same lines and pixels.
#include <algorithm>
#include <array>
#include <string>

#include "formats/file_layouts.h"
#include "image/file_names.h"
#include "image/image_reader.h"
#include "image/image_store.h"
#include "multi/dialog_window.h"
#include "multi/operation_texts.h"
#include "multi/second_file.h"
#include "ui/dialog.h"
#include "ui/file_not_found.h"

namespace multi {

namespace {

constexpr int QUESTION_FIELD = 45;
// The answer is read just behind the question, where the loading dialog reads it.
constexpr int FILE_NOT_FOUND_COLUMN = 52;
constexpr int ILLEGAL_DATA_COLUMN = 60;
constexpr int PLEASE_ANSWER_COLUMN = 52;
// The numbers of an embedded header: signature, line count, pixels per line, one byte.
constexpr size_t HEADER_NUMBER_BYTES = 9;
constexpr size_t SEPARATE_LINE_LIMIT = 256;

void blank_prompt_row_1() {
    ui::put_text(ui::TextCursor::STAYS, "", PROMPT_ROW_1, DIALOG_TEXT_COLUMN, QUESTION_FIELD, DIALOG_ATTR);
}

// A question on the second prompt row, its answer read at answer_column.
ui::YesNoQuestion question_at(int answer_column) {
    ui::YesNoQuestion ask;
    ask.row = PROMPT_ROW_2;
    ask.column = DIALOG_TEXT_COLUMN;
    ask.length = QUESTION_FIELD;
    ask.answer_column = answer_column;
    ask.attr = DIALOG_ATTR;
    ask.answer_attr = DIALOG_ATTR;
    ask.esc_means_no = true;
    ask.please_answer = true;
    ask.please_answer_column = PLEASE_ANSWER_COLUMN;
    ask.before_each_ask = blank_prompt_row_1;
    return ask;
}

// Yes: try another name.
bool ask_again(std::string_view question, int answer_column) {
    ui::YesNoQuestion ask = question_at(answer_column);
    ask.text = question;
    return ui::ask_yes_no(ask).yes;
}

SecondFileOutcome refuse_quietly() {
    ui::bell();
    return SecondFileOutcome::RETRY;
}

SecondFileOutcome check_embedded(pc::Dos& dos, const SecondFileTarget& target, std::string& name, SecondFile& second) {
    image::change_extension(name, image::EXT_SEPARATE_DATA);
    if (!dos.file_exists(name)) {
        return ui::ask_file_not_found(question_at(FILE_NOT_FOUND_COLUMN)).yes ? SecondFileOutcome::RETRY
                                                                              : SecondFileOutcome::CANCELLED;
    }
    formats::ImageFileShape shape;
    image::HeaderText text{};
    // A file too short for its numbers cannot show that it matches.
    if (!image::read_file_header(dos, name, HEADER_NUMBER_BYTES, shape, text).done()) return refuse_quietly();
    const image::LoadSelection& first = target.load_selection;
    if (shape.line_length > image::MAX_PIXELS || shape.line_length != first.last_pixel ||
        shape.line_count != first.last_line || shape.line_length < 1) {
        return refuse_quietly();
    }
    second.name = name;
    second.embedded = true;
    second.line_length = shape.line_length;
    second.header_value = 1;
    return SecondFileOutcome::ACCEPTED;
}

SecondFileOutcome check_separate(pc::Dos& dos, const SecondFileTarget& target, std::string& name, SecondFile& second) {
    image::change_extension(name, ".hdr");
    if (!dos.file_exists(name)) return SecondFileOutcome::RETRY;
    pc::DosFile file;
    if (dos.open(name, pc::OpenMode::READ, file) != pc::DosError::NONE) return SecondFileOutcome::RETRY;
    std::array<uint8_t, SEPARATE_LINE_LIMIT> bytes{};
    size_t got = 0;
    if (file.read(bytes, got) != pc::DosError::NONE) got = 0;
    file.close();
    // A header without a first line ends the command.
    if (got == 0) return SecondFileOutcome::LEAVE;
    std::string line(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got));
    line.resize(std::min(line.find_first_of("\r\n"), line.size()));
    formats::SeparateHeaderLine values;
    const bool read = formats::parse_separate_header_line(line, values);
    image::change_extension(name, image::EXT_SEPARATE_DATA);

    const formats::ImageFileShape& shape = values.shape;
    // Lines the reader could not hold, or a filler that makes the pixels longer
    // than the line, count as a header that does not match.
    const bool matches = read && shape.line_count == target.dimensions.lines &&
                         shape.line_length - shape.filler_count == target.dimensions.pixels &&
                         shape.filler_count >= 0 && shape.line_length <= formats::MAX_FILE_LINE_BYTES;
    if (!matches) {
        return ask_again("Illegal data in header - try again [y/n] ?", ILLEGAL_DATA_COLUMN)
                   ? SecondFileOutcome::RETRY
                   : SecondFileOutcome::CANCELLED;
    }
    second.name = name;
    second.embedded = false;
    second.line_length = shape.line_length;
    second.header_value = values.first_value;
    return SecondFileOutcome::ACCEPTED;
}

}  // namespace

void select_second_file(pc::Dos& dos, MultiImageOperation operation, const SecondFileTarget& target, SecondFile& second,
                        SecondFileOutcome& outcome) {
    const OperationTexts& texts = texts_of(operation);
    write_prompt(texts.second_prompt_1, texts.second_prompt_2);
    ui::show_text_cursor(true);
    std::array<char, image::NAME_LENGTH> typed{};
    const int column = texts.second_input_column;
    ui::read_field(column, PROMPT_ROW_2, column + image::NAME_LENGTH, DIALOG_ATTR, typed);
    if (typed[0] == ui::KEY_ESC) {
        outcome = SecondFileOutcome::CANCELLED;
        return;
    }
    std::string name;
    // A name typed to the end of the field leaves no room for the extension.
    if (!image::put_extension(typed, image::EXT_SEPARATE_DATA, name)) {
        outcome = refuse_quietly();
        return;
    }
    outcome =
        target.has_file_header ? check_embedded(dos, target, name, second) : check_separate(dos, target, name, second);
}

}  // namespace multi
