// Numbers typed on the command lines of sparn-filter and sparn-calc: the whole
// text must be the number, within the range the value is kept in.
#pragma once

#include <string_view>

namespace hosttools {

bool parse_whole_number(std::string_view text, long long min, long long max, long long& value);
// Read in single precision directly, so that the shortest decimal of a float
// (as printed with %.9g) gives back that float exactly.
bool parse_float(std::string_view text, float& value);
bool parse_double(std::string_view text, double& value);

}  // namespace hosttools
