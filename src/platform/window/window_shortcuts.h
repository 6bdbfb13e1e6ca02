// The window's own keys. They stay clear of every key the system reads: no Ctrl
// or Alt letters and none of F1 ... F10, so F11 and F12 carry them all.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>

namespace pc {

enum class WindowAction { FULLSCREEN, PIXEL_SHAPE, SCREENSHOT, RECORD, CAPS_LOCK, SCROLL_LOCK };

enum class ShortcutModifier { NONE, CTRL, SHIFT };

struct WindowShortcut {
    SDL_Keycode key = SDLK_UNKNOWN;
    ShortcutModifier modifier = ShortcutModifier::NONE;
    WindowAction action = WindowAction::FULLSCREEN;
    const char* keys = "";
    const char* meaning = "";
};

inline constexpr std::array<WindowShortcut, 6> WINDOW_SHORTCUTS{{
    {SDLK_F11, ShortcutModifier::NONE, WindowAction::FULLSCREEN, "F11", "full screen on or off"},
    {SDLK_F11, ShortcutModifier::SHIFT, WindowAction::PIXEL_SHAPE, "Shift+F11",
     "4:3 picture of the original monitor or square pixels"},
    {SDLK_F12, ShortcutModifier::NONE, WindowAction::SCREENSHOT, "F12",
     "screenshot: the raw screen as sparn-NNNN.png in the current directory, taken when the program next waits for a "
     "key"},
    {SDLK_F12, ShortcutModifier::SHIFT, WindowAction::RECORD, "Shift+F12",
     "record the keys as a key script, sparn-NNNN.keys in the current directory, from the program's start; again "
     "stops it"},
    {SDLK_F11, ShortcutModifier::CTRL, WindowAction::CAPS_LOCK, "Ctrl+F11", "Caps Lock, for keyboards without one"},
    {SDLK_F12, ShortcutModifier::CTRL, WindowAction::SCROLL_LOCK, "Ctrl+F12", "Scroll Lock, for keyboards without one"},
}};

// The shortcut a key press means, if any. Other modifiers than the one named
// (Alt, a second one) make it no shortcut.
std::optional<WindowAction> window_shortcut_for(const SDL_Keysym& keysym);

}  // namespace pc
