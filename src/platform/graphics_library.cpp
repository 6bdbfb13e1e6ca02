// The graphics library's three services, over the emulated adapter.
#include "platform/graphics_library.h"

#include "platform/machine.h"

namespace pc {

bool graphics_set_mode(uint8_t mode) {
    return machine().video.set_mode(mode);
}

bool graphics_restore_start_mode() {
    return machine().video.set_mode(machine().start_mode());
}

bool graphics_load_colour_table(std::span<const uint32_t, 256> entries) {
    VideoAdapter& video = machine().video;
    if (video.kind() == AdapterKind::EGA) return false;
    // Packed as 0x00BBGGRR; only the low six bits of a component reach the table.
    for (size_t i = 0; i < entries.size(); ++i) {
        const uint32_t e = entries[i];
        video.set_colour(static_cast<int>(i), Rgb6{static_cast<uint8_t>(e & 63), static_cast<uint8_t>((e >> 8) & 63),
                                                   static_cast<uint8_t>((e >> 16) & 63)});
    }
    return true;
}

}  // namespace pc
