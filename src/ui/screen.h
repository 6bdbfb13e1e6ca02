// Screen primitives: video modes, pages, text output, colour registers and the
// planar pixel operations of the 640 x 350 mode. Thin and fast; callers pass
// valid positions.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/file_records.h"

namespace ui {

inline constexpr int MODE_TEXT = 3;
inline constexpr int MODE_EGA = 0x10;
inline constexpr int MODE_VGA256 = 0x13;

// Low byte the attribute, high byte the page: 0x011F is attribute 0x1F on page 1.
using AttrWord = uint16_t;

using formats::PaletteRecord;

inline constexpr PaletteRecord STANDARD_TEXT_PALETTE{pc::DEFAULT_PALETTE_REGISTERS, 0};
inline constexpr PaletteRecord SUBMENU_TEXT_PALETTE{{0, 2, 1, 3, 4, 5, 63, 7, 56, 57, 58, 62, 60, 61, 59, 62}, 0};

// Top row, left column, bottom row, right column.
struct TextRegion {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

using ColourTable = std::span<const uint8_t, 256>;

void set_video_mode(int mode);
void set_video_mode_keep(int mode);
void show_page_0();
void show_page_1();
void show_text_cursor(bool visible);
void move_text_cursor(int column, int row);

// Where put_text leaves the text cursor.
enum class TextCursor {
    STAYS = 0,       // where it was
    AFTER_TEXT = 1,  // behind the last character written
};

// Writes length characters (code page 437 bytes) from (row, column) on the page of
// the attribute word; positions past the end of text are blanks.
void put_text(TextCursor cursor, std::string_view text, int row, int column, int length, AttrWord attr);
void clear_status_rows();
void scroll_text_up(uint8_t blank_attr, const TextRegion& region);
void scroll_text_down(uint8_t blank_attr, const TextRegion& region);

void apply_palette(const PaletteRecord& palette);
void change_palette_register(int index, uint8_t value, PaletteRecord& palette);

void set_write_mode_2();
void set_pixel_mask(uint8_t mask);
void reset_write_mode();

void clear_graphics_page_0();
void fill_bytes(int page, int row_offset, int byte_column, int count, uint8_t value);
void set_pixel(int page, int x, int row_offset, uint8_t colour);
void mark_pixel(int page, int x, int row_offset, uint8_t colour, uint8_t& old_colour);
void draw_groups(int page, int row_offset, int byte_column, ColourTable table, int groups, const uint8_t* source);
void draw_pixels(int page, int x, int row_offset, ColourTable table, int count, const uint8_t* source);
void draw_lut_bar(int page, int byte_column, int row_offset, ColourTable table);
void draw_column(int index, int x, int row_offset, int length, std::span<const uint8_t> colours);
void draw_two_colour_column_page_0(int x, int row_offset, int length, const std::array<uint8_t, 2>& pair);
void draw_two_colour_column_page_1(int x, int row_offset, int length, const std::array<uint8_t, 2>& pair);

// The 320 x 200 mode with 256 colours: colours from pixel x on in pixel row y.
void put_pixels_256(int x, int y, std::span<const uint8_t> colours);
// A picture drawn in pieces is complete: the frontend may show it.
void picture_drawn();

void bell();

// The graphics library of the 256-colour view: a mode set that reports whether
// the adapter has the mode, the mode of program start again, and the whole
// colour table from packed 0x00BBGGRR values (false on an EGA).
bool try_video_mode(uint8_t mode);
bool restore_start_mode();
bool load_colour_table(std::span<const uint32_t, 256> entries);

// The DOS console: teletype output at the cursor of the displayed page, and a
// key read with echo.
void console_write(std::string_view text);
void console_write_char(uint8_t ch);
uint8_t console_read_char();

// buffer[first - 1 ... last - 1] := value (1-based, inclusive).
void fill_range(int first, int last, uint8_t value, std::span<uint8_t> buffer);

}  // namespace ui
