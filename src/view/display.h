// Drawing the image through the LUT and the palette, the half-size copy for the
// palette editor, and help from a graphics screen.
#pragma once

#include <optional>

#include "image/image_store.h"
#include "image/shared_state.h"

namespace view {

// What the image drawing reads: the session's view, dimensions and line buffer
// (the drawing passes every line through it), and the display's LUT, palette,
// rows and placement. A caller that shows the image another way says so in the
// two overrides; left empty, the display's own LUT and page_selector hold.
struct DisplayItems {
    const image::ImageStore& store;
    image::ImageSession& image;
    const image::DisplaySettings& display;
    // A table other than the display's LUT: the stretches show their result through it.
    const image::Lut* LUT = nullptr;
    // A page other than the display's page_selector.
    std::optional<image::PageSelector> page_selector = std::nullopt;

    const image::Lut& lut() const { return LUT != nullptr ? *LUT : display.LUT; }
    image::PageSelector page() const { return page_selector.value_or(display.page_selector); }
};

void display_image(const DisplayItems& items);

void show_half_size_image(const DisplayItems& items);

void help_over_graphics(int help_page, const ui::PaletteRecord& palette);

}  // namespace view
