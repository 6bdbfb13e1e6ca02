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

// The 256-colour palette file of the VGA view, and the colour table it fills.
std::string vga_palette_target(std::span<const uint8_t> input);
std::vector<Bytes> vga_palette_seeds();
// The input file of the three file filters: the dialog's checks and the engines.
std::string filter_input_target(std::span<const uint8_t> input);
std::vector<Bytes> filter_input_seeds();
// The second file of the multi-image command in both formats, and an engine run.
std::string second_file_target(std::span<const uint8_t> input);
std::vector<Bytes> second_file_seeds();
// Keys typed into the header-text editor, as (scan code, character) pairs.
std::string header_text_target(std::span<const uint8_t> input);
std::vector<Bytes> header_text_seeds();
// Add Constant's input file, through the dialog and the engine.
std::string add_constant_target(std::span<const uint8_t> input);
std::vector<Bytes> add_constant_seeds();
// Convert's old header file, through the dialog and the engine.
std::string convert_target(std::span<const uint8_t> input);
std::vector<Bytes> convert_seeds();
// The .GEO sidecar an image load reads beside the file, and the one a save writes of it.
std::string geo_sidecar_target(std::span<const uint8_t> input);
std::vector<Bytes> geo_sidecar_seeds();
// The command lines of the three tools, one word a line.
std::string tool_options_target(std::span<const uint8_t> input);
std::vector<Bytes> tool_options_seeds();

// Every target, in the order make fuzz runs them.
inline constexpr FuzzTarget FUZZ_TARGETS[] = {
    {"embedded_image", embedded_image_target, embedded_image_seeds},
    {"separate_header", separate_header_target, separate_header_seeds},
    {"lut_palette", lut_palette_target, lut_palette_seeds},
    {"help_file", help_file_target, help_file_seeds},
    {"key_script", key_script_target, key_script_seeds},
    {"vga_palette", vga_palette_target, vga_palette_seeds},
    {"filter_input", filter_input_target, filter_input_seeds},
    {"second_file", second_file_target, second_file_seeds},
    {"header_text", header_text_target, header_text_seeds},
    {"add_constant", add_constant_target, add_constant_seeds},
    {"convert", convert_target, convert_seeds},
    {"geo_sidecar", geo_sidecar_target, geo_sidecar_seeds},
    {"tool_options", tool_options_target, tool_options_seeds},
};

const FuzzTarget* find_fuzz_target(std::string_view name);

}  // namespace fuzz
