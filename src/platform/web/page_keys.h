// Page keys as BIOS keys: a browser key press (the key's position, its meaning
// in the user's layout and the modifiers held) as the PC's key, or as one of the
// lock toggles the page stands in for.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/keyboard.h"

namespace pc {

struct PageKeyPress {
    std::string_view code;  // the position: "KeyA", "Digit1", "Numpad8", "Enter", ...
    std::string_view key;   // the meaning: "a", "A", "é", "Enter", "ArrowUp", "F1", ...
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

enum class PageKeyMeaning { NOTHING, KEY, CAPS_LOCK, SCROLL_LOCK };

struct PageKey {
    PageKeyMeaning meaning = PageKeyMeaning::NOTHING;
    Key key{};
};

// The scan code of the key at this position on a US keyboard; 0 for positions
// the PC's keyboard lacks.
uint8_t us_scan_code_at(std::string_view code);

// What a key press means to the PC. Caps Lock and Scroll Lock toggle the locks,
// and so do Ctrl+F11 and Ctrl+F12 for keyboards without them; text keys type
// their character (code page 437) with the scan code of their position; the
// named keys, F1 ... F10 (also with Shift, Ctrl or Alt) and Ctrl letters are the
// BIOS's keys. Keys the PC has no key for mean nothing.
PageKey page_key_meaning(const PageKeyPress& press);

}  // namespace pc
