// The title screen shown once at start-up.
#pragma once

namespace shell {

// Draws the title screen on page 0 in text mode and waits for a key; H or h
// shows the program's help page first.
void show_title_screen();

}  // namespace shell
