// The readers the loading dialog, the toggle, the format conversion and the
// file tools share. They open, read and close their file on every call.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/file_layouts.h"
#include "formats/file_result.h"
#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "platform/dos.h"

namespace image {

// Moves the selected lines and pixels of an image file into the store from line
// 0 on; the result counts the lines and pixels taken. line_length is the bytes
// per file line (at most 4,096); the selection takes at most 256 lines of at
// most 512 pixels inside it. Bytes the file does not have read as 0. On an
// error (INPUT_OPEN_FAILED, or READ_FAILED for a read or seek the device
// refused) the store is untouched: the lines replace it only when all were read.
formats::FileResult read_image_data(pc::Dos& dos, ImageStore& store, std::string_view file_name, bool embedded,
                                    int line_length, LineBuffer& line_buffer, const LoadSelection& selection);

// Reads up to 503 bytes from offset 9 (embedded) or 20 (separate header) into
// header_text; positions the file does not reach keep their content, and a
// failed read keeps all of it.
formats::FileResult read_header_text(pc::Dos& dos, std::string_view file_name, HeaderText& header_text, bool embedded);

// FORMAT_REFUSED when the file's size is not expected_bytes.
formats::FileResult check_file_size(pc::Dos& dos, std::string_view file_name, int32_t expected_bytes);

// The 512-byte header of an embedded-header image file, read into shape and
// header_text. FORMAT_REFUSED when the file gives fewer than minimum_bytes of
// it or the signature is wrong; bytes past the file's end read as 0.
formats::FileResult read_file_header(pc::Dos& dos, std::string_view file_name, size_t minimum_bytes,
                                     formats::ImageFileShape& shape, HeaderText& header_text);

// Reads the first line of a separate header file. FORMAT_REFUSED: the file
// opened but its first line is missing or not four numbers.
formats::FileResult read_separate_header(pc::Dos& dos, std::string_view file_name, formats::SeparateHeaderLine& values);

}  // namespace image
