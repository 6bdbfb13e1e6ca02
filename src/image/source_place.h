// Where the image in memory lies on the ground, when the file it was loaded
// from has a .GEO sidecar beside it (as the command-line tools write them):
// that file's place and which of its lines and pixels the load took. A save
// of the image, or of a part of it, writes the place of what it saved beside
// it, so that the saved image keeps its place.
#pragma once

#include "formats/geo_sidecar.h"
#include "image/load_selection.h"

namespace image {

struct SourcePlace {
    bool known = false;  // the file loaded last had a sidecar with a place
    formats::Georeferencing file_place;
    LoadSelection selection{};
};

}  // namespace image
