/*
 * Answers, before a save starts, whether the output name can be used and whether its drive has
 * room. The two room checks compute free bytes alike and differ only in whether the old file's
 * length counts as room.
 */
#include "image/free_space.h"

#include "image/file_names.h"

namespace image {

formats::FileResult check_output_name(const pc::Dos& dos, std::string_view name) {
    if (!dos.name_is_valid(name) || !dos.drive_is_mapped(name))
        return formats::file_failure(formats::FileOutcome::OUTPUT_OPEN_FAILED);
    return formats::FileResult{};
}

// With 1000 bytes free and an old file of 500, a need of 1500 passes and 1501 is refused.
formats::FileResult check_free_space(pc::Dos& dos, std::string_view name, int64_t needed) {
    pc::DiskSpace disk;
    if (dos.free_space(drive_number(name), disk) != pc::DosError::NONE) disk = pc::DiskSpace{};
    // In 64 bits: a large host disk must not wrap round to "full".
    int64_t free_bytes = int64_t{disk.available_clusters} * disk.sectors_per_cluster * disk.bytes_per_sector;
    pc::DosFile file;
    int64_t old_length = 0;
    // An old file that cannot be opened or measured adds nothing, so the answer errs towards too
    // little room.
    if (dos.file_exists(name) && dos.open(name, pc::OpenMode::READ, file) == pc::DosError::NONE &&
        file.size(old_length) == pc::DosError::NONE) {
        free_bytes += old_length;
    }
    return needed > free_bytes ? formats::file_failure(formats::FileOutcome::NO_SPACE) : formats::FileResult{};
}

// With 1000 bytes free, a new file of 1000 passes and one of 1001 is refused, however long the old
// file is.
formats::FileResult check_room_for_new_file(pc::Dos& dos, std::string_view name, int64_t file_bytes) {
    pc::DiskSpace disk;
    if (dos.free_space(drive_number(name), disk) != pc::DosError::NONE) disk = pc::DiskSpace{};
    // In 64 bits: a large host disk must not wrap round to "full".
    const int64_t free_bytes = int64_t{disk.available_clusters} * disk.sectors_per_cluster * disk.bytes_per_sector;
    return file_bytes > free_bytes ? formats::file_failure(formats::FileOutcome::NO_SPACE) : formats::FileResult{};
}

}  // namespace image
