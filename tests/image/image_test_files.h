// Small image, LUT and palette files made in a fresh current directory per test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "image/load_dialog.h"
#include "support/scratch_directory.h"
#include "support/test_machine.h"

namespace image_test {

using test_support::directory_names;
using test_support::read_file;
using test_support::ScratchDirectory;
using test_support::write_file;

using Bytes = std::vector<uint8_t>;

// The names in the current directory, in the case they have on disk.

// The value of file pixel (line, pixel), both from 1: it changes along both axes.
uint8_t pattern(int line, int pixel);
// Lines of the pattern, line_length bytes each (filler bytes included).
Bytes pattern_lines(int lines, int line_length);
// The 512-byte header followed by pattern_lines.
Bytes embedded_image(int lines, int line_length, int filler, std::string_view text);
// The first line of a separate header (four 5-character numbers) and text behind it.
Bytes separate_header(int first_value, int lines, int line_length, int filler, std::string_view text);

// The owners load_file takes, and the store.
struct Loader {
    image::SharedState state;
    image::ImageStore store;
    // The image session's load selection, which an image load sets.
    image::LoadSelection& selection = state.image.load_selection;
    int answer = 0;
    int status = -1;
    // Runs load_file; returns the program's end status, or RETURNED when it returned.
    int load(const image::LoadRequest& request);
};

inline const image::LoadRequest MENU_IMAGE{.kind = image::LoadKind::IMAGE,
                                           .prompt = "Enter filename:",
                                           .input_column = 33,
                                           .loading_title = {},
                                           .whole_image = false};
inline const image::LoadRequest MENU_LUT{.kind = image::LoadKind::LUT,
                                         .prompt = "Enter filename:",
                                         .input_column = 33,
                                         .loading_title = {},
                                         .whole_image = false};
inline const image::LoadRequest MENU_PALETTE{.kind = image::LoadKind::PALETTE,
                                             .prompt = "Enter filename:",
                                             .input_column = 33,
                                             .loading_title = {},
                                             .whole_image = false};
inline const image::LoadRequest MULTI_IMAGE{.kind = image::LoadKind::MULTI_IMAGE,
                                            .prompt = "mask:",
                                            .input_column = 23,
                                            .loading_title = "      M A S K   F I L E   L O A D I N G",
                                            .whole_image = true};

// Columns column ... column + length - 1 of a row of page 0.
std::string cells(const test_support::TestPc& pc, int row, int column, int length);

}  // namespace image_test
