// The second image file of a two-image operation: its check in the dialog
// window and the line-by-line reading every operation shares.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formats/file_result.h"
#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "multi/multi_image_operation.h"
#include "platform/dos.h"

namespace multi {

// What the check learns about the second file and the operations read it with.
struct SecondFile {
    std::string name;          // the image file itself, with ".DAT"
    bool embedded = false;     // the embedded-header format, like the first image
    int line_length = 0;       // bytes per line in the file
    int32_t header_value = 1;  // the first number of a separate header
};

enum class SecondFileOutcome { ACCEPTED, RETRY, CANCELLED, LEAVE };

// The first image's shape and format, which the second file must match.
struct SecondFileTarget {
    bool has_file_header = false;
    const image::LoadSelection& load_selection;
    const image::Dimensions& dimensions;
};

// Shows the operation's second-file prompt, reads the name and checks the file.
void select_second_file(pc::Dos& dos, MultiImageOperation operation, const SecondFileTarget& target, SecondFile& second,
                        SecondFileOutcome& outcome);

// The second file opened for the common reading scheme: from its first line,
// one selected line per call, skipping the lines the line sample passes over.
struct SecondFileReader {
    pc::DosFile file;
    int line_length = 0;
    int64_t skip_bytes = 0;
    bool first_read = true;
    // A read or seek the device refused: the lines read after it are not the file's.
    bool failed = false;
};

// INPUT_OPEN_FAILED when the file cannot be opened.
formats::FileResult open_second_file(pc::Dos& dos, const SecondFile& second, const image::LoadSelection& selection,
                                     SecondFileReader& reader);
// Reads the next selected line into buffer (its first line_length bytes, or all
// of it when the line is longer). Bytes the file does not have read as 0.
// got: the bytes the file gave.
void read_next_line(SecondFileReader& reader, std::span<uint8_t> buffer, size_t& got);

// The image in memory as an engine found it, put back when the second file
// fails half way: a device error must not leave half a new image.
struct KeptImage {
    image::ImageStore copy;
};
void keep_image(const image::ImageStore& store, KeptImage& kept);
void put_back_image(const KeptImage& kept, image::ImageStore& store);

// The number of pixels an image load took from a selection.
int selected_pixels(const image::LoadSelection& selection);

}  // namespace multi
