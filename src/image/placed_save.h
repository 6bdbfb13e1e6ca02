// "Save image." of an image whose file had a .GEO sidecar: the image file as
// always, and beside it the sidecar of the part saved. An image without a
// place saves its one file as ever.
#pragma once

#include <string>
#include <string_view>

#include "formats/file_result.h"
#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/dos.h"

namespace image {

// After an image load of data_name with the selection: the place of the
// file's sidecar, or none when it has none (or one that does not read).
void note_source_place(pc::Dos& dos, std::string_view data_name, const LoadSelection& selection, SourcePlace& place);

// The sidecar's name beside an image's: the extension replaced by ".GEO".
std::string place_sidecar_name(std::string_view image_name);

// The place of the view's lines and pixels of the image in memory. The load's
// sampling takes the first pixel of every sample x sample block, so each
// saved pixel covers a block centred on the file pixel it was taken from.
formats::Georeferencing saved_place(const SourcePlace& place, const ViewRecord& view);

// A place whose numbers are all finite, which a sidecar can hold (a sidecar
// near the ends of the doubles gives one that is not).
bool place_can_be_written(const formats::Georeferencing& place);

// Writes the viewed part of the store as write_image_file does (w pixels a
// line) and, when the image has a place a sidecar can hold, its sidecar beside it. The sidecar is
// written whole before the image replaces anything, so a disk that cannot take
// it leaves both files as they were (WRITE_FAILED). An image without a place
// that replaces one with a sidecar removes that sidecar, which is not its own.
formats::FileResult write_image_and_place(pc::Dos& dos, const ImageStore& store, std::string_view name,
                                          ImageSession& image, int w);

}  // namespace image
