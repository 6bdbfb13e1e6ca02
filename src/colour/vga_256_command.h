// "VGA 256 mode.": a 300 x 200 window of the image in the 320 x 200 mode with
// 256 colours, centred where the cursor was put.
#pragma once

#include <cstdint>

#include "colour/grey_vga_palette.h"
#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/dos.h"

namespace colour {

// The view reads the session and the display (whose vga_palette a palette file
// replaces) and puts the chosen centre into the selection box.
struct Vga256Items {
    const image::ImageStore& store;
    image::ImageSession& image;
    image::DisplaySettings& display;
    image::SelectionBox& selection_box;
};

// mode_available: the Miscellaneous menu's finding on entry. True when there
// was no displayed image: the menu then gives way to the main menu.
[[nodiscard]] bool vga_256_command(pc::Dos& dos, Vga256Items& items, bool mode_available);

// The palette-file dialog: true when a colour table is ready in vga_palette
// (read from the file, or the one in memory after a blank name).
bool load_vga_palette(pc::Dos& dos, VgaPalette& vga_palette);

// The cursor choice of the centre, then the 256-colour picture until a key.
void show_vga_view(Vga256Items& items, bool identity);
// The picture alone, centred on x1, y1 of selection_box; then any key and the
// 16-colour graphics mode again.
void show_vga_picture(Vga256Items& items, bool identity);

// The window of the image the view shows, 1-based and inclusive: at most 300
// pixels by 200 lines around the cursor at (x1, y1), kept inside the view.
struct VgaWindow {
    int first_pixel = 0;
    int last_pixel = 0;
    int first_line = 0;
    int last_line = 0;
};
void place_vga_window(int x1, int y1, const image::ViewRecord& view, VgaWindow& window);

}  // namespace colour
