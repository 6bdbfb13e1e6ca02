// Temporary files beside a target: made exclusively, kept track of by their
// identity, and renamed over the target only while their name still holds them.
//
// Another user of a shared folder can rename a link of their own over a
// temporary name at any moment. The DOS writes through the descriptor it made,
// so the link's target is never written; the rename checks that the name still
// holds that file, and exchanges it with the target atomically where the host
// can, so that a name swapped in at the very last instant is found and the old
// file put back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "platform/dos.h"
#include "platform/dos_errors.h"
#include "platform/termination_cleanup.h"

namespace pc {

namespace {

// The permission bits a replaced file passes on: read, write and execute for
// owner, group and others. Set-id bits are not carried over to a file written
// by another user.
constexpr mode_t KEPT_PERMISSION_BITS = 0777;

// Where path lies: its folder and its name there.
void split_host_path(const std::string& path, std::string& folder, std::string& leaf) {
    const size_t cut = path.find_last_of('/');
    folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
    leaf = cut == std::string::npos ? path : path.substr(cut + 1);
}

HostDescriptor open_folder(const std::string& folder) {
    return HostDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Whether leaf in folder is the regular file of that device and inode (never
// through a link).
bool name_holds(int folder, const std::string& leaf, uint64_t device, uint64_t inode) {
    struct stat info {};
    if (::fstatat(folder, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    return S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_dev) == device &&
           static_cast<uint64_t>(info.st_ino) == inode;
}

bool is_folder(int folder, const std::string& leaf) {
    struct stat info {};
    return ::fstatat(folder, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

// A temporary file about to take its target's place.
struct Placement {
    int from = -1;
    const std::string& from_leaf;
    int to = -1;
    const std::string& to_leaf;
    uint64_t device = 0;
    uint64_t inode = 0;

    // The target's name holds the temporary file.
    bool placed() const { return name_holds(to, to_leaf, device, inode); }
};

// With the names exchanged atomically the old file lies under the temporary
// name until the new one is found in place, so that a name swapped in between
// the last check and the exchange can be put back. Nothing when the host
// cannot exchange names.
std::optional<DosError> place_by_exchange(const Placement& p) {
#if defined(__GLIBC__) && defined(RENAME_EXCHANGE)
    const char* from_leaf = p.from_leaf.c_str();
    const char* to_leaf = p.to_leaf.c_str();
    // A target that comes and goes meanwhile is tried a few times only.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::renameat2(p.from, from_leaf, p.to, to_leaf, RENAME_EXCHANGE) == 0) {
            if (!p.placed()) {
                (void)::renameat2(p.from, from_leaf, p.to, to_leaf, RENAME_EXCHANGE);
                return DosError::IO_ERROR;
            }
            // The temporary name holds the old file now, or a folder swapped in
            // for it, which goes back.
            if (::unlinkat(p.from, from_leaf, 0) != 0 && errno == EISDIR) {
                (void)::renameat2(p.from, from_leaf, p.to, to_leaf, RENAME_EXCHANGE);
                return DosError::ACCESS_DENIED;
            }
            return DosError::NONE;
        }
        if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return std::nullopt;
        if (errno != ENOENT) return dos_error_from_errno(errno);
        // No file under the target's name yet, or none under the temporary's any more.
        if (::renameat2(p.from, from_leaf, p.to, to_leaf, RENAME_NOREPLACE) == 0) {
            if (p.placed()) return DosError::NONE;
            // The name swapped in leaves the target's place again.
            (void)::renameat2(p.to, to_leaf, p.from, from_leaf, RENAME_NOREPLACE);
            return DosError::IO_ERROR;
        }
        if (errno == ENOENT) return DosError::IO_ERROR;
        if (errno != EEXIST) return dos_error_from_errno(errno);
    }
    return DosError::IO_ERROR;
#else
    (void)p;
    return std::nullopt;
#endif
}

// Checked just before and again after: a swap in between is reported, though
// the old file is lost to it.
DosError place_by_rename(const Placement& p) {
    if (::renameat(p.from, p.from_leaf.c_str(), p.to, p.to_leaf.c_str()) != 0) return dos_error_from_errno(errno);
    return p.placed() ? DosError::NONE : DosError::IO_ERROR;
}

}  // namespace

DosError Dos::create_temporary_beside(std::string_view target, std::string& temporary, DosFile& file) {
    file.close();
    temporary.clear();
    if (!name_is_valid(target)) return DosError::INVALID_NAME;
    if (target.starts_with('/')) return DosError::ACCESS_DENIED;
    const std::string target_path = host_path(target);
    if (target_path.empty()) return DosError::NO_SUCH_DRIVE;
    if (fails_now(FileOperation::CREATE)) return DosError::IO_ERROR;
    // The directory part of the name: everything up to its last separator or drive colon.
    const size_t cut = target.find_last_of("\\/:");
    const std::string directory(cut == std::string_view::npos ? std::string_view{} : target.substr(0, cut + 1));
    std::string folder_path;
    std::string target_leaf;
    split_host_path(target_path, folder_path, target_leaf);
    HostDescriptor folder = open_folder(folder_path);
    if (!folder.valid()) return dos_error_from_errno(errno);
    // A private file stays private: the new one takes the bits of the one it replaces.
    struct stat replaced {};
    const bool replaces_file = ::stat(target_path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    // Every name another file, link or session holds is skipped; the bound only
    // keeps a folder full of them from holding the program for ever.
    constexpr int MAX_TRIES = 100'000;
    for (int n = 1; n <= MAX_TRIES; ++n) {
        const std::string leaf = "~sparn~" + std::to_string(n) + ".tmp";
        const int handle =
            ::openat(folder.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (handle < 0) {
            if (errno == EEXIST) continue;
            return dos_error_from_errno(errno);
        }
        const std::string path = folder_path + "/" + leaf;
        remember_temporary_file(path);
        struct stat made {};
        HostDescriptor kept(::fcntl(handle, F_DUPFD_CLOEXEC, 0));
        const bool set_up = kept.valid() && ::fstat(handle, &made) == 0 &&
                            (!replaces_file || ::fchmod(handle, replaced.st_mode & KEPT_PERMISSION_BITS) == 0);
        std::FILE* stream = set_up ? ::fdopen(handle, "wb") : nullptr;
        if (stream == nullptr) {
            const int error = errno;
            ::close(handle);
            ::unlinkat(folder.get(), leaf.c_str(), 0);
            forget_temporary_file(path);
            return dos_error_from_errno(error);
        }
        file.file_ = stream;
        file.owner_ = this;
        temporary = directory + leaf;
        temporaries_.push_back(TemporaryFile{.dos_name = temporary,
                                             .host_path = path,
                                             .folder = std::move(folder),
                                             .leaf = leaf,
                                             .file = std::move(kept),
                                             .device = static_cast<uint64_t>(made.st_dev),
                                             .inode = static_cast<uint64_t>(made.st_ino)});
        return DosError::NONE;
    }
    return DosError::ACCESS_DENIED;
}

Dos::TemporaryFile* Dos::find_temporary(std::string_view dos_name) {
    for (TemporaryFile& temporary : temporaries_) {
        if (temporary.dos_name == dos_name) return &temporary;
    }
    return nullptr;
}

void Dos::forget_temporary(const TemporaryFile& temporary) {
    forget_temporary_file(temporary.host_path);
    for (auto it = temporaries_.begin(); it != temporaries_.end(); ++it) {
        if (&*it == &temporary) {
            temporaries_.erase(it);
            return;
        }
    }
}

DosError Dos::remove_temporary(const TemporaryFile& temporary) {
    // A name that no longer holds the file is someone else's now: it stays.
    if (name_holds(temporary.folder.get(), temporary.leaf, temporary.device, temporary.inode) &&
        ::unlinkat(temporary.folder.get(), temporary.leaf.c_str(), 0) != 0) {
        return dos_error_from_errno(errno);
    }
    forget_temporary(temporary);
    return DosError::NONE;
}

DosError Dos::rename_temporary(const TemporaryFile& temporary, const std::string& target_path) {
    std::string target_folder_path;
    std::string target_leaf;
    split_host_path(target_path, target_folder_path, target_leaf);
    const HostDescriptor target_folder = open_folder(target_folder_path);
    if (!target_folder.valid()) return dos_error_from_errno(errno);
    const Placement placement{.from = temporary.folder.get(),
                              .from_leaf = temporary.leaf,
                              .to = target_folder.get(),
                              .to_leaf = target_leaf,
                              .device = temporary.device,
                              .inode = temporary.inode};
    if (is_folder(placement.to, target_leaf)) return DosError::ACCESS_DENIED;
    // A name that no longer holds the file is never renamed: the caller's
    // remove then leaves it to whoever put it there.
    if (!name_holds(placement.from, temporary.leaf, temporary.device, temporary.inode)) return DosError::IO_ERROR;
    const std::optional<DosError> exchanged = place_by_exchange(placement);
    const DosError result = exchanged ? *exchanged : place_by_rename(placement);
    if (result == DosError::NONE) forget_temporary(temporary);
    return result;
}

}  // namespace pc
