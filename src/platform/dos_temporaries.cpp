// Temporary files beside a target: made exclusively, kept track of by their
// identity, and renamed over the target only while their name still holds them.
//
// Another user of a shared folder can rename a link of their own over a
// temporary name at any moment. The DOS writes through the descriptor it made,
// so the link's target is never written; the rename checks that the name still
// holds that file, and exchanges it with the target atomically where the host
// can, so that a name swapped in at the very last instant is found and the old
// file put back. The steps are the host files' own, shared with the frontends'
// snapshots and the tools' outputs.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "hostfs/durable_replace.h"
#include "platform/dos.h"
#include "platform/dos_errors.h"
#include "platform/termination_cleanup.h"

namespace pc {

namespace {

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
    const std::optional<mode_t> mode = hostfs::replaced_mode(folder.get(), target_leaf);
    // Every name another file, link or session holds is skipped; the bound only
    // keeps a folder full of them from holding the program for ever.
    constexpr int MAX_TRIES = 100'000;
    const hostfs::NewFile made = hostfs::create_numbered(folder.get(), folder_path, "~sparn~", MAX_TRIES, mode);
    if (made.result == hostfs::CreateResult::ALL_TAKEN) return DosError::ACCESS_DENIED;
    if (made.result == hostfs::CreateResult::FAILED) return dos_error_from_errno(errno);
    // The DOS writes through a stream of its own and keeps a second descriptor,
    // so that no other file can take the identity of this one until it is renamed.
    HostDescriptor kept(::fcntl(made.fd, F_DUPFD_CLOEXEC, 0));
    std::FILE* stream = kept.valid() ? ::fdopen(made.fd, "wb") : nullptr;
    if (stream == nullptr) {
        const int error = errno;
        ::close(made.fd);
        ::unlinkat(folder.get(), made.leaf.c_str(), 0);
        forget_temporary_file(made.path);
        return dos_error_from_errno(error);
    }
    file.file_ = stream;
    file.owner_ = this;
    temporary = directory + made.leaf;
    temporaries_.push_back(TemporaryFile{.dos_name = temporary,
                                         .host_path = made.path,
                                         .folder = std::move(folder),
                                         .leaf = made.leaf,
                                         .file = std::move(kept),
                                         .device = made.identity.device,
                                         .inode = made.identity.inode});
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
    // remove then leaves it to whoever put it there.
    const hostfs::Placed placed = hostfs::place_file({.from_fd = temporary.folder.get(),
                                                      .from_leaf = temporary.leaf,
                                                      .to_fd = target_folder.get(),
                                                      .to_leaf = target_leaf,
                                                      .identity = identity(temporary.device, temporary.inode),
                                                      .kept_leaf = {},
                                                      .from_is_private = false});
    switch (placed.result) {
        case hostfs::PlaceResult::PLACED:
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
