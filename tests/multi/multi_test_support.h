// Image files in a fresh current directory and a SharedState with its store,
// for the multi-image tests.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "multi/multi_image_menu.h"
#include "support/scratch_directory.h"
#include "support/test_machine.h"

namespace multi_test {

using Bytes = std::vector<uint8_t>;
// pixel(line, pixel), both from 0.
using PixelRule = std::function<uint8_t(int, int)>;

using test_support::read_file;
using test_support::ScratchDirectory;
using test_support::write_file;

// Lines of line_length bytes; the pixels past `pixels` of each line are filler (0xEE).
Bytes image_lines(int lines, int pixels, int line_length, const PixelRule& pixel);
// The 512-byte header (signature, line count, line length, filler, text) and the lines.
Bytes embedded_file(int lines, int line_length, int filler, const Bytes& data,
                    std::array<uint8_t, 4> signature = {0x19, 0xF2, 0x18, 0xFB});
// The first line of a separate header.
Bytes separate_header(int first_value, int lines, int line_length, int filler);

// The state and store a multi-image command works on, with an image in memory
// as a whole-image load of lines x pixels leaves it.
struct Scene {
    image::SharedState state;
    image::ImageStore store;
    // The image session's load selection, which the command's first load fills.
    image::LoadSelection& selection = state.image.load_selection;
    // The commands' own records, fresh for each scene.
    contrast::HistogramRecord histogram_record;
    multi::MultiImageRecord record;
    void put_image(int lines, int pixels, const PixelRule& pixel);
    // The image in memory, line by line.
    Bytes image() const;
    multi::MultiImageItems items();
};

}  // namespace multi_test
