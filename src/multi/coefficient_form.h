// The form of image arithmetic: three coefficients a, b, c of a*A + b*B + c.
#pragma once

#include <string_view>

#include "engines/line_combinations.h"

namespace multi {

inline constexpr int FORM_ACCEPTED = 0;
inline constexpr int FORM_CANCELLED = 2;

// Starts from a = 1, b = 2, c = 3; on Enter stores the typed values. Returns
// FORM_ACCEPTED, or FORM_CANCELLED after Esc.
[[nodiscard]] int coefficient_form(Coefficients& coefficients);

// A field as a decimal number: leading blanks, a minus sign, digits, a point
// and digits, up to the first other character; no number reads as 0.
double field_value(std::string_view field);

}  // namespace multi
