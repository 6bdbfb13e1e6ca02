// The file engines of the two tools: each streams one image file into a new
// one line by line, with a progress line. The new file is written beside its
// target and renamed over it only when every byte was written.
#pragma once

#include <cstdint>
#include <string_view>

#include "image/shared_state.h"

namespace utils {

// READ_FAILED: the device refused a read of the input; the output is not made.
enum class EngineOutcome { DONE, OPEN_INPUT_FAILED, OPEN_OUTPUT_FAILED, READ_FAILED, WRITE_FAILED };

struct EngineResult {
    EngineOutcome outcome = EngineOutcome::DONE;
    // Lines the input ended before (or inside); they were written as 0.
    int32_t short_lines = 0;
};

// A copy of an embedded-header image with offset (-256 ... 255) added to every
// pixel, each sum clamped to 0 ... 255. The header is copied unchanged.
void add_constant_engine(std::string_view input_name, std::string_view output_name, int16_t offset,
                         EngineResult& result);

// The old two-file image's data file as an embedded-header file: lines stored
// lines of line_length bytes, each losing its last padding bytes.
void convert_engine(std::string_view old_name, std::string_view new_name, const image::HeaderText& header_text,
                    int16_t lines, int16_t line_length, uint8_t padding, EngineResult& result);

}  // namespace utils
