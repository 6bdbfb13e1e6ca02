// Temporary files for a target: made exclusively inside a folder of their own,
// kept track of by their identity, and put in place only while their name
// still holds them.
//
// Another user of a shared folder can rename a link of their own over any name
// there at any moment. So the new file lies in a folder that mkdtemp makes for
// this user alone (mode 0700), opened without following a link and checked to
// be that user's directory: no name another user can reach ever holds the new
// file, nor the old one it is exchanged with, which is removed inside the
// folder. The folder goes with the file, on a rename, a removal or a failure,
// and the signal cleanup empties and removes it until then. The DOS writes
// through the descriptor it made, so nothing else is ever written. The steps
// are the host files' own, shared with the frontends' snapshots and the tools'
// outputs. The page's library cannot list a folder from a signal handler, so
// there the file lies beside the target, under a name checked before and after
// the move.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "hostfs/durable_replace.h"
#include "hostfs/signal_cleanup.h"
#include "platform/dos.h"
#include "platform/dos_errors.h"
#include "platform/termination_cleanup.h"

namespace pc {

namespace {

constexpr const char* TEMPORARY_PREFIX = "~sparn~";

// Every name another file, link or session holds is skipped; the bound only
// keeps a folder full of them from holding the program for ever.
constexpr int MAX_TRIES = 100'000;

// Where path lies: its folder and its name there.
void split_host_path(const std::string& path, std::string& folder, std::string& leaf) {
    const size_t cut = path.find_last_of('/');
    folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
    leaf = cut == std::string::npos ? path : path.substr(cut + 1);
}

HostDescriptor open_folder(const std::string& folder) {
    return HostDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

hostfs::FileIdentity identity(const uint64_t device, const uint64_t inode) {
    return {.device = device, .inode = inode};
}

#ifndef __EMSCRIPTEN__
// Whether name in the folder of parent_fd still holds the folder open as folder_fd.
bool name_holds_folder(int parent_fd, const std::string& name, int folder_fd) {
    struct stat own {};
    struct stat named {};
    return ::fstat(folder_fd, &own) == 0 && ::fstatat(parent_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           own.st_dev == named.st_dev && own.st_ino == named.st_ino;
}

// Removes the private folder's name, only while it still holds that folder.
void remove_private_folder(int parent_fd, const std::string& name, int folder_fd) {
    if (name_holds_folder(parent_fd, name, folder_fd)) ::unlinkat(parent_fd, name.c_str(), AT_REMOVEDIR);
}
#endif

}  // namespace

Dos::CleanupSlot::CleanupSlot(CleanupSlot&& other) noexcept : slot_(std::exchange(other.slot_, -1)) {}

Dos::CleanupSlot& Dos::CleanupSlot::operator=(CleanupSlot&& other) noexcept {
    if (this != &other) {
        hostfs::forget_temporary(slot_);
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

Dos::CleanupSlot::~CleanupSlot() {
    hostfs::forget_temporary(slot_);
}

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
    HostDescriptor parent = open_folder(folder_path);
    if (!parent.valid()) return dos_error_from_errno(errno);
    // A private file stays private: the new one takes the bits of the one it replaces.
    const std::optional<mode_t> mode = hostfs::replaced_mode(parent.get(), target_leaf);
#ifdef __EMSCRIPTEN__
    const hostfs::NewFile made = hostfs::create_numbered(parent.get(), folder_path, TEMPORARY_PREFIX, MAX_TRIES, mode);
    if (made.result == hostfs::CreateResult::ALL_TAKEN) return DosError::ACCESS_DENIED;
    if (made.result == hostfs::CreateResult::FAILED) return dos_error_from_errno(errno);
    HostDescriptor folder = std::move(parent);
    const std::string private_name;
    const int made_fd = made.fd;
    const std::string leaf = made.leaf;
    const std::string path = made.path;
    const hostfs::FileIdentity made_identity = made.identity;
    CleanupSlot cleanup;
    auto discard = [&] {
        ::unlinkat(folder.get(), leaf.c_str(), 0);
        forget_temporary_file(path);
    };
#else
    // The DOS name is a key of this DOS's alone: one no temporary of its own
    // holds, nor any file beside the target, so that it never hides one.
    std::string leaf;
    for (int n = 1; n <= MAX_TRIES && leaf.empty(); ++n) {
        std::string candidate = TEMPORARY_PREFIX + std::to_string(n) + ".tmp";
        struct stat info {};
        if (find_temporary(directory + candidate) == nullptr &&
            ::fstatat(parent.get(), candidate.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
            leaf = std::move(candidate);
        }
    }
    if (leaf.empty()) return DosError::ACCESS_DENIED;
    HostDescriptor folder;
    std::string private_name;
    CleanupSlot cleanup;
    // Another user may take the new folder's name before it is opened: that
    // one is theirs, never touched, and a new folder is made a few times only.
    constexpr int FOLDER_TRIES = 4;
    for (int attempt = 0; attempt < FOLDER_TRIES && !folder.valid(); ++attempt) {
        hostfs::PrivateFolder made = hostfs::make_private_folder(parent.get(), folder_path, TEMPORARY_PREFIX);
        if (made.result == hostfs::FolderResult::FAILED) return dos_error_from_errno(errno);
        if (made.result == hostfs::FolderResult::TAKEN) continue;
        folder = HostDescriptor(made.fd);
        private_name = std::move(made.name);
        // All slots taken: the folder is still removed by the DOS, only not by a signal.
        cleanup = CleanupSlot(made.cleanup_slot);
    }
    if (!folder.valid()) return DosError::IO_ERROR;
    auto discard = [&] {
        ::unlinkat(folder.get(), leaf.c_str(), 0);
        remove_private_folder(parent.get(), private_name, folder.get());
    };
    const int made_fd = hostfs::create_exclusive(folder.get(), leaf, 0600);
    if (made_fd < 0) {
        const int error = errno;
        discard();
        return dos_error_from_errno(error);
    }
    const std::optional<hostfs::FileIdentity> known = hostfs::identity_of(made_fd);
    const mode_t bits = mode.value_or(static_cast<mode_t>(hostfs::new_file_mode()));
    if (!known || ::fchmod(made_fd, bits) != 0) {
        const int error = errno;
        ::close(made_fd);
        discard();
        return dos_error_from_errno(error);
    }
    const hostfs::FileIdentity made_identity = *known;
    const std::string path = folder_path + "/" + private_name + "/" + leaf;
#endif
    // The DOS writes through a stream of its own and keeps a second descriptor,
    // so that no other file can take the identity of this one until it is renamed.
    HostDescriptor kept(::fcntl(made_fd, F_DUPFD_CLOEXEC, 0));
    std::FILE* stream = kept.valid() ? ::fdopen(made_fd, "wb") : nullptr;
    if (stream == nullptr) {
        const int error = errno;
        ::close(made_fd);
        discard();
        return dos_error_from_errno(error);
    }
    file.file_ = stream;
    file.owner_ = this;
    temporary = directory + leaf;
    temporaries_.push_back(TemporaryFile{.dos_name = temporary,
                                         .host_path = path,
                                         .parent = std::move(parent),
                                         .private_name = private_name,
                                         .folder = std::move(folder),
                                         .leaf = leaf,
                                         .file = std::move(kept),
                                         .device = made_identity.device,
                                         .inode = made_identity.inode,
                                         .cleanup = std::move(cleanup)});
    return DosError::NONE;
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
            // The signal cleanup lets go of the folder before its descriptors close.
            it->cleanup = CleanupSlot();
            temporaries_.erase(it);
            return;
        }
    }
}

DosError Dos::remove_temporary(const TemporaryFile& temporary) {
    // A name that no longer holds the file is someone else's now: it stays.
    if (hostfs::name_holds(temporary.folder.get(), temporary.leaf, identity(temporary.device, temporary.inode)) &&
        ::unlinkat(temporary.folder.get(), temporary.leaf.c_str(), 0) != 0) {
        return dos_error_from_errno(errno);
    }
#ifndef __EMSCRIPTEN__
    remove_private_folder(temporary.parent.get(), temporary.private_name, temporary.folder.get());
#endif
    forget_temporary(temporary);
    return DosError::NONE;
}

DosError Dos::rename_temporary(const TemporaryFile& temporary, const std::string& target_path) {
    std::string target_folder_path;
    std::string target_leaf;
    split_host_path(target_path, target_folder_path, target_leaf);
    const HostDescriptor target_folder = open_folder(target_folder_path);
    if (!target_folder.valid()) return dos_error_from_errno(errno);
    // A name that no longer holds the file is never renamed: the caller's
    // remove then leaves it to whoever put it there. Inside the private folder
    // no other user can swap a name, and the file it replaces is removed there.
    const hostfs::Placed placed = hostfs::place_file({.from_fd = temporary.folder.get(),
                                                      .from_leaf = temporary.leaf,
                                                      .to_fd = target_folder.get(),
                                                      .to_leaf = target_leaf,
                                                      .identity = identity(temporary.device, temporary.inode),
                                                      .kept_leaf = {},
                                                      .from_is_private = !temporary.private_name.empty()});
    switch (placed.result) {
        case hostfs::PlaceResult::PLACED:
#ifndef __EMSCRIPTEN__
            remove_private_folder(temporary.parent.get(), temporary.private_name, temporary.folder.get());
#endif
            forget_temporary(temporary);
            return DosError::NONE;
        case hostfs::PlaceResult::SWAPPED:
            return DosError::IO_ERROR;
        case hostfs::PlaceResult::FOLDER_IN_WAY:
            return DosError::ACCESS_DENIED;
        case hostfs::PlaceResult::FAILED:
            break;
    }
    return dos_error_from_errno(errno);
}

}  // namespace pc
