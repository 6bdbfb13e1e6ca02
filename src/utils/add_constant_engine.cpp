// Adding a constant to every pixel of an embedded-header image file.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "formats/file_layouts.h"
#include "image/file_stream.h"
#include "ui/progress_line.h"
#include "utils/file_engines.h"

namespace utils {

formats::FileResult add_constant_engine(pc::Dos& dos, std::string_view input_name, std::string_view output_name,
                                        int16_t offset) {
    int32_t short_lines = 0;
    formats::FileResult result = image::stream_file(dos, input_name, output_name, [&](image::FileStream& stream) {
        // A header the file does not hold in full reads as 0 behind its end.
        formats::FileHeaderBytes header{};
        stream.read(header);
        stream.write(header);
        formats::ImageFileShape shape;
        image::HeaderText text{};
        (void)formats::parse_file_header(header, shape, text);
        const int lines = std::max<int>(0, shape.line_count);
        const int pixels = std::max<int>(0, shape.line_length);

        // The buffer holds a whole line, however long the header says it is.
        std::vector<uint8_t> line(static_cast<size_t>(pixels));
        ui::ProgressLine progress_line("percentage of image processed : ");
        for (int row = 0; row < lines && stream.going(); ++row) {
            progress_line.show(row, lines);
            if (!stream.read(line)) ++short_lines;
            for (uint8_t& b : line) b = static_cast<uint8_t>(std::clamp(b + offset, 0, 255));
            stream.write(line);
        }
    });
    result.short_lines = short_lines;
    return result;
}

}  // namespace utils
