// What an image file cannot hold about its raster, kept in a small text file
// beside NAME.DAT, NAME.GEO: where it lies (geotransform and spatial
// reference), which byte is no-data, what its bytes stand for (source value =
// offset + scale x byte) and the 256-colour palette file of its colour table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosttools/files/file_replacement.h"
#include "hosttools/files/georeferencing.h"
#include "hosttools/files/host_result.h"

namespace hosttools {

struct ImageSidecar {
    Georeferencing place;
    std::optional<int> no_data;  // the byte that marks no-data
    bool has_units = false;      // scale and offset are given
    double scale = 1;
    double offset = 0;
    std::string colour_table;  // name of a 1,024-byte palette file beside the image, empty when none
    // The colour table as the source had it (red, green, blue, alpha in 0-255),
    // which the palette file's 0-63 cannot hold exactly.
    std::vector<std::array<uint8_t, 4>> exact_colours;
    bool empty() const { return place.empty() && !no_data && !has_units && colour_table.empty(); }
};

// NAME.GEO for NAME.DAT, name.geo for name.dat: the extension replaced in the case of the first letter.
std::string sidecar_path(const std::string& image_path);

// The sidecar's text: a comment naming the image and the program that wrote
// it, then one line per item ("geotransform" with six numbers that read back
// exactly, "srs" with the WKT, "nodata", "scale", "offset", "colours" and
// "colourtable", its entries as RRGGBBAA in hex).
std::string format_sidecar(const ImageSidecar& sidecar, const std::string& image_name, const std::string& program);
// False with the reason (naming the line) for a text format_sidecar does not write.
bool parse_sidecar(std::string_view text, ImageSidecar& sidecar, std::string& reason);

// The sidecar beside the image in either letter case; found is false when
// there is none. False with a message naming the file when it cannot be read
// or parsed (FORMAT_REFUSED), or is not a plain file.
HostResult read_sidecar_of(const std::string& image_path, ImageSidecar& sidecar, bool& found);

// False with a message when the place of a companion file (the sidecar, a
// palette file) is taken by something that is not a plain file (a directory,
// a FIFO, a device), so nothing is replaced before the companion would fail.
bool companion_place_usable(const std::string& path, std::string& message);

// The sidecar of a new image, written under a temporary name before the image
// replaces anything and renamed beside it after: a failure leaves both as they
// were. An empty sidecar removes the one of an earlier image, which would put
// this image in the wrong place.
class PendingSidecar {
public:
    HostResult prepare(const std::string& image_path, const ImageSidecar& sidecar, const std::string& program);
    HostResult commit();

private:
    std::string path_;
    bool empty_ = true;
    FileReplacement replacement_;
};

}  // namespace hosttools
