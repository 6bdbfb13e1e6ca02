// Every file the system saves is written to a new file beside its target and
// renamed over it only when all of it was written: a full disk or a device
// error must never cost the file that stood there. The user's own work is also
// forced down to the disk before the rename (and the folder after it), so that
// a power cut leaves the old file or the new one, never an empty one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/file_result.h"
#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/dos.h"

namespace image {

// A file being written in place of target.
struct ReplacingFile {
    pc::Dos* dos = nullptr;
    std::string target;
    std::string temporary;
    pc::DosFile file;
    bool failed = false;
    // Clear for files that may skip the waits for the disk. Every writer keeps
    // it set today, the filter engines too: a file filtered into itself has no
    // other copy while the new one is renamed over it.
    bool durable = true;
};

// OUTPUT_OPEN_FAILED when the new file cannot be made (a name the DOS refuses,
// a drive no directory is mapped to); otherwise DONE so far. durable is kept.
formats::FileResult begin_replacing(pc::Dos& dos, std::string_view target, ReplacingFile& out);
// A failed write is remembered; the later ones are skipped.
void write_bytes(ReplacingFile& replacing, std::span<const uint8_t> bytes);
// Closes the new file and renames it over the target (DONE), or removes it
// after any error (WRITE_FAILED): close_replacing, then rename_replacing.
formats::FileResult finish_replacing(ReplacingFile& replacing);
// Forces the new file down to the disk (when durable) and closes it: DONE, or
// WRITE_FAILED after any error, the new file removed. A file that waits for
// another's rename before its own stops here.
formats::FileResult close_replacing(ReplacingFile& replacing);
// Renames the closed new file over the target (DONE), or removes it (WRITE_FAILED).
formats::FileResult rename_replacing(ReplacingFile& replacing);

// The whole of bytes as the new content of name.
formats::FileResult write_whole_file(pc::Dos& dos, std::string_view name, std::span<const uint8_t> bytes);

// Writes the viewed part of the store as an embedded-header file: the lines
// first_line ... last_line of view, w pixels of each from first_pixel on, with
// the stride of dimensions.
formats::FileResult write_image_file(pc::Dos& dos, const ImageStore& store, std::string_view name,
                                     const HeaderText& header_text, LineBuffer& line_buffer, const ViewRecord& view,
                                     int w, const Dimensions& dimensions);

}  // namespace image
