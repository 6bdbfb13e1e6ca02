// Adding a constant to every pixel of an embedded-header image file.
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

namespace {

int16_t read_int16(const formats::FileHeaderBytes& header, size_t at) {
    return static_cast<int16_t>(header[at] | header[at + 1] << 8);
}

}  // namespace

void add_constant_engine(std::string_view input_name, std::string_view output_name, int16_t offset,
                         EngineResult& result) {
    result = EngineResult{};
    pc::DosFile input;
    if (pc::machine().dos.open(input_name, pc::OpenMode::READ, input) != pc::DosError::NONE) {
        result.outcome = EngineOutcome::OPEN_INPUT_FAILED;
        return;
    }
    image::ReplacingFile output;
    image::WriteResult written = image::WriteResult::WRITTEN;
    image::begin_replacing(output_name, output, written);
    if (written != image::WriteResult::WRITTEN) {
        result.outcome = EngineOutcome::OPEN_OUTPUT_FAILED;
        return;
    }

    // A header the file does not hold in full reads as 0 behind its end.
    formats::FileHeaderBytes header{};
    size_t got = 0;
    // A device error is not a short file: it must not replace the old output with zeros.
    bool read_failed = input.read(header, got) != pc::DosError::NONE;
    image::write_bytes(output, header);
    const int lines = std::max<int>(0, read_int16(header, 4));
    const int pixels = std::max<int>(0, read_int16(header, 6));

    // The buffer holds a whole line, however long the header says it is.
    std::vector<uint8_t> line(static_cast<size_t>(pixels));
    for (int row = 0; row < lines && !output.failed && !read_failed; ++row) {
        ui::show_progress("percentage of image processed : " + std::to_string(static_cast<int>(row * (100.0 / lines))));
        got = 0;
        if (input.read(line, got) != pc::DosError::NONE) read_failed = true;
        if (got < line.size()) {
            std::fill(line.begin() + static_cast<std::ptrdiff_t>(got), line.end(), uint8_t{0});
            ++result.short_lines;
        }
        for (uint8_t& b : line) b = static_cast<uint8_t>(std::clamp(b + offset, 0, 255));
        image::write_bytes(output, line);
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
