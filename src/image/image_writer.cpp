#include "image/image_writer.h"

#include <cassert>

#include "formats/file_layouts.h"
#include "image/file_names.h"
#include "image/image_store.h"
#include "image/save_dialog.h"
#include "platform/machine.h"

namespace image {

void begin_replacing(std::string_view target, ReplacingFile& out, WriteResult& result) {
    pc::Dos& dos = pc::machine().dos;
    out.target = std::string(target);
    out.temporary.clear();
    out.failed = false;
    result = WriteResult::WRITTEN;
    if (!dos.name_is_valid(target) || !dos.drive_is_mapped(target) ||
        dos.create_temporary_beside(target, out.temporary, out.file) != pc::DosError::NONE) {
        result = WriteResult::CREATE_FAILED;
    }
}

void write_bytes(ReplacingFile& replacing, std::span<const uint8_t> bytes) {
    if (replacing.failed) return;
    if (replacing.file.write(bytes) != pc::DosError::NONE) replacing.failed = true;
}

void finish_replacing(ReplacingFile& replacing, WriteResult& result) {
    pc::Dos& dos = pc::machine().dos;
    // The new bytes reach the disk before the name does; a disk that cannot take
    // them is a write error like any other.
    if (!replacing.failed && replacing.durable && replacing.file.sync() != pc::DosError::NONE) replacing.failed = true;
    // A full disk may only show when the last buffer is flushed at the close.
    if (replacing.file.close() != pc::DosError::NONE) replacing.failed = true;
    if (!replacing.failed && dos.rename(replacing.temporary, replacing.target) == pc::DosError::NONE) {
        // Best effort: before the folder reaches the disk a power cut brings the
        // old file back, which is whole.
        if (replacing.durable) (void)dos.sync_directory_of(replacing.target);
        result = WriteResult::WRITTEN;
        return;
    }
    if (!replacing.temporary.empty()) dos.remove(replacing.temporary);
    result = WriteResult::WRITE_FAILED;
}

bool room_for_new_file(std::string_view target, uint64_t bytes) {
    pc::DiskSpace disk;
    int32_t old_length = 0;
    free_disk_space(drive_number(target), disk, target, old_length);
    // In 64 bits: a large host disk must not wrap round to "full".
    return bytes <= uint64_t{disk.available_clusters} * disk.sectors_per_cluster * disk.bytes_per_sector;
}

void write_whole_file(std::string_view name, std::span<const uint8_t> bytes, WriteResult& result) {
    ReplacingFile replacing;
    begin_replacing(name, replacing, result);
    if (result != WriteResult::WRITTEN) return;
    write_bytes(replacing, bytes);
    finish_replacing(replacing, result);
}

void write_image_file(const ImageStore& store, std::string_view name, const HeaderText& header_text,
                      LineBuffer& line_buffer, const ViewRecord& view, int w, const Dimensions& dimensions,
                      WriteResult& result) {
    assert(w >= 1 && w <= MAX_PIXELS && view.first_pixel - 1 + w <= dimensions.pixels &&
           "the saved lines lie inside the image");
    assert(view.first_line >= 1 && view.last_line <= dimensions.lines && "the saved lines lie inside the image");
    ReplacingFile replacing;
    begin_replacing(name, replacing, result);
    if (result != WriteResult::WRITTEN) return;

    formats::FileHeaderBytes header{};
    formats::build_file_header(static_cast<int16_t>(view.last_line - view.first_line + 1), static_cast<int16_t>(w),
                               header_text, header);
    write_bytes(replacing, header);
    const auto count = static_cast<size_t>(w);
    for (int line = view.first_line; line <= view.last_line && !replacing.failed; ++line) {
        fetch_line(store, line_buffer, line - 1, dimensions.pixels, view.first_pixel - 1, w);
        write_bytes(replacing, std::span(line_buffer).first(count));
    }
    finish_replacing(replacing, result);
}

}  // namespace image
