// The .GEO sidecar beside an image file, which an image load reads and "Save
// image." writes again for the part it saves: any bytes give a place or none,
// never a crash; a place read is the one the sidecar's text gives, and the
// sidecar a save would write of it reads back as the same place.
#include <cmath>
#include <string>

#include "formats/geo_sidecar.h"
#include "fuzz_pc.h"
#include "fuzz_targets.h"
#include "image/placed_save.h"

namespace fuzz {

namespace {

Bytes text_bytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace

std::string geo_sidecar_target(std::span<const uint8_t> input) {
    clear_private_folder();
    write_private_file("F.GEO", input);
    FuzzPc pc;
    const image::LoadSelection selection{3, 40, 2, 5, 60, 3};
    image::SourcePlace place;
    image::note_source_place(pc.machine.dos, "C:F.dat", selection, place);

    formats::GeoSidecar parsed;
    std::string reason;
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    const bool parses =
        input.size() <= formats::GEO_SIDECAR_MAX_BYTES && formats::parse_geo_sidecar(text, parsed, reason);
    if (place.known != (parses && !parsed.place.empty()))
        return place.known ? "a sidecar that does not read gave a place" : "a sidecar with a place gave none";
    if (!place.known) return {};
    if (!(place.file_place == parsed.place)) return "the place read is not the sidecar's";

    // A part of the image from its line 2 and pixel 4, as "Save image." would write it.
    const image::ViewRecord view{2, 10, 4, 20, 0, 0, 0, 0};
    formats::GeoSidecar saved;
    saved.place = image::saved_place(place, view);
    if (!image::place_can_be_written(saved.place)) return {};
    const std::string written = formats::format_geo_sidecar(saved, "F.DAT", "sparn");
    formats::GeoSidecar back;
    if (!formats::parse_geo_sidecar(written, back, reason)) return "the sidecar a save writes does not read: " + reason;
    if (!(back.place == saved.place)) return "the place a save writes reads back otherwise";
    return {};
}

std::vector<Bytes> geo_sidecar_seeds() {
    return {
        text_bytes("# The georeferencing of F.DAT, kept by sparn-convert.\n"
                   "geotransform 500000 30 0 4200000 0 -30\nsrs LOCAL_CS[\"here\"]\nnodata 0\n"),
        text_bytes("geotransform 1 2 3 4 5 6\r\nclass 3 forest\r\nclass 7 water\r\n"),
        text_bytes("srs PROJCRS[\"x\"]\n"),
        text_bytes("nodata 255\nscale 0.5\noffset -3\n"),
        text_bytes("geotransform 1e308 1e308 0 -1e308 0 -1e308\n"),
        text_bytes("geotransform 1 2 3 4 5\n"),
        text_bytes("class 300 too large\n"),
        Bytes{},
    };
}

}  // namespace fuzz
