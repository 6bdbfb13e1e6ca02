// Image files in the workbench's own format, NAME.DAT with its 512-byte header,
// read and written whole on the host.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/file_layouts.h"
#include "hosttools/files/host_result.h"
#include "hosttools/files/image_sidecar.h"

namespace hosttools {

// The workbench's reader holds one file line in 4,096 bytes, and the header
// keeps the line count in a signed 16-bit field.
inline constexpr int MAX_DAT_PIXELS = formats::MAX_FILE_LINE_BYTES;
inline constexpr int MAX_DAT_LINES = INT16_MAX;

// The workbench holds at most 512 pixels by 256 lines of an image in memory;
// a larger file loads only in part or sampled.
inline constexpr int WORKBENCH_PIXELS = 512;
inline constexpr int WORKBENCH_LINES = 256;

struct DatImage {
    int lines = 0;
    int pixels = 0;  // usable pixels per line
    formats::HeaderText header_text{};
    std::vector<uint8_t> values;  // lines * pixels, top line first
};

// The 503 bytes of a header text: the text, Ctrl-Z, then zeros; a longer text is cut.
formats::HeaderText header_text_from(const std::string& text);
// The text up to its first Ctrl-Z (or all 503 bytes without one).
std::string header_text_before_end(const formats::HeaderText& header_text);

// Writes the image with a filler count of 0, under a temporary name that is
// renamed to path once the file is complete. A failure's reason does not
// name the file.
// With a sidecar, the image and its sidecar are put in place as one.
HostResult write_dat_image(const std::string& path, const DatImage& image, PendingSidecar* sidecar = nullptr);
// Writes the image into output, a new file for path that nothing has put in
// place yet: it replaces path only when committed, alone or together with
// other files. A failure's reason does not name the file.
HostResult prepare_dat_image(const std::string& path, const DatImage& image, FileReplacement& output);
// Why a file that starts with these bytes (a whole header's worth, or less
// when the file is shorter) is not an image file, with a hint to import
// rasters of other formats first.
std::string not_an_image_file(std::span<const uint8_t> start);

// Reads an image file; a file without the signature, with a shape the format
// does not hold, or shorter than its header says is refused (FORMAT_REFUSED).
// A failure's reason does not name the file.
HostResult read_dat_image(const std::string& path, DatImage& image);

}  // namespace hosttools
