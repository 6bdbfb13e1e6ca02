// The common reading scheme of the second file.
#include <algorithm>
#include <cassert>

#include "formats/file_layouts.h"
#include "image/image_store.h"
#include "multi/second_file.h"

namespace multi {

// The range includes both ends: pixels 1 to 640 with sample 2 give 639 / 2 + 1 = 320. A reversed
// range or a sample below 1 counts as no pixels.
int selected_pixels(const image::LoadSelection& selection) {
    if (selection.last_pixel < selection.first_pixel || selection.pixel_sample < 1) return 0;
    const int taken = (selection.last_pixel - selection.first_pixel) / selection.pixel_sample + 1;
    return std::min(taken, image::MAX_PIXELS);
}

formats::FileResult open_second_file(pc::Dos& dos, const SecondFile& second, const image::LoadSelection& selection,
                                     SecondFileReader& reader) {
    assert(second.line_length >= 1 && second.line_length <= formats::MAX_FILE_LINE_BYTES &&
           "the check accepts only lines the reader can hold");
    if (dos.open(second.name, pc::OpenMode::READ, reader.file) != pc::DosError::NONE) {
        return formats::file_failure(formats::FileOutcome::INPUT_OPEN_FAILED);
    }
    reader.line_length = second.line_length;
    // A sample of 3 over 640-byte lines passes over 2 * 640 = 1280 bytes. A sample below 1 counts
    // as 1 and skips nothing.
    reader.skip_bytes = int64_t{std::max<int16_t>(selection.line_sample, 1) - 1} * second.line_length;
    reader.first_read = true;
    reader.failed = false;
    // A refused seek still returns a good result. It shows only in failed, which makes each later
    // read give zeros.
    if (second.embedded && reader.file.seek(formats::FILE_HEADER_BYTES, pc::SeekFrom::START) != pc::DosError::NONE) {
        reader.failed = true;
    }
    return formats::FileResult{};
}

void read_next_line(SecondFileReader& reader, std::span<uint8_t> buffer, size_t& got) {
    // The lines between two selected ones are passed over before each read, as
    // the first image was loaded with the same sample.
    if (reader.skip_bytes != 0 && !reader.first_read &&
        reader.file.seek(reader.skip_bytes, pc::SeekFrom::CURRENT) != pc::DosError::NONE) {
        reader.failed = true;
    }
    reader.first_read = false;
    const size_t wanted = std::min(buffer.size(), static_cast<size_t>(reader.line_length));
    got = 0;
    // Once failed is set, no more reads are tried: the file position can no longer be relied on,
    // so got stays 0 and the whole buffer is zeroed.
    if (reader.failed || reader.file.read(buffer.first(wanted), got) != pc::DosError::NONE) {
        reader.failed = true;
        got = 0;
    }
    // A file shorter than the selection gives zeros, never what the line before left.
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got), buffer.end(), uint8_t{0});
    // Steps over the rest of a line longer than the buffer: 1000 bytes into 640 leaves 360 to
    // pass, so the next call starts on a line boundary. After a short read there is no rest to
    // pass.
    if (static_cast<size_t>(reader.line_length) > wanted && got == wanted &&
        reader.file.seek(reader.line_length - static_cast<int64_t>(wanted), pc::SeekFrom::CURRENT) !=
            pc::DosError::NONE) {
        reader.failed = true;
    }
}

void keep_image(const image::ImageStore& store, KeptImage& kept) {
    *kept.copy.banks = *store.banks;
}

// Needs an earlier keep_image on the same kept, as it overwrites the store's banks with whatever
// kept holds.
void put_back_image(const KeptImage& kept, image::ImageStore& store) {
    *store.banks = *kept.copy.banks;
}

}  // namespace multi
