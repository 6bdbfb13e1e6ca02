#include "hostfs/durable_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "hostfs/signal_cleanup.h"

namespace hostfs {

namespace {

// The permission bits a replaced file passes on: read, write and execute for
// owner, group and others.
constexpr mode_t KEPT_PERMISSION_BITS = 0777;

bool fails(const ReplaceFaults* faults, ReplaceStep step) {
    if (faults == nullptr || !faults->fails(step)) return false;
    errno = EIO;
    return true;
}

bool holds_folder(int folder_fd, const std::string& leaf) {
    struct stat info {};
    return ::fstatat(folder_fd, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

Placed failure(PlaceResult kind, int error) {
    errno = error;
    return {.result = kind, .kept_as = {}};
}

// The new file is in place when the target's name holds it; a placement from a
// private folder needs no look, nothing there can have been swapped.
bool in_place(const Placement& p) {
    return p.from_is_private || name_holds(p.to_fd, p.to_leaf, p.identity);
}

#if defined(__GLIBC__) && defined(RENAME_EXCHANGE)
constexpr bool HOST_EXCHANGES = true;

int exchange(const Placement& p) {
    return ::renameat2(p.from_fd, p.from_leaf.c_str(), p.to_fd, p.to_leaf.c_str(), RENAME_EXCHANGE);
}

int move_no_replace(int from_fd, const std::string& from_leaf, int to_fd, const std::string& to_leaf) {
    return ::renameat2(from_fd, from_leaf.c_str(), to_fd, to_leaf.c_str(), RENAME_NOREPLACE);
}
#else
constexpr bool HOST_EXCHANGES = false;

int exchange(const Placement&) {
    errno = ENOSYS;
    return -1;
}

int move_no_replace(int, const std::string&, int, const std::string&) {
    errno = ENOSYS;
    return -1;
}
#endif

// With the names exchanged atomically the old file lies under the new one's
// name until the new one is found in place, so that a name swapped in between
// the last check and the exchange can be put back. Nothing when the host
// cannot exchange names.
std::optional<Placed> place_by_exchange(const Placement& p) {
    if (!HOST_EXCHANGES) return std::nullopt;
    // A target that comes and goes meanwhile is tried a few times only.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (exchange(p) == 0) {
            if (!in_place(p)) {
                (void)exchange(p);
                return failure(PlaceResult::SWAPPED, EIO);
            }
            // The new file's name holds the old file now, or a folder swapped
            // in for it, which goes back.
            if (holds_folder(p.from_fd, p.from_leaf)) {
                (void)exchange(p);
                return failure(PlaceResult::FOLDER_IN_WAY, EISDIR);
            }
            if (!p.kept_leaf.empty()) return Placed{.result = PlaceResult::PLACED, .kept_as = p.from_leaf};
            ::unlinkat(p.from_fd, p.from_leaf.c_str(), 0);
            return Placed{.result = PlaceResult::PLACED, .kept_as = {}};
        }
        if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return std::nullopt;
        if (errno != ENOENT) return failure(PlaceResult::FAILED, errno);
        // No file under the target's name yet, or none under the new one's any more.
        if (move_no_replace(p.from_fd, p.from_leaf, p.to_fd, p.to_leaf) == 0) {
            if (in_place(p)) return Placed{.result = PlaceResult::PLACED, .kept_as = {}};
            // The name swapped in leaves the target's place again.
            (void)move_no_replace(p.to_fd, p.to_leaf, p.from_fd, p.from_leaf);
            return failure(PlaceResult::SWAPPED, EIO);
        }
        if (errno == ENOENT) return failure(PlaceResult::SWAPPED, EIO);
        if (errno != EEXIST) return failure(PlaceResult::FAILED, errno);
    }
    return failure(PlaceResult::SWAPPED, EIO);
}

// A plain rename, checked just before and again after: a swap in between is
// reported, and the old file is put back when a second link kept it.
Placed place_by_rename(const Placement& p) {
    const bool kept =
        !p.kept_leaf.empty() && ::linkat(p.to_fd, p.to_leaf.c_str(), p.from_fd, p.kept_leaf.c_str(), 0) == 0;
    if (::renameat(p.from_fd, p.from_leaf.c_str(), p.to_fd, p.to_leaf.c_str()) != 0) {
        const int error = errno;
        if (kept) ::unlinkat(p.from_fd, p.kept_leaf.c_str(), 0);
        return failure(PlaceResult::FAILED, error);
    }
    Placed placed{.result = PlaceResult::PLACED, .kept_as = kept ? p.kept_leaf : std::string()};
    if (in_place(p)) return placed;
    if (kept) ::renameat(p.from_fd, p.kept_leaf.c_str(), p.to_fd, p.to_leaf.c_str());
    return failure(PlaceResult::SWAPPED, EIO);
}

}  // namespace

std::optional<FileIdentity> identity_of(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return FileIdentity{.device = static_cast<uint64_t>(info.st_dev), .inode = static_cast<uint64_t>(info.st_ino)};
}

bool name_holds(int folder_fd, const std::string& leaf, FileIdentity identity) {
    struct stat info {};
    if (::fstatat(folder_fd, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    return S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_dev) == identity.device &&
           static_cast<uint64_t>(info.st_ino) == identity.inode;
}

std::optional<mode_t> replaced_mode(int folder_fd, const std::string& leaf) {
    struct stat info {};
    if (::fstatat(folder_fd, leaf.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return info.st_mode & KEPT_PERMISSION_BITS;
}

unsigned new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<unsigned>(0666 & ~mask);
}

int create_exclusive(int folder_fd, const std::string& leaf, mode_t mode, const ReplaceFaults* faults) {
    if (fails(faults, ReplaceStep::CREATE)) return -1;
    return ::openat(folder_fd, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

PrivateFolder make_private_folder(int parent_fd, const std::string& parent_path, const std::string& prefix) {
    std::string pattern = parent_path + "/" + prefix + "XXXXXX";
    // A stop between the folder's making and its registration would leave it behind.
    const StopSignalsHeld held;
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    std::string name = pattern.substr(parent_path.size() + 1);
    const int fd = ::openat(parent_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat folder {};
    if (fd < 0 || ::fstat(fd, &folder) != 0 || !S_ISDIR(folder.st_mode) || folder.st_uid != ::geteuid() ||
        (folder.st_mode & 0077) != 0) {
        if (fd >= 0) ::close(fd);
        return {.result = FolderResult::TAKEN, .fd = -1, .name = {}, .cleanup_slot = -1};
    }
    const int slot = remember_private_folder(fd, parent_fd, name);
    return {.result = FolderResult::MADE, .fd = fd, .name = std::move(name), .cleanup_slot = slot};
}

NewFile create_numbered(int folder_fd, const std::string& folder_path, const std::string& prefix, int max_tries,
                        std::optional<mode_t> mode, const ReplaceFaults* faults) {
    for (int n = 1; n <= max_tries; ++n) {
        const std::string leaf = prefix + std::to_string(n) + ".tmp";
        // A stop between the file's making and its registration would leave it behind.
        const StopSignalsHeld held;
        const int fd = create_exclusive(folder_fd, leaf, 0666, faults);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        const std::string path = folder_path + "/" + leaf;
        // All slots taken or a path too long: the file is still removed by its
        // writer, only not by a signal.
        (void)remember_temporary_file(path);
        const std::optional<FileIdentity> identity = identity_of(fd);
        if (!identity || (mode && ::fchmod(fd, *mode) != 0)) {
            const int error = errno;
            ::close(fd);
            ::unlinkat(folder_fd, leaf.c_str(), 0);
            forget_temporary_file(path);
            errno = error;
            return {};
        }
        return {.result = CreateResult::MADE, .fd = fd, .leaf = leaf, .path = path, .identity = *identity};
    }
    return {.result = CreateResult::ALL_TAKEN, .fd = -1, .leaf = {}, .path = {}, .identity = {}};
}

bool write_fully(int fd, std::span<const uint8_t> bytes, const ReplaceFaults* faults) {
    while (!bytes.empty()) {
        if (fails(faults, ReplaceStep::WRITE)) return false;
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (wrote == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(wrote));
    }
    return true;
}

bool sync_file(int fd, const ReplaceFaults* faults) {
    return !fails(faults, ReplaceStep::SYNC_FILE) && ::fsync(fd) == 0;
}

bool sync_folder(int folder_fd, const ReplaceFaults* faults) {
    return !fails(faults, ReplaceStep::SYNC_FOLDER) && ::fsync(folder_fd) == 0;
}

Placed place_file(const Placement& placement, const ReplaceFaults* faults) {
    if (fails(faults, ReplaceStep::PLACE)) return {};
    if (holds_folder(placement.to_fd, placement.to_leaf)) return failure(PlaceResult::FOLDER_IN_WAY, EISDIR);
    // A name that no longer holds the file is never moved: it is whoever put it there's.
    if (!name_holds(placement.from_fd, placement.from_leaf, placement.identity))
        return failure(PlaceResult::SWAPPED, EIO);
    const StopSignalsHeld held;
    if (std::optional<Placed> exchanged = place_by_exchange(placement)) return *exchanged;
    return place_by_rename(placement);
}

void put_back(const Placement& placement, const Placed& placed) {
    if (!placed.ok()) return;
    const StopSignalsHeld held;
    if (!placed.kept_as.empty()) {
        ::renameat(placement.from_fd, placed.kept_as.c_str(), placement.to_fd, placement.to_leaf.c_str());
    } else if (name_holds(placement.to_fd, placement.to_leaf, placement.identity)) {
        ::unlinkat(placement.to_fd, placement.to_leaf.c_str(), 0);
    }
}

}  // namespace hostfs
