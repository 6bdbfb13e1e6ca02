// The header text of an image in the metadata of an exported raster: once as
// readable text, once as its 503 bytes in hex, so that importing the export
// gives back the same header.
#pragma once

#include <string>

#include "image/shared_state.h"

namespace hosttools {

inline constexpr const char* HEADER_TEXT_ITEM = "SPARN_HEADER_TEXT";
inline constexpr const char* HEADER_BYTES_ITEM = "SPARN_HEADER_BYTES";

// The text up to its first Ctrl-Z, code page 437 shown as UTF-8.
std::string readable_header_text(const image::HeaderText& header_text);
std::string header_bytes_hex(const image::HeaderText& header_text);
// False when hex is not 503 bytes in hex.
bool header_bytes_from_hex(const std::string& hex, image::HeaderText& header_text);

}  // namespace hosttools
