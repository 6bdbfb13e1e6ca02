/*
 * Writes and reads the text sidecar that keeps an image's georeferencing, no-data value, units,
 * colours, mask and class names, and works out the georeferencing of a cut-out or subsampled
 * image. The text holds one key and its value per line; the writer leaves out what the record
 * lacks, and the parser takes the keys in any order. Parsing builds on the small helpers above it,
 * each of which reports bad input by returning false, and stops at the first bad line with a
 * reason that gives the line's number.
 */
#include "formats/geo_sidecar.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace formats {

namespace {

// The result is a view into the caller's characters, not a copy. A carriage return counts as
// space, so lines ending in CR LF are read too. The casts matter because std::isspace is undefined
// for negative char values.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Numbers separated by blanks, as many as the span holds and no more.
bool parse_numbers(std::string_view text, std::span<double> numbers) {
    // std::strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    const char* at = copy.c_str();
    for (double& number : numbers) {
        char* end = nullptr;
        // std::strtod sets errno on a range error but never clears it, so an old ERANGE would
        // refuse a good number.
        errno = 0;
        number = std::strtod(at, &end);
        // No digits found, a value out of range, or "inf" and "nan", which std::strtod itself
        // accepts.
        if (end == at || errno == ERANGE || !std::isfinite(number)) return false;
        at = end;
    }
    // With room for two numbers, "1 2 3" leaves " 3" and is refused. The numbers read so far are
    // already stored by then.
    return trimmed(at).empty();
}

bool parse_byte(std::string_view text, int& value) {
    double number = 0;
    // Any spelling of a whole number passes: "7.0" gives 7 and "1e2" gives 100, while 7.5, -1 and
    // 256 are refused.
    if (!parse_numbers(text, std::span(&number, 1)) || number != std::floor(number) || number < 0 || number > 255)
        return false;
    value = static_cast<int>(number);
    return true;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Entries of eight hex digits separated by blanks, at least one and at most 256.
bool parse_colour_entries(std::string_view text, std::vector<std::array<uint8_t, 4>>& entries) {
    entries.clear();
    while (!(text = trimmed(text)).empty()) {
        // The last word has no blank after it; the minimum turns npos into the length, which
        // remove_prefix needs to stay inside the text.
        const size_t end = std::min(text.find_first_of(" \t"), text.size());
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(end);
        // The length check keeps the digit pairs below inside the word, and a 257th entry is
        // refused before it is stored.
        if (word.size() != 8 || entries.size() == 256) return false;
        std::array<uint8_t, 4> entry{};
        for (size_t k = 0; k < 4; ++k) {
            const int high = hex_digit(word[2 * k]);
            const int low = hex_digit(word[2 * k + 1]);
            if (high < 0 || low < 0) return false;
            // "FF800040" becomes 255, 128, 0, 64.
            entry[k] = static_cast<uint8_t>(high * 16 + low);
        }
        entries.push_back(entry);
    }
    return !entries.empty();
}

// "VALUE NAME": a byte, a blank and the rest of the line.
bool parse_class_name(std::string_view text, ClassName& entry) {
    const size_t blank = text.find_first_of(" \t");
    if (blank == std::string_view::npos || !parse_byte(text.substr(0, blank), entry.value)) return false;
    // Only the ends are trimmed: "12 Deep water" gives 12 and "Deep water".
    entry.name = std::string(trimmed(text.substr(blank)));
    return !entry.name.empty();
}

// Digits that read back as the same double.
std::string exact(double number) {
    // Seventeen significant digits identify any double; with sign, point and exponent that is at
    // most 24 characters, so 32 are enough.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", number);
    return digits;
}

// A name stays on its line: control characters become blanks.
std::string one_line(std::string_view name) {
    std::string line(trimmed(name));
    for (char& c : line) {
        // A line feed left in a name would end the line, and the rest would be parsed as a key.
        // Without the cast, bytes above 0x7F would be negative where char is signed, and accented
        // letters in UTF-8 would turn into blanks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return line;
}

}  // namespace

// The samples are the steps, in pixels and lines of the whole image, between the pixels taken; the
// first pixel and line count from 0. Everything but the geotransform is copied unchanged.
Georeferencing place_of_taken_pixels(const Georeferencing& whole, double first_pixel, double first_line,
                                     double pixel_sample, double line_sample) {
    Georeferencing part = whole;
    if (!whole.has_geotransform) return part;
    // The corner of the block centred on the first pixel taken.
    const double x = first_pixel + 0.5 - pixel_sample / 2;
    const double y = first_line + 0.5 - line_sample / 2;
    const auto& g = whole.geotransform;
    // The origin goes through the whole transform, rotation terms included, then the column terms
    // grow by one sample and the line terms by the other. For g[0] = 500000, g[1] = 30, g[2] = 0,
    // x = 8.5 and a pixel sample of 4, the new origin is 500255 and the pixel width 120.
    part.geotransform = {g[0] + x * g[1] + y * g[2], g[1] * pixel_sample, g[2] * line_sample,
                         g[3] + x * g[4] + y * g[5], g[4] * pixel_sample, g[5] * line_sample};
    return part;
}

std::string format_geo_sidecar(const GeoSidecar& sidecar, std::string_view image_name, std::string_view program) {
    std::string text =
        "# The georeferencing of " + std::string(image_name) + ", kept by " + std::string(program) + ".\n";
    if (sidecar.place.has_geotransform) {
        text += "geotransform";
        for (double number : sidecar.place.geotransform) text += " " + exact(number);
        text += "\n";
    }
    if (!sidecar.place.spatial_reference.empty()) text += "srs " + sidecar.place.spatial_reference + "\n";
    if (sidecar.no_data) text += "nodata " + std::to_string(*sidecar.no_data) + "\n";
    if (sidecar.has_units) text += "scale " + exact(sidecar.scale) + "\noffset " + exact(sidecar.offset) + "\n";
    if (!sidecar.colour_table.empty()) text += "colours " + sidecar.colour_table + "\n";
    if (!sidecar.mask.empty()) text += "mask " + sidecar.mask + "\n";
    if (!sidecar.exact_colours.empty()) {
        text += "colourtable";
        for (const auto& entry : sidecar.exact_colours) {
            // A blank, eight digits and the terminating zero fill the ten characters exactly.
            char hex[10];
            std::snprintf(hex, sizeof hex, " %02X%02X%02X%02X", entry[0], entry[1], entry[2], entry[3]);
            text += hex;
        }
        text += "\n";
    }
    for (const ClassName& entry : sidecar.class_names) {
        const std::string name = one_line(entry.name);
        // An empty name is left out because the parser refuses a class line without one.
        if (!name.empty()) text += "class " + std::to_string(entry.value) + " " + name + "\n";
    }
    return text;
}

bool parse_geo_sidecar(std::string_view text, GeoSidecar& sidecar, std::string& reason) {
    // Nothing of an earlier sidecar survives. After a failure the record holds what the lines
    // before the bad one gave; reason is set only then.
    sidecar = GeoSidecar{};
    bool scale_given = false;
    bool offset_given = false;
    int line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // Moved on before the line is looked at, so that the continue below cannot loop on the
        // same line. A last line without a line feed uses up the text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        const size_t blank = line.find_first_of(" \t");
        const std::string_view key = line.substr(0, blank);
        const std::string_view value = blank == std::string_view::npos ? "" : trimmed(line.substr(blank));
        const std::string at = "line " + std::to_string(line_number) + ": ";
        double number = 0;
        if (key == "geotransform") {
            if (!parse_numbers(value, sidecar.place.geotransform)) {
                reason = at + "geotransform needs six numbers";
                return false;
            }
            sidecar.place.has_geotransform = true;
        } else if (key == "srs" && !value.empty()) {
            // An srs line without a value does not get here; it falls through to the last branch
            // and is refused there.
            sidecar.place.spatial_reference = std::string(value);
        } else if (key == "nodata") {
            int byte = 0;
            if (!parse_byte(value, byte)) {
                reason = at + "nodata needs a pixel value from 0 to 255";
                return false;
            }
            sidecar.no_data = byte;
        } else if (key == "scale" || key == "offset") {
            if (!parse_numbers(value, std::span(&number, 1))) {
                reason = at + std::string(key) + " needs a number";
                return false;
            }
            (key == "scale" ? sidecar.scale : sidecar.offset) = number;
            (key == "scale" ? scale_given : offset_given) = true;
        } else if (key == "colours" || key == "mask") {
            // A name beside the image, never a folder or a path out of it ("..", "/etc/passwd").
            if (value.empty() || value == "." || value == ".." || value.find('/') != std::string_view::npos) {
                reason = at + std::string(key) + " needs the name of a file beside the image";
                return false;
            }
            (key == "colours" ? sidecar.colour_table : sidecar.mask) = std::string(value);
        } else if (key == "colourtable") {
            if (!parse_colour_entries(value, sidecar.exact_colours)) {
                reason = at + "colourtable needs up to 256 entries of eight hex digits (RRGGBBAA)";
                return false;
            }
        } else if (key == "class") {
            ClassName entry;
            if (!parse_class_name(value, entry)) {
                reason = at + "class needs a pixel value from 0 to 255 and a name";
                return false;
            }
            // For the other keys a later line replaces an earlier one, but a pixel value may have
            // only one name.
            const bool named = std::any_of(sidecar.class_names.begin(), sidecar.class_names.end(),
                                           [&](const ClassName& other) { return other.value == entry.value; });
            if (named) {
                reason = at + "class " + std::to_string(entry.value) + " is named twice";
                return false;
            }
            sidecar.class_names.push_back(std::move(entry));
        } else {
            reason = at +
                     "none of geotransform, srs, nodata, scale, offset, colours (a file name beside the image), "
                     "colourtable, class";
            return false;
        }
    }
    // The values are all different by now, so the order depends on them alone and not on the order
    // in the file.
    std::sort(sidecar.class_names.begin(), sidecar.class_names.end(),
              [](const ClassName& a, const ClassName& b) { return a.value < b.value; });
    // One of the two is enough; the other keeps the value a new GeoSidecar has.
    sidecar.has_units = scale_given || offset_given;
    return true;
}

}  // namespace formats
