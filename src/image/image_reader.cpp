#include "image/image_reader.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <memory>
#include <string>

#include "image/image_store.h"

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

formats::FileResult read_image_data(pc::Dos& dos, ImageStore& store, std::string_view file_name, bool embedded,
                                    int line_length, LineBuffer& line_buffer, const LoadSelection& selection) {
    const LoadSelection& s = selection;
    assert(line_length >= 1 && line_length <= formats::MAX_FILE_LINE_BYTES && "the loader refuses longer lines");
    assert(s.line_sample >= 1 && s.pixel_sample >= 1 && s.first_line >= 1 && s.first_pixel >= 1 &&
           "a selection counts from 1");
    assert(s.last_pixel <= line_length && "the selection lies inside the line");
    assert((s.last_line - s.first_line) / s.line_sample + 1 <= MAX_LINES &&
           (s.last_pixel - s.first_pixel) / s.pixel_sample + 1 <= MAX_PIXELS && "the selection fits the store");

    pc::DosFile file;
    if (dos.open(file_name, pc::OpenMode::READ, file) != pc::DosError::NONE) {
        return formats::file_failure(formats::FileOutcome::INPUT_OPEN_FAILED);
    }

    const auto file_line = std::make_unique<FileLine>();
    const auto width = static_cast<size_t>(line_length);
    const int64_t start = (embedded ? formats::FILE_HEADER_BYTES : 0) + int64_t{s.first_line - 1} * line_length;
    // Lines the selection skips are passed over by repositioning, not read.
    const int64_t skip = int64_t{s.line_sample - 1} * line_length;
    // The lines go into a copy of the store, which replaces it only when every
    // line was read: a device error half way must not cost the image in memory.
    ImageStore staged;
    *staged.banks = *store.banks;
    pc::DosError error = file.seek(start, pc::SeekFrom::START);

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
    if (error != pc::DosError::NONE) return formats::file_failure(formats::FileOutcome::READ_FAILED);
    *store.banks = *staged.banks;
    return formats::FileResult{.lines = n, .pixels = k};
}

formats::FileResult read_header_text(pc::Dos& dos, std::string_view file_name, HeaderText& header_text, bool embedded) {
    pc::DosFile file;
    if (dos.open(file_name, pc::OpenMode::READ, file) != pc::DosError::NONE) {
        return formats::file_failure(formats::FileOutcome::INPUT_OPEN_FAILED);
    }
    HeaderText bytes{};
    size_t got = 0;
    pc::DosError error = file.seek(
        embedded ? formats::HEADER_TEXT_OFFSET_EMBEDDED : formats::HEADER_TEXT_OFFSET_SEPARATE, pc::SeekFrom::START);
    if (error == pc::DosError::NONE) error = file.read(bytes, got);
    file.close();
    // A text the device could not give leaves the old one whole.
    if (error != pc::DosError::NONE) return formats::file_failure(formats::FileOutcome::READ_FAILED);
    std::copy_n(bytes.begin(), got, header_text.begin());
    return formats::FileResult{};
}

formats::FileResult check_file_size(pc::Dos& dos, std::string_view file_name, int32_t expected_bytes) {
    pc::DosFile file;
    if (dos.open(file_name, pc::OpenMode::READ, file) != pc::DosError::NONE) {
        return formats::file_failure(formats::FileOutcome::INPUT_OPEN_FAILED);
    }
    int64_t bytes = 0;
    if (file.size(bytes) != pc::DosError::NONE) return formats::file_failure(formats::FileOutcome::READ_FAILED);
    return bytes == expected_bytes ? formats::FileResult{}
                                   : formats::file_failure(formats::FileOutcome::FORMAT_REFUSED);
}

formats::FileResult read_file_header(pc::Dos& dos, std::string_view file_name, size_t minimum_bytes,
                                     formats::ImageFileShape& shape, HeaderText& header_text) {
    pc::DosFile file;
    if (dos.open(file_name, pc::OpenMode::READ, file) != pc::DosError::NONE) {
        return formats::file_failure(formats::FileOutcome::INPUT_OPEN_FAILED);
    }
    formats::FileHeaderBytes bytes{};
    size_t got = 0;
    if (file.read(bytes, got) != pc::DosError::NONE) return formats::file_failure(formats::FileOutcome::READ_FAILED);
    file.close();
    if (got < minimum_bytes) return formats::file_failure(formats::FileOutcome::FORMAT_REFUSED);
    return formats::parse_file_header(bytes, shape, header_text)
               ? formats::FileResult{}
               : formats::file_failure(formats::FileOutcome::FORMAT_REFUSED);
}

formats::FileResult read_separate_header(pc::Dos& dos, std::string_view file_name,
                                         formats::SeparateHeaderLine& values) {
    pc::DosFile file;
    if (dos.open(file_name, pc::OpenMode::READ, file) != pc::DosError::NONE) {
        return formats::file_failure(formats::FileOutcome::INPUT_OPEN_FAILED);
    }
    std::array<uint8_t, HEADER_LINE_LIMIT> bytes{};
    size_t got = 0;
    // A first line the device could not give is an error, not a line of another form.
    if (file.read(bytes, got) != pc::DosError::NONE) return formats::file_failure(formats::FileOutcome::READ_FAILED);
    std::string line(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got));
    line.resize(std::min(line.find_first_of("\r\n"), line.size()));
    return formats::parse_separate_header_line(line, values)
               ? formats::FileResult{}
               : formats::file_failure(formats::FileOutcome::FORMAT_REFUSED);
}

}  // namespace image
