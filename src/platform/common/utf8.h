// UTF-8, the encoding of key scripts, dumps and host text input.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// Reads the character at text[pos] and moves pos past it; false, with pos
// unchanged, for a malformed or cut-off sequence.
bool decode_utf8(std::string_view text, size_t& pos, char32_t& code_point);

void append_utf8(char32_t code_point, std::string& out);

}  // namespace pc
