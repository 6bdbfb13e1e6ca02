// The three file filters: an image file in, a new image file out, through the
// ring of three lines, with a progress line. The input's header is copied
// unchanged; the line count and pixel count come from the caller.
#pragma once

#include <cstdint>
#include <string_view>

#include "engines/line_filters.h"
#include "formats/file_result.h"
#include "platform/dos.h"

namespace filters {

// The output is written beside its name first and renamed over it only when
// every byte was written, so a failure keeps any old output, and an input that
// is the output itself is read whole before it is replaced.
formats::FileResult filter_3x3(pc::Dos& dos, std::string_view input_name, std::string_view output_name,
                               const Kernel& kernel, int16_t lines, int16_t pixels);
formats::FileResult filter_median(pc::Dos& dos, std::string_view input_name, std::string_view output_name,
                                  int16_t lines, int16_t pixels);
formats::FileResult filter_texture(pc::Dos& dos, std::string_view input_name, std::string_view output_name,
                                   int16_t lines, int16_t pixels);

// The message for a result other than DONE.
std::string_view engine_message(const formats::FileResult& result);

}  // namespace filters
