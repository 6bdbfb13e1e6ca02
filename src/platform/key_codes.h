// BIOS keys of a US-layout keyboard: scan code and character of every typed
// character and of the named keys the key scripts use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace pc {

// The key that types ch (letters, digits, punctuation, blank, tab, Enter for '\n').
std::optional<Key> key_for_character(char ch);
// "Enter", "Esc", "Tab", "Backspace", "Space", "Up", "Down", "Left", "Right", "Home", "End",
// "PgUp", "PgDn", "Ins", "Del", "F1" ... "F10", "Shift-F1" ... "Shift-F10", "Ctrl-F1" ...
// "Ctrl-F10", "Alt-F1" ... "Alt-F10", "Shift-Tab", "Ctrl-A" ... "Ctrl-Z".
std::optional<Key> named_key(std::string_view name);
// The name of exactly this key (scan code and character), or "" when it has none.
std::string key_name(Key key);

}  // namespace pc
