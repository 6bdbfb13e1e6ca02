// Unsigned numbers right-justified in fixed fields with leading blanks.
#include <cassert>
#include <cstdint>

#include "ui/dialog.h"

namespace ui {

namespace {

// Writes value into digits from the right; leading zeros become blanks, the last digit always shows.
template <size_t N>
std::array<char, N> format_field(uint32_t value) {
    std::array<char, N> out{};
    for (size_t i = N; i-- > 0;) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    for (size_t i = 0; i + 1 < N && out[i] == '0'; ++i) out[i] = ' ';
    return out;
}

}  // namespace

std::array<char, 3> format_3(int value) {
    assert(value >= 0 && value <= 999 && "three digits hold the value");
    return format_field<3>(static_cast<uint32_t>(value));
}

std::array<char, 6> format_6(uint32_t value) {
    assert(value <= 999'999 && "six digits hold the value");
    return format_field<6>(value);
}

}  // namespace ui
