// UTF-8, the encoding of key scripts, dumps and host text input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// Reads the character at text[pos] and moves pos past it; false, with pos
// unchanged, for a malformed or cut-off sequence. Overlong forms, surrogates
// and code points past U+10FFFF are malformed.
bool decode_utf8(std::string_view text, size_t& pos, char32_t& code_point);

void append_utf8(char32_t code_point, std::string& out);

// UTF-8 checked a byte at a time, as it arrives: the first byte that cannot
// stand where it stands is refused at once.
class Utf8Checker {
public:
    // False when byte cannot follow what came before; the checker then starts afresh.
    bool take(uint8_t byte);
    // Between whole characters: no sequence is cut off here.
    bool at_boundary() const { return remaining_ == 0; }

private:
    int remaining_ = 0;
    // The range the next continuation byte must lie in.
    uint8_t low_ = 0x80;
    uint8_t high_ = 0xBF;
};

}  // namespace pc
