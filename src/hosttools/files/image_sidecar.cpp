#include "hosttools/files/image_sidecar.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

namespace hosttools {

namespace {

namespace fs = std::filesystem;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Numbers separated by blanks, as many as the span holds and no more.
bool parse_numbers(std::string_view text, std::span<double> numbers) {
    const std::string copy(text);
    const char* at = copy.c_str();
    for (double& number : numbers) {
        char* end = nullptr;
        errno = 0;
        number = std::strtod(at, &end);
        if (end == at || errno == ERANGE || !std::isfinite(number)) return false;
        at = end;
    }
    return trimmed(at).empty();
}

// Entries of eight hex digits separated by blanks, at least one and at most 256.
bool parse_colour_entries(std::string_view text, std::vector<std::array<uint8_t, 4>>& entries) {
    entries.clear();
    while (!(text = trimmed(text)).empty()) {
        const size_t end = std::min(text.find_first_of(" \t"), text.size());
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(end);
        if (word.size() != 8 || entries.size() == 256) return false;
        std::array<uint8_t, 4> entry{};
        for (size_t k = 0; k < 4; ++k) {
            unsigned value = 0;
            for (const char c : word.substr(2 * k, 2)) {
                if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
                value =
                    value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                           ? c - '0'
                                                           : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
            }
            entry[k] = static_cast<uint8_t>(value);
        }
        entries.push_back(entry);
    }
    return !entries.empty();
}

// Digits that read back as the same double.
std::string exact(double number) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", number);
    return digits;
}

// The path of the sidecar that is there: NAME.GEO, else name.geo in the other case.
std::string existing_sidecar(const std::string& image_path) {
    const std::string path = sidecar_path(image_path);
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error))) return path;
    const fs::path other = fs::path(path).replace_extension(fs::path(path).extension() == ".GEO" ? ".geo" : ".GEO");
    if (fs::exists(fs::symlink_status(other, error))) return other.string();
    return {};
}

bool plain_file_or_nothing(const std::string& path, std::string& message) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return true;  // nothing there (or a dangling link a rename replaces)
    if (S_ISREG(info.st_mode)) return true;
    message = path + ": is " +
              (S_ISDIR(info.st_mode)    ? "a directory"
               : S_ISFIFO(info.st_mode) ? "a FIFO"
                                        : "a device") +
              ", not a file sparn can replace; move it away";
    return false;
}

}  // namespace

std::string sidecar_path(const std::string& image_path) {
    fs::path path(image_path);
    const std::string extension = path.extension().string();
    const bool lower = extension.size() > 1 && std::islower(static_cast<unsigned char>(extension[1]));
    path.replace_extension(lower ? ".geo" : ".GEO");
    return path.string();
}

std::string format_sidecar(const ImageSidecar& sidecar, const std::string& image_name, const std::string& program) {
    std::string text = "# The georeferencing of " + image_name + ", kept by " + program + ".\n";
    if (sidecar.place.has_geotransform) {
        text += "geotransform";
        for (double number : sidecar.place.geotransform) text += " " + exact(number);
        text += "\n";
    }
    if (!sidecar.place.spatial_reference.empty()) text += "srs " + sidecar.place.spatial_reference + "\n";
    if (sidecar.no_data) text += "nodata " + std::to_string(*sidecar.no_data) + "\n";
    if (sidecar.has_units) text += "scale " + exact(sidecar.scale) + "\noffset " + exact(sidecar.offset) + "\n";
    if (!sidecar.colour_table.empty()) text += "colours " + sidecar.colour_table + "\n";
    if (!sidecar.exact_colours.empty()) {
        text += "colourtable";
        for (const auto& entry : sidecar.exact_colours) {
            char hex[10];
            std::snprintf(hex, sizeof hex, " %02X%02X%02X%02X", entry[0], entry[1], entry[2], entry[3]);
            text += hex;
        }
        text += "\n";
    }
    return text;
}

bool parse_sidecar(std::string_view text, ImageSidecar& sidecar, std::string& reason) {
    sidecar = ImageSidecar{};
    bool scale_given = false;
    bool offset_given = false;
    int line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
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
            sidecar.place.spatial_reference = std::string(value);
        } else if (key == "nodata") {
            if (!parse_numbers(value, std::span(&number, 1)) || number != std::floor(number) || number < 0 ||
                number > 255) {
                reason = at + "nodata needs a pixel value from 0 to 255";
                return false;
            }
            sidecar.no_data = static_cast<int>(number);
        } else if (key == "scale" || key == "offset") {
            if (!parse_numbers(value, std::span(&number, 1))) {
                reason = at + std::string(key) + " needs a number";
                return false;
            }
            (key == "scale" ? sidecar.scale : sidecar.offset) = number;
            (key == "scale" ? scale_given : offset_given) = true;
        } else if (key == "colours" && !value.empty() && value.find('/') == std::string_view::npos) {
            sidecar.colour_table = std::string(value);
        } else if (key == "colourtable") {
            if (!parse_colour_entries(value, sidecar.exact_colours)) {
                reason = at + "colourtable needs up to 256 entries of eight hex digits (RRGGBBAA)";
                return false;
            }
        } else {
            reason = at +
                     "none of geotransform, srs, nodata, scale, offset, colours (a file name beside the image), "
                     "colourtable";
            return false;
        }
    }
    sidecar.has_units = scale_given || offset_given;
    return true;
}

HostResult read_sidecar_of(const std::string& image_path, ImageSidecar& sidecar, bool& found) {
    using formats::FileOutcome;
    found = false;
    sidecar = ImageSidecar{};
    const std::string path = existing_sidecar(image_path);
    if (path.empty()) return host_done();
    std::string message;
    if (!plain_file_or_nothing(path, message)) return host_failure(FileOutcome::INPUT_OPEN_FAILED, message);
    std::ifstream in(path, std::ios::binary);
    if (!in) return host_failure(FileOutcome::INPUT_OPEN_FAILED, path + ": cannot read it (" + system_reason() + ")");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return host_failure(FileOutcome::READ_FAILED, path + ": cannot read it (" + system_reason() + ")");
    std::string reason;
    if (!parse_sidecar(text, sidecar, reason)) return host_failure(FileOutcome::FORMAT_REFUSED, path + ": " + reason);
    found = true;
    return host_done();
}

bool companion_place_usable(const std::string& path, std::string& message) {
    return plain_file_or_nothing(path, message);
}

HostResult PendingSidecar::prepare(const std::string& image_path, const ImageSidecar& sidecar,
                                   const std::string& program) {
    using formats::FileOutcome;
    path_ = sidecar_path(image_path);
    empty_ = sidecar.empty();
    std::string reason;
    if (!plain_file_or_nothing(path_, reason)) return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, reason);
    if (empty_) return host_done();
    if (!replacement_.begin(path_, reason)) return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, path_ + ": " + reason);
    std::ofstream out(replacement_.temporary(), std::ios::binary | std::ios::trunc);
    out << format_sidecar(sidecar, fs::path(image_path).filename().string(), program);
    out.close();
    if (!out) {
        const FileOutcome outcome = write_outcome();
        return host_failure(outcome, path_ + ": cannot write it (" + system_reason() + ")");
    }
    return host_done();
}

HostResult PendingSidecar::commit() {
    if (empty_) {
        std::error_code error;
        fs::remove(path_, error);
        return host_done();
    }
    std::string reason;
    if (!replacement_.commit(reason)) return host_failure(formats::FileOutcome::WRITE_FAILED, path_ + ": " + reason);
    return host_done();
}

}  // namespace hosttools
