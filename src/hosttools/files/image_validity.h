// Which pixels of a workbench image file are no-data, as its sidecar says: a
// mask image beside it (the sidecar's "mask", an image file of the same size,
// 255 valid and 0 no-data), else the byte of its "nodata". The tools write
// the mask of a result whose 256 values all mean something, where a NoData
// value would take one of them; sparn-convert export makes it a mask band.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hosttools/files/dat_image.h"
#include "hosttools/files/host_result.h"
#include "hosttools/files/image_sidecar.h"

namespace hosttools {

struct ImageValidity {
    bool known = false;          // the sidecar names a mask or a no-data byte
    std::vector<uint8_t> valid;  // one per pixel of the image, 255 valid, 0 no-data, when known
};

// The validity of image (read from image_path) by its sidecar. A mask that
// cannot be read, is not an image file or has another size fails with a
// message naming it.
HostResult read_image_validity(const std::string& image_path, const DatImage& image, const ImageSidecar& sidecar,
                               ImageValidity& validity);

// The same with the image's own sidecar, read from beside it (none: not known).
HostResult read_validity_of(const std::string& image_path, const DatImage& image, ImageValidity& validity);

// The mask image's name for an output image: NAME.MSK beside NAME.DAT, name.msk beside name.dat.
std::string mask_name_for(const std::string& image_path);

// Writes the mask image of an output (lines x pixels, nonzero valid) into
// mask, a new file beside the output that nothing has put in place yet. The
// caller joins it to the output's sidecar (PendingSidecar::join), so that the
// mask, the image and its .GEO are replaced together or not at all. A failure
// names the mask file.
HostResult prepare_mask_image(const std::string& image_path, int lines, int pixels, std::span<const uint8_t> valid,
                              FileReplacement& mask);

}  // namespace hosttools
