// The layouts of the system's files: the two image formats, the LUT file and
// the palette file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/file_records.h"

namespace formats {

inline constexpr std::array<uint8_t, 4> IMAGE_SIGNATURE{0x19, 0xF2, 0x18, 0xFB};
inline constexpr int FILE_HEADER_BYTES = 512;
inline constexpr int HEADER_TEXT_OFFSET_EMBEDDED = 9;
inline constexpr int HEADER_TEXT_OFFSET_SEPARATE = 20;
// The image reader's line buffer: no file line may be longer.
inline constexpr int MAX_FILE_LINE_BYTES = 4096;
inline constexpr int LUT_FILE_BYTES = 256;
inline constexpr int PALETTE_FILE_BYTES = 20;
// The width of each of the four numbers on the first line of a separate header.
inline constexpr int SEPARATE_FIELD_WIDTH = 5;

using FileHeaderBytes = std::array<uint8_t, FILE_HEADER_BYTES>;
using PaletteFileBytes = std::array<uint8_t, PALETTE_FILE_BYTES>;

// The numbers of an image file's header, whichever format it came in.
struct ImageFileShape {
    int32_t line_count = 0;
    int32_t line_length = 0;  // bytes per line in the file
    int8_t filler_count = 0;  // bytes at the end of each line that are not pixels
};

// The first line of a separate header: an unused value, then the shape.
struct SeparateHeaderLine {
    int32_t first_value = 0;
    ImageFileShape shape{};
};

// The first line_length - filler_count bytes of a line, or all when the filler count is negative.
int usable_pixels(const ImageFileShape& shape);

// False when the signature is wrong; the shape and text are filled either way.
bool parse_file_header(std::span<const uint8_t, FILE_HEADER_BYTES> bytes, ImageFileShape& shape,
                       HeaderText& header_text);
void build_file_header(int16_t line_count, int16_t line_length, const HeaderText& header_text, FileHeaderBytes& bytes);

// Reads four right-justified 5-character numbers from the start of line; false
// when the line does not hold them in that form.
bool parse_separate_header_line(std::string_view line, SeparateHeaderLine& values);

// The palette record as it lies in a palette file: 16 registers, then grey_ramp little-endian.
void palette_to_bytes(const PaletteRecord& palette, PaletteFileBytes& bytes);
void palette_from_bytes(std::span<const uint8_t, PALETTE_FILE_BYTES> bytes, PaletteRecord& palette);

}  // namespace formats
