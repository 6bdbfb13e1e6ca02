// "Convert.": an old two-file image (NAME.hdr and NAME.dat) into the
// embedded-header format.
#include "utils/convert_command.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "formats/file_layouts.h"
#include "image/file_names.h"
#include "image/image_reader.h"
#include "utils/file_engines.h"
#include "utils/file_tool_dialog.h"

namespace utils {

namespace {

constexpr int NAME_START_COLUMN = 43;

enum class HeaderCheck { GOOD, BAD_FORMAT, UNREADABLE };

struct OldShape {
    int16_t lines = 0;
    int16_t line_length = 0;
    uint8_t padding = 0;
};

HeaderCheck read_old_header(pc::Dos& dos, const std::string& header_name, OldShape& shape) {
    formats::SeparateHeaderLine values;
    const formats::FileResult read = image::read_separate_header(dos, header_name, values);
    if (read.outcome == formats::FileOutcome::FORMAT_REFUSED) return HeaderCheck::BAD_FORMAT;
    if (!read.done()) return HeaderCheck::UNREADABLE;
    const int32_t lines = values.shape.line_count;
    const int32_t length = values.shape.line_length;
    const auto padding = static_cast<uint8_t>(values.shape.filler_count);
    // Counts that a 16-bit header cannot hold, or padding longer than the line, describe no image.
    constexpr int32_t MAX_COUNT = std::numeric_limits<int16_t>::max();
    if (lines < 0 || lines > MAX_COUNT || length < 0 || length > MAX_COUNT || padding > length) {
        return HeaderCheck::BAD_FORMAT;
    }
    shape = OldShape{static_cast<int16_t>(lines), static_cast<int16_t>(length), padding};
    return HeaderCheck::GOOD;
}

}  // namespace

void convert_command(pc::Dos& dos) {
    std::string data_name;
    std::string header_name;
    OldShape shape;
    for (;;) {
        if (!ask_file_name("Enter old format filename:", 43, NAME_START_COLUMN, data_name)) return;
        header_name = data_name;
        image::change_extension(header_name, ".hdr");
        if (!dos.file_exists(data_name) || !dos.file_exists(header_name)) {
            if (ask_question(Question::FILE_NOT_FOUND)) continue;
            return;
        }
        // The header is checked before a new name is asked for, as Add Constant checks its input.
        const HeaderCheck check = read_old_header(dos, header_name, shape);
        if (check == HeaderCheck::GOOD) break;
        if (check == HeaderCheck::UNREADABLE) {
            show_message("open input file error");
            return;
        }
        if (!ask_question(Question::INCORRECT_FORMAT)) return;
    }
    std::string new_name;
    for (;;) {
        if (!ask_file_name("Enter new format filename:", 43, NAME_START_COLUMN, new_name)) return;
        if (!dos.file_exists(new_name) || ask_question(Question::OUTPUT_EXISTS)) break;
    }
    // The new file: its header and the lines without their padding.
    const int64_t new_pixels = std::max<int64_t>(0, int64_t{shape.line_length} - shape.padding) * shape.lines;
    if (!enough_space_for(dos, new_name, formats::FILE_HEADER_BYTES + new_pixels)) return;

    image::HeaderText header_text{};
    header_text.fill(' ');
    // What the header file does not hold stays blank; a text the device would
    // not give must not become a blank one in the new file.
    if (!image::read_header_text(dos, header_name, header_text, false).done()) {
        show_message("open input file error");
        return;
    }

    report_engine_result(
        convert_engine(dos, data_name, new_name, header_text, shape.lines, shape.line_length, shape.padding));
}

}  // namespace utils
