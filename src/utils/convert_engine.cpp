// The old two-file format's data file rewritten with the 512-byte embedded header.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "formats/file_layouts.h"
#include "image/image_writer.h"
#include "platform/machine.h"
#include "ui/progress_line.h"
#include "utils/file_engines.h"

namespace utils {

void convert_engine(std::string_view old_name, std::string_view new_name, const image::HeaderText& header_text,
                    int16_t lines, int16_t line_length, uint8_t padding, EngineResult& result) {
    result = EngineResult{};
    const int pixels = line_length - padding;
    pc::DosFile input;
    if (pc::machine().dos.open(old_name, pc::OpenMode::READ, input) != pc::DosError::NONE) {
        result.outcome = EngineOutcome::OPEN_INPUT_FAILED;
        return;
    }
    image::ReplacingFile output;
    image::WriteResult written = image::WriteResult::WRITTEN;
    image::begin_replacing(new_name, output, written);
    if (written != image::WriteResult::WRITTEN) {
        result.outcome = EngineOutcome::OPEN_OUTPUT_FAILED;
        return;
    }

    formats::FileHeaderBytes header{};
    formats::build_file_header(lines, static_cast<int16_t>(std::max(0, pixels)), header_text, header);
    image::write_bytes(output, header);
    std::vector<uint8_t> line(static_cast<size_t>(std::max<int>(0, line_length)));
    const auto kept = static_cast<size_t>(std::clamp<int>(pixels, 0, static_cast<int>(line.size())));
    // A device error is not a short file: it must not replace the old output with zeros.
    bool read_failed = false;
    for (int row = 0; row < lines && !output.failed && !read_failed; ++row) {
        size_t got = 0;
        if (input.read(line, got) != pc::DosError::NONE) read_failed = true;
        if (got < line.size()) {
            std::fill(line.begin() + static_cast<std::ptrdiff_t>(got), line.end(), uint8_t{0});
            ++result.short_lines;
        }
        // The padding at the end of each stored line is dropped.
        image::write_bytes(output, std::span(line).first(kept));
        ui::show_progress("percentage of image filtered :   " +
                          std::to_string(static_cast<int>(row * (100.0 / lines))));
    }
    input.close();
    if (read_failed) output.failed = true;
    image::finish_replacing(output, written);
    if (read_failed) {
        result.outcome = EngineOutcome::READ_FAILED;
    } else if (written != image::WriteResult::WRITTEN) {
        result.outcome = EngineOutcome::WRITE_FAILED;
    }
}

}  // namespace utils
