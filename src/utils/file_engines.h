// The file engines of the two tools: each streams one image file into a new
// one line by line, with a progress line. The new file is written beside its
// target and renamed over it only when every byte was written. READ_FAILED:
// the device refused a read of the input; the output is not made. short_lines
// counts the lines the input ended before (or inside); they are written as 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/file_result.h"
#include "image/shared_state.h"
#include "platform/dos.h"

namespace utils {

// A copy of an embedded-header image with offset (-256 ... 255) added to every
// pixel, each sum clamped to 0 ... 255. The header is copied unchanged.
formats::FileResult add_constant_engine(pc::Dos& dos, std::string_view input_name, std::string_view output_name,
                                        int16_t offset);

// The old two-file image's data file as an embedded-header file: lines stored
// lines of line_length bytes, each losing its last padding bytes.
formats::FileResult convert_engine(pc::Dos& dos, std::string_view old_name, std::string_view new_name,
                                   const image::HeaderText& header_text, int16_t lines, int16_t line_length,
                                   uint8_t padding);

}  // namespace utils
