// Host keys as BIOS keys: the scan code of the key's position on a US keyboard,
// the character the host layout typed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace pc {

// The scan code of the key at this position on a US keyboard; 0 for keys the
// PC's keyboard lacks.
uint8_t us_scan_code(SDL_Scancode scancode);

// The BIOS key of a key press that types no text: Enter, Esc, Tab, Backspace,
// the arrows and the other keys of the editing block, F1 ... F10 (also with
// Shift, Ctrl or Alt), Ctrl letters, and the keypad without Num Lock. Nothing
// for keys that type text (their characters come as text input) or mean nothing.
std::optional<Key> bios_key_for_keydown(const SDL_Keysym& keysym);

// The keys of a text-input event. position_scan is the scan code of the key
// press that typed it (0 when unknown); it goes with the first character, the
// others take the scan code a US keyboard types them with. Characters outside
// code page 437 are dropped.
void bios_keys_for_text(std::string_view utf8, uint8_t position_scan, std::vector<Key>& keys);

}  // namespace pc
