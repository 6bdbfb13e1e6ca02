// The pixels of the 256-colour mode.
#include "platform/machine.h"
#include "ui/screen.h"

namespace ui {

void put_pixels_256(int x, int y, std::span<const uint8_t> colours) {
    pc::VideoAdapter& video = pc::machine().video;
    for (const uint8_t colour : colours) video.put_pixel_256(x++, y, colour);
}

void picture_drawn() {
    pc::machine().screen_written();
}

}  // namespace ui
