/*
 * Converts a whole text to a number with the C library, and writes the result only on success.
 */
#include "hosttools/commandline/number_arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace hosttools {

bool parse_whole_number(std::string_view text, long long min, long long max, long long& value) {
    // strtoll needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // Cleared first because strtoll sets errno on overflow but never resets it.
    errno = 0;
    const long long read = std::strtoll(copy.c_str(), &end, 10);
    // In "12a" the end stops at the a, so the text is refused; an empty text would pass that test
    // and needs its own.
    if (copy.empty() || *end != '\0' || errno == ERANGE || read < min || read > max) return false;
    value = read;
    return true;
}

bool parse_float(std::string_view text, float& value) {
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float read = std::strtof(copy.c_str(), &end);
    // strtof accepts "inf" and "nan"; isfinite turns them away.
    if (copy.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(read)) return false;
    value = read;
    return true;
}

bool parse_double(std::string_view text, double& value) {
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(copy.c_str(), &end);
    if (copy.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(read)) return false;
    value = read;
    return true;
}

}  // namespace hosttools
