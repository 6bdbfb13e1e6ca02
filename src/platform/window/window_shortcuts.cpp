/*
 * Matches a key press against the shortcut table, first reducing its modifiers to exactly one of
 * none, Ctrl or Shift.
 */
#include "platform/window/window_shortcuts.h"

namespace pc {

std::optional<WindowAction> window_shortcut_for(const SDL_Keysym& keysym) {
    bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
    bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    bool alt = (keysym.mod & (KMOD_ALT | KMOD_GUI)) != 0;
    // Past this line at most one of Ctrl and Shift is held; Caps Lock and Num Lock are not looked
    // at.
    if (alt || (ctrl && shift)) return std::nullopt;
    ShortcutModifier held = ctrl ? ShortcutModifier::CTRL : shift ? ShortcutModifier::SHIFT : ShortcutModifier::NONE;
    for (const WindowShortcut& shortcut : WINDOW_SHORTCUTS) {
        if (shortcut.key == keysym.sym && shortcut.modifier == held) return shortcut.action;
    }
    return std::nullopt;
}

}  // namespace pc
