// The three file filters: an image file in, a new image file out, through the
// ring of three lines, with a progress line. The input's header is copied
// unchanged; the line count and pixel count come from the caller.
#pragma once

#include <cstdint>
#include <string_view>

#include "filters/line_filters.h"

namespace filters {

enum class EngineResult { FILTERED, OPEN_INPUT_FAILED, OPEN_OUTPUT_FAILED, READ_FAILED, WRITE_FAILED };

// Both files are read and written through buffers of this size.
inline constexpr size_t STREAM_BUFFER_BYTES = 1 << 20;

// The output is written beside its name first and renamed over it only when
// every byte was written, so a failure keeps any old output, and an input that
// is the output itself is read whole before it is replaced.
void filter_3x3(std::string_view input_name, std::string_view output_name, const Kernel& kernel, int16_t lines,
                int16_t pixels, EngineResult& result);
void filter_median(std::string_view input_name, std::string_view output_name, int16_t lines, int16_t pixels,
                   EngineResult& result);
void filter_texture(std::string_view input_name, std::string_view output_name, int16_t lines, int16_t pixels,
                    EngineResult& result);

// The message for a result other than FILTERED.
std::string_view engine_message(EngineResult result);

}  // namespace filters
