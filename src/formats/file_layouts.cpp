/*
 * Translates between the bytes or text of the image headers and palette file and the records used
 * in memory; no file is opened here. Numbers of several bytes are put together and taken apart one
 * byte at a time, low byte first, so the result does not depend on the processor's byte order. The
 * parsers check only the form, that is the signature or the number fields, and hand the counts on
 * as read, so zero or negative ones reach the caller.
 */
#include "formats/file_layouts.h"

#include <algorithm>

namespace formats {

namespace {

// Low byte first: the bytes 0x00 0x02 give 512, and 0xFF 0xFF give -1.
int16_t read_int16(std::span<const uint8_t> bytes) {
    return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

void write_int16(int16_t value, std::span<uint8_t> bytes) {
    const auto raw = static_cast<uint16_t>(value);
    bytes[0] = static_cast<uint8_t>(raw & 0xFF);
    bytes[1] = static_cast<uint8_t>(raw >> 8);
}

// A field of blanks, an optional sign and at least one digit, in that order.
bool parse_field(std::string_view field, int32_t& value) {
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    // A field that is all blanks, or blanks and a bare sign, ends here; value is set only on
    // success.
    if (i == field.size()) return false;
    int32_t number = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
        // The caller passes fields of 5 characters, so 99999 is the largest number and int32_t
        // cannot overflow. A longer field would need a check here.
        number = number * 10 + (field[i] - '0');
    }
    value = negative ? -number : number;
    return true;
}

}  // namespace

int usable_pixels(const ImageFileShape& shape) {
    return shape.filler_count < 0 ? shape.line_length : shape.line_length - shape.filler_count;
}

bool parse_file_header(std::span<const uint8_t, FILE_HEADER_BYTES> bytes, ImageFileShape& shape,
                       HeaderText& header_text) {
    shape.line_count = read_int16(bytes.subspan(4, 2));
    shape.line_length = read_int16(bytes.subspan(6, 2));
    // Read as signed: 0xFF becomes -1, which usable_pixels takes as no filler at all.
    shape.filler_count = static_cast<int8_t>(bytes[8]);
    std::copy_n(bytes.begin() + HEADER_TEXT_OFFSET_EMBEDDED, HEADER_TEXT_BYTES, header_text.begin());
    return std::equal(IMAGE_SIGNATURE.begin(), IMAGE_SIGNATURE.end(), bytes.begin());
}

void build_file_header(int16_t line_count, int16_t line_length, const HeaderText& header_text, FileHeaderBytes& bytes) {
    std::copy(IMAGE_SIGNATURE.begin(), IMAGE_SIGNATURE.end(), bytes.begin());
    write_int16(line_count, std::span(bytes).subspan(4, 2));
    write_int16(line_length, std::span(bytes).subspan(6, 2));
    bytes[8] = 0;  // the system writes no filler
    // The text starts at byte 9 and its 503 bytes end exactly at 512, so together with the fields
    // above every byte of the header is written.
    std::copy(header_text.begin(), header_text.end(), bytes.begin() + HEADER_TEXT_OFFSET_EMBEDDED);
}

bool parse_separate_header_line(std::string_view line, SeparateHeaderLine& values) {
    std::array<int32_t, 4> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        const size_t start = i * SEPARATE_FIELD_WIDTH;
        // All four fields must be there in full, 20 characters; whatever follows them is ignored.
        if (line.size() < start + SEPARATE_FIELD_WIDTH) return false;
        if (!parse_field(line.substr(start, SEPARATE_FIELD_WIDTH), numbers[i])) return false;
    }
    // Copied only after all four fields have parsed, so a refused line leaves values untouched.
    values.first_value = numbers[0];
    values.shape.line_count = numbers[1];
    values.shape.line_length = numbers[2];
    // The filler count is kept in 8 bits, so 255 reads as -1.
    values.shape.filler_count = static_cast<int8_t>(numbers[3]);
    return true;
}

void palette_to_bytes(const PaletteRecord& palette, PaletteFileBytes& bytes) {
    std::copy(palette.registers.begin(), palette.registers.end(), bytes.begin());
    const auto ramp = static_cast<uint32_t>(palette.grey_ramp);
    // The flag follows the 16 registers: a grey_ramp of 1 is stored as 1, 0, 0, 0.
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(16 + i)] = static_cast<uint8_t>(ramp >> (8 * i));
}

void palette_from_bytes(std::span<const uint8_t, PALETTE_FILE_BYTES> bytes, PaletteRecord& palette) {
    std::copy_n(bytes.begin(), palette.registers.size(), palette.registers.begin());
    uint32_t ramp = 0;
    // Widened to unsigned before the shift, since a byte of 128 or more moved up 24 places as an
    // int would run into the sign bit.
    for (int i = 0; i < 4; ++i) ramp |= static_cast<uint32_t>(bytes[static_cast<size_t>(16 + i)]) << (8 * i);
    palette.grey_ramp = static_cast<int32_t>(ramp);
}

}  // namespace formats
