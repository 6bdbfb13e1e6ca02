// The saving dialog of "Save image.", "Save LUT." and "Save palette.", and the
// free-space query the file tools share.
#pragma once

#include <cstdint>
#include <string_view>

#include "image/shared_state.h"
#include "platform/dos.h"
#include "ui/dialog.h"

namespace image {

inline constexpr int SAVE_IMAGE = 9;
inline constexpr int SAVE_LUT = 2;
inline constexpr int SAVE_PALETTE = 3;

void save_file(int kind, const Lut& LUT, const ui::PaletteRecord& palette, const Dimensions& dimensions,
               const ViewRecord& view, LineBuffer& line_buffer, const ui::FrameSet& frame,
               const HeaderText& header_text);

// Fills the disk record for drive (0 current, 1 A, ...) and the present length
// of file_name (0 when it does not exist).
void free_disk_space(int drive, pc::DiskSpace& disk, std::string_view file_name, int32_t& file_length);

}  // namespace image
