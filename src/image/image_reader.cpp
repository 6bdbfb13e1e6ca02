#include "image/image_reader.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <memory>
#include <string>

#include "image/image_store.h"
#include "platform/machine.h"

namespace image {

namespace {

using FileLine = std::array<uint8_t, formats::MAX_FILE_LINE_BYTES>;

// A whole first line is never longer than this; the four numbers take 20 characters.
constexpr size_t HEADER_LINE_LIMIT = 256;

// Fills the first count bytes of buffer from the file; what the file lacks is 0.
// A read error is reported: a line the device could not give is not an image.
pc::DosError read_line_or_zeros(pc::DosFile& file, std::span<uint8_t> buffer) {
    size_t got = 0;
    const pc::DosError error = file.read(buffer, got);
    if (error != pc::DosError::NONE) got = 0;
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got), buffer.end(), uint8_t{0});
    return error;
}

}  // namespace

void read_image_data(ImageStore& store, std::string_view file_name, bool embedded, int line_length,
                     LineBuffer& line_buffer, const LoadSelection& selection, int& lines_out, int& pixels_out,
                     pc::DosError& error) {
    const LoadSelection& s = selection;
    assert(line_length >= 1 && line_length <= formats::MAX_FILE_LINE_BYTES && "the loader refuses longer lines");
    assert(s.line_sample >= 1 && s.pixel_sample >= 1 && s.first_line >= 1 && s.first_pixel >= 1 &&
           "a selection counts from 1");
    assert(s.last_pixel <= line_length && "the selection lies inside the line");
    assert((s.last_line - s.first_line) / s.line_sample + 1 <= MAX_LINES &&
           (s.last_pixel - s.first_pixel) / s.pixel_sample + 1 <= MAX_PIXELS && "the selection fits the store");

    lines_out = 0;
    pixels_out = 0;
    pc::DosFile file;
    error = pc::machine().dos.open(file_name, pc::OpenMode::READ, file);
    if (error != pc::DosError::NONE) return;

    const auto file_line = std::make_unique<FileLine>();
    const auto width = static_cast<size_t>(line_length);
    const int64_t start = (embedded ? formats::FILE_HEADER_BYTES : 0) + int64_t{s.first_line - 1} * line_length;
    // Lines the selection skips are passed over by repositioning, not read.
    const int64_t skip = int64_t{s.line_sample - 1} * line_length;
    // The lines go into a copy of the store, which replaces it only when every
    // line was read: a device error half way must not cost the image in memory.
    ImageStore staged;
    *staged.banks = *store.banks;
    error = file.seek(start, pc::SeekFrom::START);

    int n = 0;
    int k = 0;
    for (int line = s.first_line; line <= s.last_line && error == pc::DosError::NONE; line += s.line_sample) {
        error = read_line_or_zeros(file, std::span(*file_line).first(width));
        k = 0;
        for (int x = s.first_pixel; x <= s.last_pixel; x += s.pixel_sample) {
            line_buffer[static_cast<size_t>(k++)] = (*file_line)[static_cast<size_t>(x - 1)];
        }
        store_line(staged, line_buffer, n, k);
        ++n;
        if (skip > 0 && error == pc::DosError::NONE) error = file.seek(skip, pc::SeekFrom::CURRENT);
    }
    file.close();
    if (error != pc::DosError::NONE) return;
    *store.banks = *staged.banks;
    lines_out = n;
    pixels_out = k;
}

void read_header_text(std::string_view file_name, HeaderText& header_text, bool embedded, pc::DosError& error) {
    pc::DosFile file;
    error = pc::machine().dos.open(file_name, pc::OpenMode::READ, file);
    if (error != pc::DosError::NONE) return;
    HeaderText bytes{};
    size_t got = 0;
    error = file.seek(embedded ? formats::HEADER_TEXT_OFFSET_EMBEDDED : formats::HEADER_TEXT_OFFSET_SEPARATE,
                      pc::SeekFrom::START);
    if (error == pc::DosError::NONE) error = file.read(bytes, got);
    file.close();
    // A text the device could not give leaves the old one whole.
    if (error != pc::DosError::NONE) return;
    std::copy_n(bytes.begin(), got, header_text.begin());
}

void file_size_differs(std::string_view file_name, int32_t expected_bytes, bool& differs) {
    differs = true;
    pc::DosFile file;
    if (pc::machine().dos.open(file_name, pc::OpenMode::READ, file) != pc::DosError::NONE) return;
    int64_t bytes = 0;
    if (file.size(bytes) == pc::DosError::NONE) differs = bytes != expected_bytes;
}

void read_separate_header(std::string_view file_name, formats::SeparateHeaderLine& values, bool& read,
                          pc::DosError& error) {
    read = false;
    pc::DosFile file;
    error = pc::machine().dos.open(file_name, pc::OpenMode::READ, file);
    if (error != pc::DosError::NONE) return;
    std::array<uint8_t, HEADER_LINE_LIMIT> bytes{};
    size_t got = 0;
    // A first line the device could not give is an error, not a line of another form.
    error = file.read(bytes, got);
    if (error != pc::DosError::NONE) return;
    std::string line(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got));
    line.resize(std::min(line.find_first_of("\r\n"), line.size()));
    read = formats::parse_separate_header_line(line, values);
}

}  // namespace image
