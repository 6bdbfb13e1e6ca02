#include "image_file_checks.h"

#include <vector>

#include "fuzz_pc.h"
#include "image/load_dialog.h"

namespace fuzz {

namespace {

void restore_nothing(int, int, int) {}

}  // namespace

bool header_acceptable(const ShapeFacts& shape, bool whole_image) {
    if (shape.line_length > 4096 || shape.lines < 1 || shape.line_length < 1 || shape.usable() < 1) return false;
    return !whole_image || (shape.line_length <= 512 && shape.lines <= 256);
}

bool form_takes_whole_image(const ShapeFacts& shape) {
    return shape.lines <= 256 && shape.usable() <= 512;
}

std::string check_loaded_pixels(LoadTargets& targets, std::span<const uint8_t> file, int64_t data_offset,
                                const ShapeFacts& shape) {
    const int pixels = shape.usable() < shape.line_length ? shape.usable() : shape.line_length;
    std::vector<uint8_t> line(static_cast<size_t>(pixels));
    for (int l = 0; l < shape.lines; ++l) {
        image::fetch_line(targets.store, line, l, pixels, 0, pixels);
        for (int p = 0; p < pixels; ++p) {
            const int64_t at = data_offset + int64_t{l} * shape.line_length + p;
            const uint8_t expected = at < static_cast<int64_t>(file.size()) ? file[static_cast<size_t>(at)] : 0;
            if (line[static_cast<size_t>(p)] != expected) {
                return "pixel " + std::to_string(p + 1) + " of line " + std::to_string(l + 1) + " is not the file's";
            }
        }
    }
    return {};
}

void run_image_load(bool whole_image, LoadTargets& targets, LoadRun& run) {
    FuzzPc pc;
    pc.type("C:F");
    for (const char* key : {"Enter", "Enter", "Enter", "Esc", "Esc"}) pc.press(key);
    image::LoadRequest request;
    if (whole_image) {
        request = image::LoadRequest{-1, "mask:", 23, "      M A S K   F I L E   L O A D I N G", true};
    } else {
        request = image::LoadRequest{1, "Enter filename:", 33, "", false, restore_nothing};
    }
    run.end = run_until_end([&] {
        image::LoadItems items = targets.items();
        image::load_file(request, items, run.answer, run.status);
    });
}

}  // namespace fuzz
