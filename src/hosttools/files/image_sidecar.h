// What an image file cannot hold about its raster, kept in a small text file
// beside NAME.DAT, NAME.GEO (its items are in formats/geo_sidecar.h): finding,
// reading and replacing it on the host.
#pragma once

#include <string>
#include <string_view>

#include "formats/geo_sidecar.h"
#include "hosttools/files/file_replacement.h"
#include "hosttools/files/georeferencing.h"
#include "hosttools/files/host_result.h"

namespace hosttools {

using ImageSidecar = formats::GeoSidecar;

// NAME.GEO for NAME.DAT, name.geo for name.dat: the extension replaced in the case of the first letter.
std::string sidecar_path(const std::string& image_path);

// The sidecar's text and its reading (see formats/geo_sidecar.h).
inline std::string format_sidecar(const ImageSidecar& sidecar, const std::string& image_name,
                                  const std::string& program) {
    return formats::format_geo_sidecar(sidecar, image_name, program);
}
inline bool parse_sidecar(std::string_view text, ImageSidecar& sidecar, std::string& reason) {
    return formats::parse_geo_sidecar(text, sidecar, reason);
}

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
    // Puts the image's new file and the sidecar in place as one, both or
    // neither; an empty sidecar removes the earlier one once the image is in
    // place. The message of a failure names the image.
    HostResult commit_with(FileReplacement& image);
    // Another companion of the image (its palette file) put in place with it and the sidecar.
    void join(FileReplacement& companion) { joined_.push_back(&companion); }

private:
    std::string path_;
    bool empty_ = true;
    FileReplacement replacement_;
    std::vector<FileReplacement*> joined_;
};

}  // namespace hosttools
