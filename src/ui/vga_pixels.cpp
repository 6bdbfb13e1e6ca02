// The pixels of the 256-colour mode.
#include "platform/machine.h"
#include "ui/current_pc.h"
#include "ui/screen.h"

namespace ui {

void put_pixels_256(int x, int y, std::span<const uint8_t> colours) {
    pc::VideoAdapter& video = current_pc().video;
    for (const uint8_t colour : colours) video.put_pixel_256(x++, y, colour);
}

void picture_drawn() {
    current_pc().screen_written();
}

}  // namespace ui
