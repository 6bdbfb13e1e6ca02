/*
 * Carries each save through one ReplacingFile, from the new file's creation through its writes and
 * close to the rename. Errors met while writing are not returned on the spot: they set the shared
 * failed flag, which close_replacing turns into WRITE_FAILED. The steps must run in the order
 * begin, write, close, rename. A caller that changes two files together can close one and hold
 * back its rename until the other is written.
 */
#include "image/image_writer.h"

#include <cassert>

#include "formats/file_layouts.h"
#include "image/file_names.h"
#include "image/image_store.h"

namespace image {

// Resets temporary and failed, so a ReplacingFile used before starts afresh. The name and drive
// tests come first in the condition, so a refused target creates no file.
formats::FileResult begin_replacing(pc::Dos& dos, std::string_view target, ReplacingFile& out) {
    out.dos = &dos;
    out.target = std::string(target);
    out.temporary.clear();
    out.failed = false;
    if (!dos.name_is_valid(target) || !dos.drive_is_mapped(target) ||
        dos.create_temporary_beside(target, out.temporary, out.file) != pc::DosError::NONE) {
        return formats::file_failure(formats::FileOutcome::OUTPUT_OPEN_FAILED);
    }
    return formats::FileResult{};
}

void write_bytes(ReplacingFile& replacing, std::span<const uint8_t> bytes) {
    if (replacing.failed) return;
    if (replacing.file.write(bytes) != pc::DosError::NONE) replacing.failed = true;
}

// Returns at once after a failed close, because close_replacing has already removed the new file
// and nothing is left to rename.
formats::FileResult finish_replacing(ReplacingFile& replacing) {
    if (const formats::FileResult closed = close_replacing(replacing); !closed.done()) return closed;
    return rename_replacing(replacing);
}

formats::FileResult close_replacing(ReplacingFile& replacing) {
    assert(replacing.dos != nullptr && "begin_replacing came first");
    // The new bytes reach the disk before the name does; a disk that cannot take
    // them is a write error like any other.
    if (!replacing.failed && replacing.durable && replacing.file.sync() != pc::DosError::NONE) replacing.failed = true;
    // A full disk may only show when the last buffer is flushed at the close.
    if (replacing.file.close() != pc::DosError::NONE) replacing.failed = true;
    if (!replacing.failed) return formats::FileResult{};
    // The close above runs even after a failed write, so the file is no longer being written when
    // it is removed.
    if (!replacing.temporary.empty()) replacing.dos->remove(replacing.temporary);
    return formats::file_failure(formats::FileOutcome::WRITE_FAILED);
}

// Call it only after close_replacing returned DONE: failed is not tested here, and after a failed
// close the temporary file is already gone.
formats::FileResult rename_replacing(ReplacingFile& replacing) {
    assert(replacing.dos != nullptr && "begin_replacing came first");
    pc::Dos& dos = *replacing.dos;
    if (dos.rename(replacing.temporary, replacing.target) == pc::DosError::NONE) {
        // Best effort: before the folder reaches the disk a power cut brings the
        // old file back, which is whole.
        if (replacing.durable) (void)dos.sync_directory_of(replacing.target);
        return formats::FileResult{};
    }
    if (!replacing.temporary.empty()) dos.remove(replacing.temporary);
    return formats::file_failure(formats::FileOutcome::WRITE_FAILED);
}

formats::FileResult write_whole_file(pc::Dos& dos, std::string_view name, std::span<const uint8_t> bytes) {
    ReplacingFile replacing;
    if (const formats::FileResult begun = begin_replacing(dos, name, replacing); !begun.done()) return begun;
    write_bytes(replacing, bytes);
    return finish_replacing(replacing);
}

formats::FileResult write_image_file(pc::Dos& dos, const ImageStore& store, std::string_view name,
                                     const HeaderText& header_text, LineBuffer& line_buffer, const ViewRecord& view,
                                     int w, const Dimensions& dimensions) {
    // With first_pixel 101 and w 200 the image must be at least 300 pixels wide (100 + 200).
    assert(w >= 1 && w <= MAX_PIXELS && view.first_pixel - 1 + w <= dimensions.pixels &&
           "the saved lines lie inside the image");
    assert(view.first_line >= 1 && view.last_line <= dimensions.lines && "the saved lines lie inside the image");
    ReplacingFile replacing;
    if (const formats::FileResult begun = begin_replacing(dos, name, replacing); !begun.done()) return begun;

    formats::FileHeaderBytes header{};
    formats::build_file_header(static_cast<int16_t>(view.last_line - view.first_line + 1), static_cast<int16_t>(w),
                               header_text, header);
    write_bytes(replacing, header);
    const auto count = static_cast<size_t>(w);
    for (int line = view.first_line; line <= view.last_line && !replacing.failed; ++line) {
        fetch_line(store, line_buffer, line - 1, dimensions.pixels, view.first_pixel - 1, w);
        write_bytes(replacing, std::span(line_buffer).first(count));
    }
    return finish_replacing(replacing);
}

}  // namespace image
