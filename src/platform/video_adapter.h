// The emulated EGA/VGA adapter: text pages, the planar graphics pages of mode
// 0x10 (held chunky, one colour index per pixel), mode 0x13, the colour registers
// and the graphics-controller state that planar reads and writes go through.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display_facts/display_colours.h"

namespace pc {

enum class AdapterKind { VGA, EGA };

inline constexpr int TEXT_COLUMNS = 80;
inline constexpr int TEXT_ROWS = 25;
inline constexpr int TEXT_PAGES = 8;
inline constexpr int EGA_WIDTH_PX = 640;
inline constexpr int EGA_HEIGHT_PX = 350;
inline constexpr int EGA_PAGES = 2;
inline constexpr int EGA_ROW_BYTES = 80;
inline constexpr int VGA256_WIDTH_PX = 320;
inline constexpr int VGA256_HEIGHT_PX = 200;
inline constexpr int GLYPH_WIDTH_PX = 8;
inline constexpr int GLYPH_HEIGHT_PX = 14;
inline constexpr uint8_t MODE_KEEP_MEMORY = 0x80;

struct TextCell {
    uint8_t ch = 0x20;
    uint8_t attr = 0x07;
};

class VideoAdapter {
public:
    explicit VideoAdapter(AdapterKind kind = AdapterKind::VGA);

    AdapterKind kind() const { return kind_; }

    // Mode 3, 0x10 or 0x13; bit 7 keeps video memory. Every mode set shows page 0
    // and reloads the default palette registers and colour table. Returns false,
    // and changes nothing, for a mode the adapter lacks (0x13 on an EGA).
    bool set_mode(uint8_t mode);
    uint8_t mode() const { return mode_; }

    void set_display_page(int page);
    int display_page() const { return display_page_; }

    // Cursor shape in scan lines of an 8-line cell as the BIOS takes it; bit 5 of
    // the start line hides the cursor.
    void set_cursor_shape(uint8_t start_line, uint8_t end_line);
    bool cursor_visible() const;
    uint8_t cursor_start_line() const { return cursor_start_; }
    uint8_t cursor_end_line() const { return cursor_end_; }
    void set_cursor(int page, int row, int column);
    int cursor_row(int page) const;
    int cursor_column(int page) const;

    // Writes one character cell and leaves the cursor alone. In the graphics
    // modes the glyph is drawn in the attribute's low four bits on colour 0, or
    // combined with the picture by exclusive-or when bit 7 is set; the cell is
    // also kept in the page's text shadow.
    void write_char(int page, int row, int column, uint8_t ch, uint8_t attr);

    // Moves the text of a window up (lines > 0) or down (lines < 0); lines == 0
    // blanks it. Freed rows get blanks of blank_attr (in graphics, colour
    // blank_attr on the window's pixel rows).
    void scroll(int page, int top, int left, int bottom, int right, int lines, uint8_t blank_attr);

    void set_palette_register(int index, uint8_t value);
    uint8_t palette_register(int index) const { return palette_[index & 15]; }
    void set_border(uint8_t value);
    uint8_t border() const { return border_; }
    // The VGA colour table; an EGA has none and ignores writes.
    void set_colour(int index, Rgb6 rgb);
    Rgb6 colour(int index) const { return colour_table_[index & 255]; }

    // Sequencer and graphics controller of mode 0x10.
    void set_map_mask(uint8_t planes) { map_mask_ = planes & 15; }
    void set_read_map(int plane) { read_map_ = plane & 3; }
    void set_write_mode(int write_mode) { write_mode_ = write_mode; }
    void set_bit_mask(uint8_t mask) { bit_mask_ = mask; }
    uint8_t map_mask() const { return map_mask_; }
    uint8_t bit_mask() const { return bit_mask_; }
    int write_mode() const { return write_mode_; }

    // A byte of a graphics page: the 8 pixels at offset * 8 ... offset * 8 + 7 of
    // the page, bit 7 the leftmost. Reading returns the bits of the read-map plane.
    uint8_t read_byte(int page, int offset) const;
    // Write mode 0: each pixel under the bit mask takes the byte's bit in every
    // enabled plane. Write mode 2: each pixel under the bit mask takes the low
    // four bits of value in the enabled planes. Pixels outside the mask keep theirs.
    void write_byte(int page, int offset, uint8_t value);

    void put_pixel_256(int x, int y, uint8_t colour);

    // Raw state for the renderer, the dump and tests.
    uint8_t pixel(int page, int x, int y) const { return planar_[page & 1][y * EGA_WIDTH_PX + x]; }
    uint8_t pixel_256(int x, int y) const { return chunky_256_[y * VGA256_WIDTH_PX + x]; }
    // The text page in mode 3, the text shadow of a graphics page otherwise.
    const TextCell& cell(int page, int row, int column) const;
    // Forgets the text of rows top_row ... bottom_row of a graphics page's shadow, for
    // callers that clear the picture under it with byte writes instead of a scroll.
    void clear_text_shadow(int page, int top_row, int bottom_row);

    // Grows on every change that can alter what the screen shows.
    uint64_t generation() const { return generation_; }

private:
    void load_defaults();
    void clear_memory();
    TextCell& cell_ref(int page, int row, int column);
    void draw_glyph(int page, int row, int column, uint8_t ch, uint8_t attr);
    void scroll_pixels(int page, int top, int left, int bottom, int right, int lines, uint8_t colour);

    AdapterKind kind_;
    uint8_t mode_ = 3;
    int display_page_ = 0;
    uint8_t cursor_start_ = 6;
    uint8_t cursor_end_ = 7;
    std::array<int, TEXT_PAGES> cursor_row_{};
    std::array<int, TEXT_PAGES> cursor_column_{};
    std::array<uint8_t, 16> palette_{};
    uint8_t border_ = 0;
    std::array<Rgb6, 256> colour_table_{};
    uint8_t map_mask_ = 15;
    int read_map_ = 0;
    int write_mode_ = 0;
    uint8_t bit_mask_ = 0xFF;
    std::vector<TextCell> text_;                          // TEXT_PAGES * 25 * 80
    std::vector<TextCell> shadow_;                        // (EGA_PAGES + 1) * 25 * 80, the last for mode 0x13
    std::array<std::vector<uint8_t>, EGA_PAGES> planar_;  // 640 * 350 colour indices
    std::vector<uint8_t> chunky_256_;                     // 320 * 200
    uint64_t generation_ = 0;
};

}  // namespace pc
