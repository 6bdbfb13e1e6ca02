// NAME.GEO beside NAME.DAT: what an image file cannot hold about the raster
// it came from, as text, one item a line. Where it lies (geotransform and
// spatial reference), which byte is no-data, what its bytes stand for (source
// value = offset + scale x byte), the 256-colour palette file of its colour
// table and the names of its classes. The command-line tools write it on
// import and read it on export; the workbench writes the one of an image it
// saves from an image that had one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// Where an image lies: the geotransform and spatial reference of the raster
// it came from.
struct Georeferencing {
    bool has_geotransform = false;
    // GDAL's order: x of the top-left corner, pixel width, row rotation,
    // y of the top-left corner, column rotation, pixel height (negative for north up).
    std::array<double, 6> geotransform{0, 1, 0, 0, 0, 1};
    std::string spatial_reference;  // WKT on one line, empty when unknown
    bool empty() const { return !has_geotransform && spatial_reference.empty(); }
    bool operator==(const Georeferencing&) const = default;
};

// The place of pixels taken from a raster: the first from its pixel
// first_pixel, line first_line (from 0), then every pixel_sample-th pixel and
// line_sample-th line. Each taken pixel stands for a block of pixel_sample x
// line_sample pixels centred on the one it was taken from.
Georeferencing place_of_taken_pixels(const Georeferencing& whole, double first_pixel, double first_line,
                                     double pixel_sample, double line_sample);

// The name of one class of a class map: the pixel value and what it stands for.
struct ClassName {
    int value = 0;     // 0-255
    std::string name;  // one line of text, not empty
    bool operator==(const ClassName&) const = default;
};

struct GeoSidecar {
    Georeferencing place;
    std::optional<int> no_data;  // the byte that marks no-data
    bool has_units = false;      // scale and offset are given
    double scale = 1;
    double offset = 0;
    std::string colour_table;  // name of a 1,024-byte palette file beside the image, empty when none
    // The colour table as the source had it (red, green, blue, alpha in 0-255),
    // which the palette file's 0-63 cannot hold exactly.
    std::vector<std::array<uint8_t, 4>> exact_colours;
    std::vector<ClassName> class_names;  // in increasing value, each value once
    // Name of a mask image beside the image: an image file of the same size,
    // 255 where a pixel is valid and 0 where it is no-data; empty when none.
    std::string mask;
    bool empty() const {
        return place.empty() && !no_data && !has_units && colour_table.empty() && class_names.empty() && mask.empty();
    }
};

// A sidecar longer than this is not one any tool writes (the WKT, 256 colours
// and 256 class names fit many times over); readers may refuse it unread.
inline constexpr size_t GEO_SIDECAR_MAX_BYTES = 1 << 20;

// The sidecar's text: a comment naming the image and the program that wrote
// it, then one line per item ("geotransform" with six numbers that read back
// exactly, "srs" with the WKT, "nodata", "scale", "offset", "colours", "mask",
// "colourtable" with its entries as RRGGBBAA in hex, and one "class VALUE NAME"
// line per class).
std::string format_geo_sidecar(const GeoSidecar& sidecar, std::string_view image_name, std::string_view program);
// False with the reason (naming the line) for a text format_geo_sidecar does not write.
bool parse_geo_sidecar(std::string_view text, GeoSidecar& sidecar, std::string& reason);

}  // namespace formats
