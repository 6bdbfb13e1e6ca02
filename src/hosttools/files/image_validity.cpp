/*
 * Works out a 0 or 255 byte for each pixel of an image from its sidecar, and prepares the mask
 * image that carries the same facts for an output. read_validity_of loads the sidecar and hands
 * over to read_image_validity, which prefers a mask file and falls back on the no-data byte. For
 * an output, prepare_mask_image takes its file name from mask_name_for and fills a replacement
 * that the caller still has to put in place.
 */
#include "hosttools/files/image_validity.h"

#include <cctype>
#include <filesystem>

namespace hosttools {

namespace {

namespace fs = std::filesystem;

// A bare file name has an empty parent path, so name then stays relative to the current folder; an
// absolute name replaces the folder altogether.
std::string beside(const std::string& image_path, const std::string& name) {
    return (fs::path(image_path).parent_path() / name).string();
}

}  // namespace

HostResult read_image_validity(const std::string& image_path, const DatImage& image, const ImageSidecar& sidecar,
                               ImageValidity& validity) {
    // Reset first, so that a failure, or a sidecar with neither entry, leaves known false and
    // valid empty even when the caller reuses the object.
    validity = ImageValidity{};
    const size_t n = image.values.size();
    if (!sidecar.mask.empty()) {
        const std::string path = beside(image_path, sidecar.mask);
        DatImage mask;
        if (HostResult read = read_dat_image(path, mask); !read.done()) return about(path, read);
        // Both sides are compared, not the number of values: a 200 x 100 mask has as many values
        // as a 100 x 200 image, but its rows would fall on the wrong pixels.
        if (mask.lines != image.lines || mask.pixels != image.pixels) {
            return host_failure(formats::FileOutcome::FORMAT_REFUSED,
                                path + ": the mask is " + std::to_string(mask.pixels) + " x " +
                                    std::to_string(mask.lines) + " pixels, but " + image_path + " is " +
                                    std::to_string(image.pixels) + " x " + std::to_string(image.lines));
        }
        // The mask and the no-data byte both mark no-data, where a band has both.
        const int marked = sidecar.no_data ? *sidecar.no_data : -1;
        validity.known = true;
        validity.valid.resize(n);
        // A marked of -1 equals no pixel byte, so without a no-data byte the mask alone decides.
        // Any nonzero mask byte counts as valid: 7 gives 255.
        for (size_t i = 0; i < n; ++i)
            validity.valid[i] = mask.values[i] != 0 && image.values[i] != marked ? uint8_t{255} : uint8_t{0};
        return host_done();
    }
    if (sidecar.no_data) {
        validity.known = true;
        validity.valid.resize(n);
        const int marked = *sidecar.no_data;
        for (size_t i = 0; i < n; ++i) validity.valid[i] = image.values[i] == marked ? uint8_t{0} : uint8_t{255};
    }
    return host_done();
}

HostResult read_validity_of(const std::string& image_path, const DatImage& image, ImageValidity& validity) {
    validity = ImageValidity{};
    ImageSidecar sidecar;
    bool found = false;
    if (HostResult read = read_sidecar_of(image_path, sidecar, found); !read.done()) return read;
    return read_image_validity(image_path, image, sidecar, validity);
}

std::string mask_name_for(const std::string& image_path) {
    fs::path path = fs::path(image_path).filename();
    const std::string extension = path.extension().string();
    // The first letter after the dot sets the case: a.dat gives a.msk, while a.DAT, and a name
    // without an extension, give .MSK.
    const bool lower = extension.size() > 1 && std::islower(static_cast<unsigned char>(extension[1]));
    path.replace_extension(lower ? ".msk" : ".MSK");
    return path.string();
}

HostResult prepare_mask_image(const std::string& image_path, int lines, int pixels, std::span<const uint8_t> valid,
                              FileReplacement& mask) {
    const std::string name = mask_name_for(image_path);
    const std::string path = beside(image_path, name);
    std::string message;
    if (!companion_place_usable(path, message)) return host_failure(formats::FileOutcome::OUTPUT_OPEN_FAILED, message);
    DatImage image;
    image.lines = lines;
    image.pixels = pixels;
    image.header_text = header_text_from("No-data mask of " + fs::path(image_path).filename().string() +
                                         ": 255 where a pixel is valid, 0 where it is no-data.\r\n");
    image.values.resize(valid.size());
    for (size_t i = 0; i < valid.size(); ++i) image.values[i] = valid[i] != 0 ? uint8_t{255} : uint8_t{0};
    if (HostResult written = prepare_dat_image(path, image, mask); !written.done()) return about(path, written);
    return host_done();
}

}  // namespace hosttools
