/*
 * Works out from an input's bytes and shape what a load should accept and store, and runs the load
 * dialog to compare with. separate_header_numbers reads the header's numbers, and the two shape
 * predicates judge the limits. run_image_load fills the targets, and only then can
 * check_loaded_pixels compare their store with the file.
 */
#include "image_file_checks.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "fuzz_pc.h"
#include "image/load_dialog.h"

namespace fuzz {

namespace {

// Fills the restore_covered callback of the menu form's request.
void restore_nothing(int, int, int) {}

// Blanks, an optional sign and at least one digit to the end of the field.
std::optional<int32_t> field_value(std::string_view field) {
    // Blanks may only lead: "  -12" gives -12, while "12   " gives none, as does a sign alone.
    size_t i = field.find_first_not_of(' ');
    if (i == std::string_view::npos) return std::nullopt;
    bool negative = false;
    if (field[i] == '-' || field[i] == '+') negative = field[i++] == '-';
    if (i == field.size()) return std::nullopt;
    int32_t value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return std::nullopt;
        // Cannot overflow here: the caller passes five characters, so 99,999 is the largest value.
        value = value * 10 + (field[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

// Takes four fields of five characters from the first line, looking at no more than 256 bytes. One
// bad field rejects them all.
std::optional<std::array<int32_t, 4>> separate_header_numbers(std::span<const uint8_t> input) {
    std::string line(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(input.size(), 256)));
    line.resize(std::min(line.find_first_of("\r\n"), line.size()));
    std::array<int32_t, 4> numbers{};
    for (size_t f = 0; f < 4; ++f) {
        // A line of 19 characters fails at the fourth field, which needs 20; characters after the
        // 20th are ignored.
        if (line.size() < (f + 1) * 5) return std::nullopt;
        const auto value = field_value(std::string_view(line).substr(f * 5, 5));
        if (!value) return std::nullopt;
        numbers[f] = *value;
    }
    return numbers;
}

bool header_acceptable(const ShapeFacts& shape, bool whole_image) {
    if (shape.line_length > 4096 || shape.lines < 1 || shape.line_length < 1 || shape.usable() < 1) return false;
    // A line count is a signed 16-bit number in every image file: 32,767 at most.
    if (shape.lines > 32'767) return false;
    // The whole-image form has no room for a larger image, so its limits of 512 by 256 come on top
    // of the general ones.
    return !whole_image || (shape.line_length <= 512 && shape.lines <= 256);
}

bool form_takes_whole_image(const ShapeFacts& shape) {
    return shape.lines <= 256 && shape.usable() <= 512;
}

std::string check_loaded_pixels(LoadTargets& targets, std::span<const uint8_t> file, int64_t data_offset,
                                const ShapeFacts& shape) {
    // Only the usable part of a line is compared, and never more than the line holds.
    const int pixels = shape.usable() < shape.line_length ? shape.usable() : shape.line_length;
    std::vector<uint8_t> line(static_cast<size_t>(pixels));
    for (int l = 0; l < shape.lines; ++l) {
        image::fetch_line(targets.store, line, l, pixels, 0, pixels);
        for (int p = 0; p < pixels; ++p) {
            // Lines lie line_length apart in the file even when fewer pixels are compared. With
            // offset 512 and length 100, l = 2 and p = 3 give byte 715.
            const int64_t at = data_offset + int64_t{l} * shape.line_length + p;
            // What the file lacks must have been stored as 0.
            const uint8_t expected = at < static_cast<int64_t>(file.size()) ? file[static_cast<size_t>(at)] : 0;
            if (line[static_cast<size_t>(p)] != expected) {
                return "pixel " + std::to_string(p + 1) + " of line " + std::to_string(l + 1) + " is not the file's";
            }
        }
    }
    return {};
}

// Writes no file: the input must already be in the private folder. The targets are changed in
// place.
void run_image_load(bool whole_image, LoadTargets& targets, LoadRun& run) {
    FuzzPc pc;
    pc.type("C:F");
    // If the dialog wants more keys than these, the wait ends the program and run.end holds 3.
    for (const char* key : {"Enter", "Enter", "Enter", "Esc", "Esc"}) pc.press(key);
    image::LoadRequest request;
    if (whole_image) {
        request = image::LoadRequest{.kind = image::LoadKind::MULTI_IMAGE,
                                     .prompt = "mask:",
                                     .input_column = 23,
                                     .loading_title = "      M A S K   F I L E   L O A D I N G",
                                     .whole_image = true};
    } else {
        request = image::LoadRequest{.kind = image::LoadKind::IMAGE,
                                     .prompt = "Enter filename:",
                                     .input_column = 33,
                                     .loading_title = {},
                                     .whole_image = false,
                                     .restore_covered = restore_nothing};
    }
    // Compare run.end with RETURNED before using answer and status: a load cut short may not have
    // set them.
    run.end = run_until_end([&] {
        image::LoadItems items = targets.items();
        image::load_file(pc.machine.dos, request, items, run.answer, run.status);
    });
}

}  // namespace fuzz
