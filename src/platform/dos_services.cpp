// The DOS services beside open files: removing and renaming, free space and
// moving a folder's entries down to the disk.
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/dos.h"
#include "platform/dos_errors.h"
#include "platform/termination_cleanup.h"

namespace pc {

namespace {

// Callers multiply the three values in 32 bits: keep the product below 2^31.
constexpr uint32_t BYTES_PER_SECTOR = 512;
constexpr uint32_t SECTORS_PER_CLUSTER = 8;
// 0x7FFFFFFF / 4096 gives 524287 clusters, and 524287 * 4096 = 2147479552, just under 2^31.
constexpr uint64_t MAX_CLUSTERS = 0x7FFFFFFFu / (BYTES_PER_SECTOR * SECTORS_PER_CLUSTER);

}  // namespace

DosError Dos::remove(std::string_view name) {
    if (!name_is_valid(name)) return DosError::INVALID_NAME;
    // Data files pass name_is_valid so that they can be read; removing one is refused here.
    if (name.starts_with('/')) return DosError::ACCESS_DENIED;
    const std::string path = host_path(name);
    if (path.empty()) return DosError::NO_SUCH_DRIVE;
    if (fails_now(FileOperation::REMOVE)) return DosError::IO_ERROR;
    // This must come before the plain removal: where the temporary lies in a private folder, path
    // names a place beside the target that does not hold it.
    if (const TemporaryFile* temporary = find_temporary(name)) return remove_temporary(*temporary);
    if (std::remove(path.c_str()) != 0) return dos_error_from_errno(errno);
    forget_temporary_file(path);
    return DosError::NONE;
}

DosError Dos::rename(std::string_view source, std::string_view target) {
    // Both paths are worked out first but looked at only after the validity checks, so a name that
    // climbs out with ".." gives INVALID_NAME and not NO_SUCH_DRIVE, though its path is empty too.
    const std::string from = host_path(source);
    const std::string to = host_path(target);
    if (!name_is_valid(source) || !name_is_valid(target)) return DosError::INVALID_NAME;
    if (source.starts_with('/') || target.starts_with('/')) return DosError::ACCESS_DENIED;
    if (from.empty() || to.empty()) return DosError::NO_SUCH_DRIVE;
    if (fails_now(FileOperation::RENAME)) return DosError::IO_ERROR;
    if (const TemporaryFile* temporary = find_temporary(source)) return rename_temporary(*temporary, to);
    // The host replaces an existing target in one step. Drives mapped to different file systems
    // make it fail with EXDEV, which comes back as IO_ERROR.
    if (std::rename(from.c_str(), to.c_str()) != 0) return dos_error_from_errno(errno);
    forget_temporary_file(from);
    return DosError::NONE;
}

DosError Dos::free_space(int drive, DiskSpace& space) const {
    space = DiskSpace{};
    std::string directory = ".";
    if (drive != 0) {
        // Drive 1 is A:, 3 is C: and 26 is Z:, hence the index one lower. The check precedes the
        // injected figure, so an unmapped drive fails even in a test.
        if (drive < 0 || drive > 26 || drives_[static_cast<size_t>(drive - 1)].empty()) return DosError::NO_SUCH_DRIVE;
        directory = drives_[static_cast<size_t>(drive - 1)];
    }
    if (injected_free_bytes_) {
        // Counted in single bytes, so that the product is the injected count exactly.
        space.available_clusters = static_cast<uint32_t>(std::min<uint64_t>(*injected_free_bytes_, 0xFFFFFFFFu));
        space.sectors_per_cluster = 1;
        space.bytes_per_sector = 1;
        return DosError::NONE;
    }
    struct statvfs info {};
    if (::statvfs(directory.c_str(), &info) != 0) return dos_error_from_errno(errno);
    // f_bavail counts blocks of f_frsize bytes open to ordinary users; widening it first keeps the
    // product in 64 bits.
    const uint64_t free_bytes = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
    // Part clusters are dropped: 10000 free bytes give 2 clusters, reported as 8192 bytes. A disk
    // with 3 GB free is reported as the 524287 cluster limit.
    space.available_clusters =
        static_cast<uint32_t>(std::min<uint64_t>(free_bytes / (BYTES_PER_SECTOR * SECTORS_PER_CLUSTER), MAX_CLUSTERS));
    space.sectors_per_cluster = SECTORS_PER_CLUSTER;
    space.bytes_per_sector = BYTES_PER_SECTOR;
    return DosError::NONE;
}

DosError Dos::sync_directory_of(std::string_view name) const {
    const std::string path = host_path(name);
    if (path.empty()) return DosError::NO_SUCH_DRIVE;
    const size_t cut = path.find_last_of('/');
    // A slash at position 0 means the entry lies in the root, where cutting before the slash would
    // leave an empty path.
    const std::string directory = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
    const int handle = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (handle < 0) return dos_error_from_errno(errno);
    // Syncing the folder covers the entry, not the file's contents; those need DosFile::sync()
    // while the file is open.
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced ? DosError::NONE : DosError::IO_ERROR;
}

}  // namespace pc
