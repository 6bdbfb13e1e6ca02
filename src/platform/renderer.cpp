// The visible screen as an RGB picture: what the monitor would show.
#include "platform/renderer.h"

#include <array>
#include <cstddef>

#include "platform/font.h"

namespace pc {

namespace {

using Rgb8 = std::array<uint8_t, 3>;

Rgb8 expand(Rgb6 c) {
    return Rgb8{expand_6bit(c.r), expand_6bit(c.g), expand_6bit(c.b)};
}

// The 16 colours of the 16-colour modes: index, palette register, then the colour
// table on a VGA or the register's rgbRGB colour on an EGA.
std::array<Rgb8, 16> sixteen_colours(const VideoAdapter& video) {
    std::array<Rgb8, 16> colours{};
    for (int i = 0; i < 16; ++i) {
        const uint8_t reg = video.palette_register(i);
        colours[static_cast<size_t>(i)] =
            expand(video.kind() == AdapterKind::VGA ? video.colour(reg) : ega_colour(reg));
    }
    return colours;
}

void put(uint8_t* at, const Rgb8& c) {
    at[0] = c[0];
    at[1] = c[1];
    at[2] = c[2];
}

// The cursor's scan lines of an 8-line cell on the 14-line cell: the top lines stay,
// the bottom ones keep their distance from the bottom, so 6-7 is the underline 12-13.
int cursor_line_14(int line_8) {
    return line_8 <= 3 ? line_8 : line_8 + 6;
}

void render_text(const VideoAdapter& video, bool blink_on, Frame& frame) {
    const auto colours = sixteen_colours(video);
    const int page = video.display_page();
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const TextCell& cell = video.cell(page, row, column);
            const Rgb8& fg = colours[cell.attr & 15u];
            const Rgb8& bg = colours[(cell.attr >> 4) & 7u];
            // Bit 7 blinks: in the off phase only the background shows.
            const bool glyph_shown = (cell.attr & 0x80) == 0 || blink_on;
            const auto& glyph = FONT_8X14[cell.ch];
            for (int r = 0; r < GLYPH_HEIGHT_PX; ++r) {
                const uint8_t bits = glyph_shown ? glyph[static_cast<size_t>(r)] : 0;
                uint8_t* out =
                    frame.rgb.data() +
                    (static_cast<size_t>(row * GLYPH_HEIGHT_PX + r) * EGA_WIDTH_PX + column * GLYPH_WIDTH_PX) * 3;
                for (int i = 0; i < GLYPH_WIDTH_PX; ++i, out += 3) put(out, (bits & (0x80 >> i)) ? fg : bg);
            }
        }
    }
    if (!blink_on || !video.cursor_visible()) return;
    const int row = video.cursor_row(page);
    const int column = video.cursor_column(page);
    if (row < 0 || row >= TEXT_ROWS || column < 0 || column >= TEXT_COLUMNS) return;
    const int first = cursor_line_14(video.cursor_start_line() & 7);
    const int last = cursor_line_14(video.cursor_end_line() & 7);
    const Rgb8& colour = colours[video.cell(page, row, column).attr & 15u];
    for (int r = first; r <= last; ++r) {
        uint8_t* out = frame.rgb.data() +
                       (static_cast<size_t>(row * GLYPH_HEIGHT_PX + r) * EGA_WIDTH_PX + column * GLYPH_WIDTH_PX) * 3;
        for (int i = 0; i < GLYPH_WIDTH_PX; ++i, out += 3) put(out, colour);
    }
}

void render_planar(const VideoAdapter& video, Frame& frame) {
    const auto colours = sixteen_colours(video);
    const int page = video.display_page();
    uint8_t* out = frame.rgb.data();
    for (int y = 0; y < EGA_HEIGHT_PX; ++y) {
        for (int x = 0; x < EGA_WIDTH_PX; ++x, out += 3) put(out, colours[video.pixel(page, x, y) & 15u]);
    }
}

void render_256(const VideoAdapter& video, Frame& frame) {
    std::array<Rgb8, 256> colours{};
    for (int i = 0; i < 256; ++i) colours[static_cast<size_t>(i)] = expand(video.colour(i));
    uint8_t* out = frame.rgb.data();
    for (int y = 0; y < VGA256_HEIGHT_PX; ++y) {
        for (int x = 0; x < VGA256_WIDTH_PX; ++x, out += 3) put(out, colours[video.pixel_256(x, y)]);
    }
}

}  // namespace

void render_frame(const VideoAdapter& video, bool blink_on, Frame& frame) {
    const bool mode_256 = video.mode() == 0x13;
    frame.width_px = mode_256 ? VGA256_WIDTH_PX : EGA_WIDTH_PX;
    frame.height_px = mode_256 ? VGA256_HEIGHT_PX : EGA_HEIGHT_PX;
    frame.rgb.resize(static_cast<size_t>(frame.width_px * frame.height_px * 3));
    if (video.mode() == 3) {
        render_text(video, blink_on, frame);
    } else if (mode_256) {
        render_256(video, frame);
    } else {
        render_planar(video, frame);
    }
}

bool something_blinks(const VideoAdapter& video) {
    // Bit 7 of the mode number is the keep-memory variant of the same mode.
    if ((video.mode() & 0x7F) != 3) return false;
    if (video.cursor_visible()) return true;
    int page = video.display_page();
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            if (video.cell(page, row, column).attr & 0x80) return true;
        }
    }
    return false;
}

}  // namespace pc
