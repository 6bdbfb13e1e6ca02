/*
 * Writes and reads the small text file that holds an image's georeferencing, and works out the
 * georeferencing of a part of a raster. format_sidecar and parse_sidecar are counterparts: one
 * keyword per line, its value after a blank, and comment lines that the parser skips. The
 * functions share no state and leave opening files to their callers.
 */
#include "hosttools/georeferencing.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace hosttools {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool parse_numbers(std::string_view text, std::array<double, 6>& numbers) {
    const std::string copy(text);
    const char* at = copy.c_str();
    for (double& number : numbers) {
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it, so an old ERANGE would refuse
        // a good number.
        errno = 0;
        number = std::strtod(at, &end);
        if (end == at || errno == ERANGE || !std::isfinite(number)) return false;
        at = end;
    }
    // Anything but blanks after the sixth number, such as a seventh, is refused.
    return trimmed(at).empty();
}

}  // namespace

std::string sidecar_path(const std::string& image_path) {
    std::filesystem::path path(image_path);
    const std::string extension = path.extension().string();
    // extension[0] is the dot, so the letter is at 1. A name without an extension gets .GEO.
    const bool lower = extension.size() > 1 && std::islower(static_cast<unsigned char>(extension[1]));
    path.replace_extension(lower ? ".geo" : ".GEO");
    return path.string();
}

std::string format_sidecar(const Georeferencing& georeferencing, const std::string& image_name) {
    std::string text = "# The georeferencing of " + image_name + ", kept by sparn-convert.\n";
    if (georeferencing.has_geotransform) {
        text += "geotransform";
        for (double number : georeferencing.geotransform) {
            char digits[32];
            // Seventeen significant digits bring a double back exactly; with blank, sign and
            // exponent they stay below the 32 bytes.
            std::snprintf(digits, sizeof digits, " %.17g", number);
            text += digits;
        }
        text += "\n";
    }
    if (!georeferencing.spatial_reference.empty()) text += "srs " + georeferencing.spatial_reference + "\n";
    return text;
}

bool parse_sidecar(std::string_view text, Georeferencing& georeferencing, std::string& reason) {
    // Starts from the defaults, so values from an earlier call do not linger; after a failure the
    // lines already read remain set.
    georeferencing = Georeferencing{};
    int line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        const size_t blank = line.find_first_of(" \t");
        const std::string_view key = line.substr(0, blank);
        // Only the ends are trimmed, so blanks inside the WKT survive. An srs line without a value
        // falls through to the error below.
        const std::string_view value = blank == std::string_view::npos ? "" : trimmed(line.substr(blank));
        if (key == "geotransform") {
            if (!parse_numbers(value, georeferencing.geotransform)) {
                reason = "line " + std::to_string(line_number) + ": geotransform needs six numbers";
                return false;
            }
            georeferencing.has_geotransform = true;
        } else if (key == "srs" && !value.empty()) {
            georeferencing.spatial_reference = std::string(value);
        } else {
            reason = "line " + std::to_string(line_number) + ": neither \"geotransform\" nor \"srs\"";
            return false;
        }
    }
    return true;
}

Georeferencing for_window(const Georeferencing& whole, long long x, long long y, long long sample) {
    Georeferencing part = whole;
    const auto& g = whole.geotransform;
    const auto dx = static_cast<double>(x);
    const auto dy = static_cast<double>(y);
    const auto s = static_cast<double>(sample);
    // The corner moves by x pixels and y lines, and the steps grow by sample. With an origin of
    // (500000, 4000000), steps of 30 and -30 and no rotation, x 10, y 20 and sample 2 give the
    // corner (500300, 3999400) and steps of 60 and -60.
    part.geotransform = {g[0] + dx * g[1] + dy * g[2], g[1] * s, g[2] * s,
                         g[3] + dx * g[4] + dy * g[5], g[4] * s, g[5] * s};
    return part;
}

}  // namespace hosttools
