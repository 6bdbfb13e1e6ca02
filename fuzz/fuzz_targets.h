// The fuzz targets: one per reader of files that come from anywhere. Each runs
// the code the program uses on one input and returns an empty text, or what
// broke (a crash is caught by the sanitizers). The libFuzzer programs and the
// corpus replay of the tests run the same bodies.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Bytes = std::vector<uint8_t>;

struct FuzzTarget {
    std::string_view name;
    std::string (*run)(std::span<const uint8_t> input);
    // Small valid and nearly valid inputs the corpus starts from.
    std::vector<Bytes> (*seeds)();
};

// The embedded-header image file through the loading dialog (menu form and whole image).
std::string embedded_image_target(std::span<const uint8_t> input);
std::vector<Bytes> embedded_image_seeds();
// The separate header file (NAME.HDR) of the two-file format, with a fixed data file.
std::string separate_header_target(std::span<const uint8_t> input);
std::vector<Bytes> separate_header_seeds();
// The same bytes as a LUT file and as a palette file.
std::string lut_palette_target(std::span<const uint8_t> input);
std::vector<Bytes> lut_palette_seeds();
// The help file, every page of it.
std::string help_file_target(std::span<const uint8_t> input);
std::vector<Bytes> help_file_seeds();
// The key-script parser of headless runs.
std::string key_script_target(std::span<const uint8_t> input);
std::vector<Bytes> key_script_seeds();

// Every target, in the order make fuzz runs them. The readers that come with the
// other commands (the 256-colour palette file, the filter input header, the
// second file of the multi-image command, the header-text editor's input, the
// add-constant and conversion inputs) each add one entry here and one file.
inline constexpr FuzzTarget FUZZ_TARGETS[] = {
    {"embedded_image", embedded_image_target, embedded_image_seeds},
    {"separate_header", separate_header_target, separate_header_seeds},
    {"lut_palette", lut_palette_target, lut_palette_seeds},
    {"help_file", help_file_target, help_file_seeds},
    {"key_script", key_script_target, key_script_seeds},
};

const FuzzTarget* find_fuzz_target(std::string_view name);

}  // namespace fuzz
