#include "image/placed_save.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/image_writer.h"
#include "platform/termination_cleanup.h"

namespace image {

namespace {

constexpr std::string_view PROGRAM = "sparn's \"Save image.\"";

// The sidecar's text, or false when there is none or it is not one a tool
// writes (too long, unreadable).
bool read_sidecar_text(pc::Dos& dos, const std::string& name, std::string& text) {
    if (!dos.file_exists(name)) return false;
    pc::DosFile file;
    if (dos.open(name, pc::OpenMode::READ, file) != pc::DosError::NONE) return false;
    int64_t bytes = 0;
    if (file.size(bytes) != pc::DosError::NONE || bytes < 0 ||
        bytes > static_cast<int64_t>(formats::GEO_SIDECAR_MAX_BYTES))
        return false;
    std::vector<uint8_t> content(static_cast<size_t>(bytes));
    size_t got = 0;
    if (file.read(content, got) != pc::DosError::NONE || got != content.size()) return false;
    text.assign(content.begin(), content.end());
    return true;
}

std::string_view leaf_of(std::string_view name) {
    const size_t cut = name.find_last_of("\\/:");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

// The sidecar written to its temporary file, synced and closed, waiting for its rename.
struct PendingPlace {
    ReplacingFile replacing;
    bool pending = false;
};

formats::FileResult prepare_place(pc::Dos& dos, std::string_view name, const formats::GeoSidecar& sidecar,
                                  PendingPlace& place) {
    const std::string sidecar_name = place_sidecar_name(name);
    if (const formats::FileResult begun = begin_replacing(dos, sidecar_name, place.replacing); !begun.done())
        return begun;
    const std::string text = formats::format_geo_sidecar(sidecar, leaf_of(name), PROGRAM);
    write_bytes(place.replacing, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (const formats::FileResult closed = close_replacing(place.replacing); !closed.done()) return closed;
    place.pending = true;
    return formats::FileResult{};
}

}  // namespace

void note_source_place(pc::Dos& dos, std::string_view data_name, const LoadSelection& selection, SourcePlace& place) {
    place = SourcePlace{};
    std::string text;
    if (!read_sidecar_text(dos, place_sidecar_name(data_name), text)) return;
    formats::GeoSidecar sidecar;
    std::string reason;
    if (!formats::parse_geo_sidecar(text, sidecar, reason) || sidecar.place.empty()) return;
    place.known = true;
    place.file_place = sidecar.place;
    place.selection = selection;
}

std::string place_sidecar_name(std::string_view image_name) {
    const size_t dot = image_name.find_last_of('.');
    const size_t leaf = image_name.find_last_of("\\/:");
    const bool has_extension = dot != std::string_view::npos && (leaf == std::string_view::npos || dot > leaf);
    return std::string(image_name.substr(0, has_extension ? dot : image_name.size())) + ".GEO";
}

formats::Georeferencing saved_place(const SourcePlace& place, const ViewRecord& view) {
    const LoadSelection& s = place.selection;
    // The file pixel (from 0) the first saved pixel was taken from.
    const double first_pixel = (s.first_pixel - 1) + static_cast<double>(view.first_pixel - 1) * s.pixel_sample;
    const double first_line = (s.first_line - 1) + static_cast<double>(view.first_line - 1) * s.line_sample;
    return formats::place_of_taken_pixels(place.file_place, first_pixel, first_line, s.pixel_sample, s.line_sample);
}

bool place_can_be_written(const formats::Georeferencing& place) {
    return std::all_of(place.geotransform.begin(), place.geotransform.end(),
                       [](double number) { return std::isfinite(number); });
}

formats::FileResult write_image_and_place(pc::Dos& dos, const ImageStore& store, std::string_view name,
                                          ImageSession& image, int w) {
    PendingPlace place;
    formats::GeoSidecar sidecar;
    if (image.source_place.known) sidecar.place = saved_place(image.source_place, image.view);
    if (image.source_place.known && place_can_be_written(sidecar.place)) {
        if (const formats::FileResult prepared = prepare_place(dos, name, sidecar, place); !prepared.done())
            return prepared;
    }
    // The image and its sidecar (or the stale sidecar's removal) are one
    // change: a stop that comes meanwhile waits until both are done.
    const std::string stale = place_sidecar_name(name);
    std::optional<pc::StopsHeld> held;
    if (place.pending || dos.file_exists(stale)) held.emplace();
    const formats::FileResult written =
        write_image_file(dos, store, name, image.header_text, image.line_buffer, image.view, w, image.dimensions);
    if (!written.done()) {
        if (place.pending) dos.remove(place.replacing.temporary);
        return written;
    }
    if (place.pending) {
        // A rename that fails after the image's is reported as a write error:
        // the image stands, but not its place.
        if (const formats::FileResult renamed = rename_replacing(place.replacing); !renamed.done()) return renamed;
    } else if (dos.file_exists(stale)) {
        // The sidecar of the image this one replaced would put this one in
        // that image's place, with its colours and classes: it goes. A
        // sidecar that stays is reported as a place that failed to write.
        if (dos.remove(stale) != pc::DosError::NONE) return formats::file_failure(formats::FileOutcome::WRITE_FAILED);
        (void)dos.sync_directory_of(stale);
    }
    return written;
}

}  // namespace image
