// The loading dialog's rules written out again for the image targets, from the
// file layouts rather than from the reader's code, so that the two can disagree.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "load_invariants.h"

namespace fuzz {

struct ShapeFacts {
    int lines = 0;
    int line_length = 0;
    int filler = 0;
    int usable() const { return filler < 0 ? line_length : line_length - filler; }
};

// The dialog's refusal rules: a line longer than 4,096 bytes, a negative count,
// more than 32,767 lines, an image without a line or a usable pixel; with the
// whole-image flag a line longer than 512 or more than 256 lines.
bool header_acceptable(const ShapeFacts& shape, bool whole_image);
// The menu's subimage form takes the whole image at once when it fits the store.
bool form_takes_whole_image(const ShapeFacts& shape);

// The four numbers of a separate header's first line (the first 256 bytes up
// to a CR or LF, four 5-column fields of blanks, a sign and digits), or none.
std::optional<std::array<int32_t, 4>> separate_header_numbers(std::span<const uint8_t> input);

// Compares the store, after a load of the whole image, with the file's lines
// starting at data_offset; bytes past the end read 0.
std::string check_loaded_pixels(LoadTargets& targets, std::span<const uint8_t> file, int64_t data_offset,
                                const ShapeFacts& shape);

// A load of input as it stands in the menu and in the multi-image layout: name
// "C:F", then Enter for the form and Enter/Esc for its questions.
struct LoadRun {
    int end = 0;  // RETURNED, or the status the program ended with
    int answer = 0;
    int status = 0;
};
void run_image_load(bool whole_image, LoadTargets& targets, LoadRun& run);

}  // namespace fuzz
