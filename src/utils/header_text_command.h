// "Header Text.": the header menu, the viewer that prints the text and the
// line editor that replaces it.
#pragma once

#include "image/shared_state.h"

namespace utils {

void header_text_command(image::HeaderText& header_text);

// Writes the text at the console cursor, up to its first Ctrl-Z or all 503
// characters, between two line breaks.
void show_header_text(const image::HeaderText& text);
// Reads a new text with the console's echo. Ctrl-Z, or the 503rd character,
// replaces all 503 characters of text; Esc leaves it as it was.
void edit_header_text(image::HeaderText& text);

}  // namespace utils
