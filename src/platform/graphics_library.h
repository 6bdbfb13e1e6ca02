// The graphics library the 256-colour view relies on: a mode set that reports
// success, a return to the mode of program start, and loading the whole colour
// table from packed 0x00BBGGRR values.
#pragma once

#include <cstdint>
#include <span>

namespace pc {

bool graphics_set_mode(uint8_t mode);
bool graphics_restore_start_mode();
bool graphics_load_colour_table(std::span<const uint32_t, 256> entries);

}  // namespace pc
