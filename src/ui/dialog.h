// The dialog toolkit: boxes and frames, the key readers, the text field, the
// yes/no question, number fields and the submenu mechanics.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "ui/screen.h"

namespace ui {

struct BoxRecord {
    int16_t page = 0;
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    int16_t attribute = 0;
};

// Top-left, top line, top-right, side, bottom-left, bottom line, bottom-right.
using FrameSet = std::array<uint8_t, 7>;
inline constexpr FrameSet FRAME_DOUBLE{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xCD, 0xBC};
inline constexpr FrameSet FRAME_SINGLE{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xC4, 0xD9};
inline constexpr FrameSet FRAME_SOLID{0xDB, 0xDF, 0xDB, 0xDB, 0xDB, 0xDC, 0xDB};
inline constexpr FrameSet FRAME_POPUP{0xD5, 0xCD, 0xB8, 0xB3, 0xD4, 0xCD, 0xBE};

// Codes the readers return: characters as they are, these keys as scan codes.
inline constexpr int KEY_UP = 72;
inline constexpr int KEY_DOWN = 80;
inline constexpr int KEY_LEFT = 75;
inline constexpr int KEY_RIGHT = 77;
inline constexpr int KEY_H = 35;
inline constexpr int KEY_S = 31;
inline constexpr int KEY_ENTER = 13;
inline constexpr int KEY_ESC = 27;
inline constexpr int KEY_SPACE = 32;
inline constexpr int KEY_BACKSPACE = 8;
inline constexpr int KEY_TAB = 9;
inline constexpr int CAPS_LOCK_ADD = 64;
inline constexpr int SCROLL_LOCK_ADD = 16;

void clear_box(const BoxRecord& box);
void draw_frame(const BoxRecord& box, const FrameSet& frame);
void open_box(const BoxRecord& box, const FrameSet& frame);

// The keys read_key takes. Every filter refuses the rest with the bell; arrows
// come back as scan codes, H and S as the scan codes of their keys.
enum class KeyFilter {
    ANY_KEY = 0,         // any key: its character, 0 for keys without one
    MENU = 1,            // Enter, Esc, H and the four arrows
    MANUAL_STRETCH = 2,  // also Space and S; Caps Lock adds 64 to Left and Right
    LIMITS = 3,          // Enter, Esc, Space, H, Left and Right; Caps Lock adds 64
    HELP_VIEWER = 4,     // Esc, Up and Down
};

// The keys read_key_ext takes.
enum class ExtKeyFilter {
    ANY_KEY = 0,           // as KeyFilter::ANY_KEY
    CURSOR = 1,            // Enter, Esc, H, the arrows; Caps Lock adds 64 to each
    CONFIRM = 2,           // Enter, Esc, Space and H
    MARKERS = 3,           // Esc, Space, H, the arrows; Caps Lock adds 64, Scroll Lock 16
    MAGNIFICATION = 4,     // Enter, Esc, H, Left and Right; Caps Lock adds 64
    HISTOGRAM_CURSOR = 5,  // Esc, H, Left and Right
    ENTER_LEFT_RIGHT = 6,  // Enter, Esc, H, Left and Right
};

// Returns the first key the filter takes.
int read_key(KeyFilter filter);
int read_key_ext(ExtKeyFilter filter);

// Reads text typed between start_column and end_column - 1 of row into buffer
// (blanked first, whole span). start_column == end_column reads one key.
// A cancelled entry has Esc (27) in buffer[0].
void read_field(int start_column, int row, int end_column, AttrWord attr, std::span<char> buffer);

// value right-justified in three or six digits, leading zeros blank.
std::array<char, 3> format_3(int value);
std::array<char, 6> format_6(uint32_t value);

// A yes/no question of the usual pattern. A wrong key either writes the question
// again or, when please_answer is set, writes "Please answer the question [y/n] !"
// over it and reads at please_answer_column.
struct YesNoQuestion {
    std::string_view text;
    int row = 0;
    int column = 0;
    int length = 45;  // the field written
    int answer_column = 0;
    AttrWord attr = 0x2E;         // the question's attribute word
    AttrWord answer_attr = 0x2E;  // the echoed key's
    bool esc_means_no = true;
    bool please_answer = false;
    int please_answer_column = 52;
    // Set: any key but Y or y is no, and the question is asked once.
    bool other_keys_mean_no = false;
    // Run before every asking, the first included (clearing a banner, showing the
    // cursor); it carries whatever context it needs.
    std::function<void()> before_each_ask = nullptr;
};
struct YesNoAnswer {
    bool yes = false;  // Y or y was pressed
    int key = 0;       // the key that settled it
};
[[nodiscard]] YesNoAnswer ask_yes_no(const YesNoQuestion& question);

// Redraws what a dialog box covered on page 0: the menu items standing on rows
// top_row ... bottom_row, current_item highlighted (0: none). The caller that
// drew the menu knows what lies under the box; the dialog does not, and the
// callback brings what the caller knows with it.
using RestoreCovered = std::function<void(int top_row, int bottom_row, int current_item)>;

// A small submenu of the main menu (stretch and modify-image).
struct SubmenuEntry {
    int number = 0;
    std::string_view text;
    int row = 0;
    int column = 0;
};
struct Submenu {
    BoxRecord box;                          // page 0, attribute 0x2E
    std::span<const SubmenuEntry> entries;  // the first is current at the start
    // The entry index an arrow key moves to from current, or -1 when it is ignored.
    std::function<int(int current, int key)> next_entry = nullptr;
    int code_base = 0;    // Enter leaves code_base + entry number; H shows that help page
    int item_number = 0;  // what Esc leaves
    // Redraws the main-menu items under the box after Esc, the item highlighted.
    std::function<void()> restore_menu = nullptr;
};
// Returns the code Enter or Esc left.
[[nodiscard]] int run_submenu(const Submenu& submenu);

}  // namespace ui
