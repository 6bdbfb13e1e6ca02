/*
 * Builds the header text of an import line by line, each ending in CR LF: the source and band, how
 * values became bytes, what happened to no-data, and which window was taken. The wording follows
 * the flags of ImportScaling, with copied values and scaled ones on separate branches. Names taken
 * from files go through displayable, which keeps them short and in plain ASCII.
 */
#include "hosttools/convert/import_description.h"

#include <cstdio>
#include <filesystem>

namespace hosttools {

namespace {

// Source names longer than this are shortened, so the rest of the text still fits in 503 bytes.
constexpr size_t NAME_ROOM = 120;

// Ten significant digits without trailing zeros: 2.0 reads "2" and 0.25 reads "0.25".
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string count(long long value) {
    return std::to_string(value);
}

// The header text is shown in code page 437: other bytes of a name become "?".
std::string displayable(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) c = '?';
    }
    // The dots count towards the limit: a name of 130 bytes keeps its first 117 and ends up 120
    // long.
    if (text.size() > NAME_ROOM) text = text.substr(0, NAME_ROOM - 3) + "...";
    return text;
}

}  // namespace

std::string describe_import(const std::string& source_path, const RasterSource& source, const ImportShape& shape,
                            const ImportScaling& scaling, const std::string& colour_file) {
    const std::string name = displayable(std::filesystem::path(source_path).filename().string());
    std::string text = "From " + name + ", band " + count(source.band_number) + " of " + count(source.band_count) +
                       " (" + source.type_name + "), by sparn-convert.\r\n";
    if (scaling.copied && scaling.codes) {
        text += std::string(source.is_class_map() ? "Class codes" : "Values") + " of 0-255 as they are.\r\n";
        // The byte differs from the source's no-data when that had to be replaced, as with -9999
        // written as 255; the text then gives both numbers.
        if (scaling.no_data_byte && *scaling.no_data_byte != source.no_data) {
            text += "No-data pixels (" + number(source.no_data) + ") written as " + count(*scaling.no_data_byte) +
                    ", which no valid pixel has.\r\n";
        } else if (scaling.no_data_byte) {
            text += "No-data pixels have the value " + number(source.no_data) + ".\r\n";
        }
    } else if (scaling.copied) {
        text += "8-bit values as they are.\r\n";
        if (source.has_no_data) text += "No-data pixels have the value " + number(source.no_data) + ".\r\n";
    }
    if (scaling.copied) {
        if (!colour_file.empty()) text += "Its colour table is the palette file " + displayable(colour_file) + ".\r\n";
        if (!source.class_names.empty())
            text += "Its " + count(static_cast<long long>(source.class_names.size())) +
                    " class names are in its sidecar.\r\n";
    } else if (scaling.no_valid_values) {
        // Tested before the scale is described, as there are no values it could have come from.
        text += "No valid values: every pixel written as 0.\r\n";
    } else {
        text += "Scaled linearly from " + number(scaling.scale.low);
        // Limits given as values have no percentage to show; for every other choice the percent
        // points stand beside the limits.
        if (scaling.choice != Scaling::VALUES) text += " (" + number(scaling.low_percent) + " % point)";
        text += " to " + number(scaling.scale.high);
        if (scaling.choice != Scaling::VALUES) text += " (" + number(scaling.high_percent) + " % point)";
        // A bottom other than 0 leaves the byte 0 to the no-data pixels.
        text += scaling.scale.bottom == 0 ? " onto 0-255" : " onto 1-255";
        text += ", values outside clipped.\r\n";
        if (source.has_no_data || scaling.nan_met) {
            text += "No-data pixels (";
            if (source.has_no_data) text += number(source.no_data);
            if (source.has_no_data && scaling.nan_met) text += " and ";
            if (scaling.nan_met) text += "NaN";
            text += ") written as 0, and only they.\r\n";
        }
    }
    // Size alone is not compared: the window must also start at the raster's first pixel and line.
    const bool whole =
        shape.x == 0 && shape.y == 0 && shape.width == source.raster_pixels && shape.height == source.raster_lines;
    if (whole) {
        text += "The whole raster, " + count(shape.width) + " x " + count(shape.height) + " pixels";
    } else {
        // Offsets count from 0 in shape but from 1 in the text, so an x of 0 reads "pixel 1".
        text += "Window of " + count(shape.width) + " x " + count(shape.height) + " pixels from pixel " +
                count(shape.x + 1) + ", line " + count(shape.y + 1) + " of " + count(source.raster_pixels) + " x " +
                count(source.raster_lines);
    }
    // With a sample of 4, a window of 1000 x 800 pixels reads "every 4 x 4 block: 250 x 200".
    if (shape.sample > 1) {
        text += ", the centre pixel of every " + count(shape.sample) + " x " + count(shape.sample) +
                " block: " + count(shape.pixels) + " x " + count(shape.lines);
    }
    text += ".\r\n";
    return text;
}

}  // namespace hosttools
