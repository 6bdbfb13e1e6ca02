// The old two-file format's data file rewritten with the 512-byte embedded header.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "formats/file_layouts.h"
#include "image/file_stream.h"
#include "ui/progress_line.h"
#include "utils/file_engines.h"

namespace utils {

// With line_length 100 and padding 4, the header says 96 pixels, each read takes 100 bytes and
// each write passes on the first 96.
formats::FileResult convert_engine(pc::Dos& dos, std::string_view old_name, std::string_view new_name,
                                   const image::HeaderText& header_text, int16_t lines, int16_t line_length,
                                   uint8_t padding) {
    // Padding longer than the line makes this negative. The header count and kept then both become
    // 0, so first(kept) stays inside the buffer.
    const int pixels = line_length - padding;
    int32_t short_lines = 0;
    formats::FileResult result = image::stream_file(dos, old_name, new_name, [&](image::FileStream& stream) {
        formats::FileHeaderBytes header{};
        formats::build_file_header(lines, static_cast<int16_t>(std::max(0, pixels)), header_text, header);
        stream.write(header);
        std::vector<uint8_t> line(static_cast<size_t>(std::max<int>(0, line_length)));
        const auto kept = static_cast<size_t>(std::clamp<int>(pixels, 0, static_cast<int>(line.size())));
        ui::ProgressLine progress_line("percentage of image filtered :   ");
        for (int row = 0; row < lines && stream.going(); ++row) {
            // The padding is read along with the pixels so that the next read starts at the next
            // stored line. A short line is counted but still written, which keeps the line count
            // true to the header.
            if (!stream.read(line)) ++short_lines;
            // The padding at the end of each stored line is dropped.
            stream.write(std::span(line).first(kept));
            progress_line.show(row, lines);
        }
    });
    result.short_lines = short_lines;
    return result;
}

}  // namespace utils
