// The readers the loading dialog, the toggle, the format conversion and the
// file tools share. They open, read and close their file on every call.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/file_layouts.h"
#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "platform/dos.h"

namespace image {

// Moves the selected lines and pixels of an image file into the store from line
// 0 on. line_length is the bytes per file line (at most 4,096); the selection
// takes at most 256 lines of at most 512 pixels inside it. Bytes the file does
// not have read as 0. On an error (the file cannot be opened, a read or seek
// fails) the store is untouched: the lines replace it only when all were read.
void read_image_data(ImageStore& store, std::string_view file_name, bool embedded, int line_length,
                     LineBuffer& line_buffer, const LoadSelection& selection, int& lines_out, int& pixels_out,
                     pc::DosError& error);

// Reads up to 503 bytes from offset 9 (embedded) or 20 (separate header) into
// header_text; positions the file does not reach keep their content.
void read_header_text(std::string_view file_name, HeaderText& header_text, bool embedded, pc::DosError& error);

// differs: the file's size is not expected_bytes (also when it cannot be opened).
void file_size_differs(std::string_view file_name, int32_t expected_bytes, bool& differs);

// Reads the first line of a separate header file. error NONE and read false:
// the file opened but its first line is missing or not four numbers.
void read_separate_header(std::string_view file_name, formats::SeparateHeaderLine& values, bool& read,
                          pc::DosError& error);

}  // namespace image
