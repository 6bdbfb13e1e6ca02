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

#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/dos.h"

namespace image {

enum class WriteResult { WRITTEN, CREATE_FAILED, WRITE_FAILED };

// A file being written in place of target.
struct ReplacingFile {
    std::string target;
    std::string temporary;
    pc::DosFile file;
    bool failed = false;
    // Clear for files that may skip the waits for the disk. Every writer keeps
    // it set today, the filter engines too: a file filtered into itself has no
    // other copy while the new one is renamed over it.
    bool durable = true;
};

// result CREATE_FAILED when the new file cannot be made (a name the DOS refuses,
// a drive no directory is mapped to); otherwise WRITTEN so far. durable is kept.
void begin_replacing(std::string_view target, ReplacingFile& out, WriteResult& result);
// A failed write is remembered; the later ones are skipped.
void write_bytes(ReplacingFile& replacing, std::span<const uint8_t> bytes);
// Closes the new file and renames it over the target, or removes it after any error.
void finish_replacing(ReplacingFile& replacing, WriteResult& result);

// Whether the drive of target has room for the new file of bytes that replaces
// it. The file that stands there now stays until the new one is whole, so its
// length is no room at all: a run that would end in a write error is refused
// before it starts.
bool room_for_new_file(std::string_view target, uint64_t bytes);

// The whole of bytes as the new content of name.
void write_whole_file(std::string_view name, std::span<const uint8_t> bytes, WriteResult& result);

// Writes the viewed part of the store as an embedded-header file: the lines
// first_line ... last_line of view, w pixels of each from first_pixel on, with
// the stride of dimensions.
void write_image_file(const ImageStore& store, std::string_view name, const HeaderText& header_text,
                      LineBuffer& line_buffer, const ViewRecord& view, int w, const Dimensions& dimensions,
                      WriteResult& result);

}  // namespace image
