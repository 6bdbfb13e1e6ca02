// The two file tools of the Miscellaneous menu. Add Constant takes the input
// as an embedded-header image file; Convert takes it as the header file of the
// old two-file format, beside a fixed data file. Each run answers every
// question the same way and ends with Esc keys; the output is then either the
// complete new file or the old one as it was, and no other file is left.
#include <algorithm>

#include "fuzz_pc.h"
#include "fuzz_targets.h"
#include "image_file_checks.h"
#include "utils/add_constant_command.h"
#include "utils/convert_command.h"

namespace fuzz {

namespace {

constexpr uint64_t FREE_BYTES = 200000;
constexpr int OFFSET = 10;
constexpr size_t DATA_BYTES = 8192;
const Bytes OLD_OUTPUT{'o', 'l', 'd'};

int16_t int16_at(const Bytes& bytes, size_t at) {
    return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Runs the tool with the names C:F and C:OUT, yes to "Output file exists", the
// offset and Esc keys for whatever is asked then.
std::string run_tool(void (*tool)(pc::Dos&), bool with_offset, std::vector<std::string>& names_before) {
    write_private_file("OUT.dat", OLD_OUTPUT);
    names_before = private_names();
    FuzzPc pc;
    pc.machine.dos.inject_free_bytes(FREE_BYTES);
    pc.type("C:F");
    pc.press("Enter");
    pc.type("C:OUT");
    pc.press("Enter");
    pc.type("y");
    if (with_offset) {
        pc.type(std::to_string(OFFSET));
        pc.press("Enter");
    }
    for (int i = 0; i < 8; ++i) pc.press("Esc");
    const int end = run_until_end([&] { tool(pc.machine.dos); });
    if (end != RETURNED) return "the tool ended the program with status " + std::to_string(end);
    return {};
}

// OUT.dat after a run: the old bytes when the tool refused, else exactly expected.
std::string check_output(bool written, const Bytes& expected, const std::vector<std::string>& names_before) {
    if (private_names() != names_before) return "a file was left or lost";
    Bytes now;
    read_private_file("OUT.dat", now);
    if (!written) return now == OLD_OUTPUT ? std::string() : "a refused input changed the old output";
    if (now.size() != expected.size()) {
        return "the output has " + std::to_string(now.size()) + " bytes, not " + std::to_string(expected.size());
    }
    return now == expected ? std::string() : "the output is not the input's";
}

// Room for the whole new file, header and lines: the old output stays until it is whole.
bool fits(int64_t lines, int64_t pixels) {
    return 512 + lines * pixels <= static_cast<int64_t>(FREE_BYTES);
}

std::string add_constant_case(std::span<const uint8_t> input) {
    clear_private_folder();
    write_private_file("F.dat", input);
    std::vector<std::string> names_before;
    if (auto broken = run_tool(utils::add_constant_command, true, names_before); !broken.empty()) return broken;

    Bytes head(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(input.size(), 512)));
    head.resize(512, 0);
    const bool signature =
        input.size() >= 8 && head[0] == 0x19 && head[1] == 0xF2 && head[2] == 0x18 && head[3] == 0xFB;
    const int lines = int16_at(head, 4);
    const int pixels = int16_at(head, 6);
    const bool written = signature && lines >= 0 && pixels >= 0 && fits(lines, pixels);
    Bytes expected = head;
    if (written) {
        // A pixel the input lacks reads as 0 before the offset is added.
        for (size_t at = 512; at < 512 + size_t(lines) * size_t(pixels); ++at) {
            const int value = (at < input.size() ? input[at] : 0) + OFFSET;
            expected.push_back(static_cast<uint8_t>(std::min(value, 255)));
        }
    }
    const std::string broken = check_output(written, expected, names_before);
    return broken.empty() ? broken : broken + " (add constant)";
}

std::string convert_case(std::span<const uint8_t> input) {
    clear_private_folder();
    write_private_file("F.hdr", input);
    Bytes data(DATA_BYTES);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>((i * 17 + i / 253) & 0xFF);
    write_private_file("F.dat", data);
    std::vector<std::string> names_before;
    if (auto broken = run_tool(utils::convert_command, false, names_before); !broken.empty()) return broken;

    const auto numbers = separate_header_numbers(input);
    bool written = false;
    Bytes expected;
    if (numbers) {
        const int32_t lines = (*numbers)[1];
        const int32_t length = (*numbers)[2];
        const int padding = (*numbers)[3] & 0xFF;
        written = lines >= 0 && lines <= 32767 && length >= 0 && length <= 32767 && padding <= length &&
                  fits(lines, length - padding);
        if (written) {
            const int pixels = length - padding;
            expected = {0x19,
                        0xF2,
                        0x18,
                        0xFB,
                        static_cast<uint8_t>(lines & 0xFF),
                        static_cast<uint8_t>(lines >> 8),
                        static_cast<uint8_t>(pixels & 0xFF),
                        static_cast<uint8_t>(pixels >> 8),
                        0};
            // The header text from byte 20; what the file does not hold is blank.
            for (size_t i = 0; i < 503; ++i) expected.push_back(20 + i < input.size() ? input[20 + i] : ' ');
            for (int32_t l = 0; l < lines; ++l) {
                for (int p = 0; p < pixels; ++p) {
                    const size_t at = size_t(l) * size_t(length) + size_t(p);
                    expected.push_back(at < data.size() ? data[at] : 0);
                }
            }
        }
    }
    const std::string broken = check_output(written, expected, names_before);
    return broken.empty() ? broken : broken + " (convert)";
}

Bytes image_file(int lines, int pixels, size_t data_bytes) {
    Bytes bytes(512, 0);
    const uint8_t start[] = {0x19, 0xF2, 0x18, 0xFB};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    bytes[4] = static_cast<uint8_t>(lines & 0xFF);
    bytes[5] = static_cast<uint8_t>((lines >> 8) & 0xFF);
    bytes[6] = static_cast<uint8_t>(pixels & 0xFF);
    bytes[7] = static_cast<uint8_t>((pixels >> 8) & 0xFF);
    bytes[8] = 0x5A;
    for (size_t i = 0; i < data_bytes; ++i) bytes.push_back(static_cast<uint8_t>(i * 3 + 250));
    return bytes;
}

Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

}  // namespace

std::string add_constant_target(std::span<const uint8_t> input) {
    return add_constant_case(input);
}

std::string convert_target(std::span<const uint8_t> input) {
    return convert_case(input);
}

std::vector<Bytes> add_constant_seeds() {
    Bytes wrong_signature = image_file(2, 3, 6);
    wrong_signature[1] = 0;
    return {image_file(2, 3, 6),       image_file(4, 100, 200), image_file(0, 0, 0),     image_file(-1, 4, 0),
            image_file(600, 600, 100), wrong_signature,         Bytes{0x19, 0xF2, 0x18}, Bytes{}};
}

std::vector<Bytes> convert_seeds() {
    return {text("    0    6   12    0\r\nthe scene in two files"),
            text("    1   10  512   12\npadded lines"),
            text("    0    4    8    9"),
            text("    0   -4    8    0"),
            text("    0  900  900    0"),
            text("    0    2    8  255"),
            text("  abc    4    8    0"),
            text("    4    8"),
            Bytes{}};
}

}  // namespace fuzz
