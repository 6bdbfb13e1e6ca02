// The header text of an image in the metadata of an exported raster: as
// readable text, and as its 503 bytes in hex only where the text cannot give
// them back (bytes after the text's end, NULs inside it), so that importing
// the export gives back the same header. A digest of the pixels tells whether
// the image is still the one exported, so an edited raster does not inherit
// the text.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formats/file_records.h"

namespace hosttools {

inline constexpr const char* HEADER_TEXT_ITEM = "SPARN_HEADER_TEXT";
inline constexpr const char* HEADER_BYTES_ITEM = "SPARN_HEADER_BYTES";
inline constexpr const char* IMAGE_DIGEST_ITEM = "SPARN_IMAGE_DIGEST";

// The text up to its first Ctrl-Z, code page 437 shown as UTF-8.
std::string readable_header_text(const formats::HeaderText& header_text);
// The header the readable text stands for: its characters back in code page
// 437, then Ctrl-Z and zeros, as the tools write a header. False when a
// character has no byte there or the text is longer than 503 bytes.
bool header_bytes_from_text(const std::string& readable, formats::HeaderText& header_text);
// The readable text alone gives these 503 bytes back.
bool header_text_reads_back(const formats::HeaderText& header_text);
std::string header_bytes_hex(const formats::HeaderText& header_text);
// False when hex is not 503 bytes in hex.
bool header_bytes_from_hex(const std::string& hex, formats::HeaderText& header_text);
// FNV-1a over the size and the pixel values, in hex.
std::string image_digest(int pixels, int lines, std::span<const uint8_t> values);

}  // namespace hosttools
