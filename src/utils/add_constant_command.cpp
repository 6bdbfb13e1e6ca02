// "Add Constant.": the names, the checks and the offset, then the engine.
#include "utils/add_constant_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include "formats/file_layouts.h"
#include "image/image_reader.h"
#include "ui/dialog.h"
#include "utils/file_engines.h"
#include "utils/file_tool_dialog.h"

namespace utils {

namespace {

// The signature, the line count and the pixel count.
constexpr size_t IMAGE_HEAD_BYTES = 8;
constexpr int OFFSET_START_COLUMN = 44;
constexpr int OFFSET_END_COLUMN = 48;  // exclusive: 4 characters
constexpr int MIN_OFFSET = -256;
constexpr int MAX_OFFSET = 255;

enum class InputCheck { GOOD, MISSING, BAD_FORMAT };

InputCheck check_input(pc::Dos& dos, const std::string& name, int32_t& lines, int32_t& pixels) {
    if (!dos.file_exists(name)) return InputCheck::MISSING;
    formats::ImageFileShape shape;
    image::HeaderText text{};
    if (!image::read_file_header(dos, name, IMAGE_HEAD_BYTES, shape, text).done()) return InputCheck::BAD_FORMAT;
    lines = shape.line_count;
    pixels = shape.line_length;
    // Negative counts describe no image.
    if (lines < 0 || pixels < 0) return InputCheck::BAD_FORMAT;
    return InputCheck::GOOD;
}

// The typed offset as C reads a decimal integer: blanks and tabs skipped, a
// sign, digits up to the first non-digit; no digits is 0.
int parse_offset(const std::array<char, OFFSET_END_COLUMN - OFFSET_START_COLUMN>& typed) {
    size_t i = 0;
    while (i < typed.size() && (typed[i] == ' ' || typed[i] == '\t')) ++i;
    bool negative = false;
    if (i < typed.size() && (typed[i] == '+' || typed[i] == '-')) negative = typed[i++] == '-';
    int value = 0;
    for (; i < typed.size() && std::isdigit(static_cast<unsigned char>(typed[i])); ++i) {
        value = value * 10 + (typed[i] - '0');
    }
    return negative ? -value : value;
}

int ask_offset() {
    for (;;) {
        write_prompt("Input offset value to add:", 46);
        std::array<char, OFFSET_END_COLUMN - OFFSET_START_COLUMN> typed{};
        ui::read_field(OFFSET_START_COLUMN, DIALOG_ROW, OFFSET_END_COLUMN, 46, typed);
        const int value = parse_offset(typed);
        if (value >= MIN_OFFSET && value <= MAX_OFFSET) return value;
    }
}

}  // namespace

void add_constant_command(pc::Dos& dos) {
    std::string input;
    int32_t lines = 0;
    int32_t pixels = 0;
    for (;;) {
        if (!ask_file_name("Enter filename of input file:", 46, 46, input)) return;
        const InputCheck check = check_input(dos, input, lines, pixels);
        if (check == InputCheck::GOOD) break;
        if (!ask_question(check == InputCheck::MISSING ? Question::FILE_NOT_FOUND : Question::INCORRECT_FORMAT)) {
            return;
        }
    }
    std::string output;
    for (;;) {
        if (!ask_file_name("Enter filename of output file:", 43, 47, output)) return;
        if (!dos.file_exists(output) || ask_question(Question::OUTPUT_EXISTS)) break;
    }
    if (!enough_space_for(dos, output, formats::FILE_HEADER_BYTES + int64_t{pixels} * lines)) return;
    const int offset = ask_offset();
    // The pixels the input lacks are read as 0, so they come out as the offset.
    report_engine_result(add_constant_engine(dos, input, output, static_cast<int16_t>(offset)),
                         "Input too short - missing pixels set to " + std::to_string(std::clamp(offset, 0, 255)));
}

}  // namespace utils
