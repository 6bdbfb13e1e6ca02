/*
 * Writes a file by filling a temporary one in the same folder and moving it onto the wanted name.
 * The order carries the guarantee: the bytes are written and synced before the name changes hands,
 * so a failure up to then leaves the old file untouched. Names are resolved against one open
 * folder descriptor, and the identity taken at creation tells later whether a name still belongs
 * to this file.
 */
#include "platform/common/replaced_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "hostfs/durable_replace.h"
#include "platform/host_descriptor.h"
#include "platform/termination_cleanup.h"

namespace pc {

namespace {

constexpr const char* SWAPPED_REASON = "the new file was replaced by someone else's";

std::string host_reason() {
    return std::strerror(errno);
}

}  // namespace

bool replace_file(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& reason) {
    // A bare "a.txt" has no parent path, so its folder is "."; its temporary names start with
    // ".a.txt.~sparn~".
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    const std::string leaf = path.filename().string();
    const HostDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) {
        reason = host_reason();
        return false;
    }
    constexpr int MAX_TRIES = 1'000;
    const hostfs::NewFile made = hostfs::create_numbered(directory.get(), folder, "." + leaf + ".~sparn~", MAX_TRIES,
                                                         hostfs::replaced_mode(directory.get(), leaf));
    if (made.result != hostfs::CreateResult::MADE) {
        reason = made.result == hostfs::CreateResult::ALL_TAKEN ? "no free temporary name beside it" : host_reason();
        return false;
    }
    const HostDescriptor file(made.fd);
    bool ok = hostfs::write_fully(file.get(), bytes, nullptr) && hostfs::sync_file(file.get());
    if (!ok) {
        // The reason is read before unlinkat, which may overwrite errno.
        reason = host_reason();
        ::unlinkat(directory.get(), made.leaf.c_str(), 0);
    } else {
        const hostfs::Placed placed = hostfs::place_file({.from_fd = directory.get(),
                                                          .from_leaf = made.leaf,
                                                          .to_fd = directory.get(),
                                                          .to_leaf = leaf,
                                                          .identity = made.identity,
                                                          .kept_leaf = {},
                                                          .from_is_private = false});
        ok = placed.ok();
        if (placed.result == hostfs::PlaceResult::SWAPPED) {
            // Someone renamed a name of their own over the new file: it is theirs, and stays.
            reason = SWAPPED_REASON;
        } else if (!ok) {
            reason = host_reason();
            // The temporary name is removed only while it still holds the file made here; a file
            // someone else put there stays.
            if (hostfs::name_holds(directory.get(), made.leaf, made.identity))
                ::unlinkat(directory.get(), made.leaf.c_str(), 0);
        } else {
            (void)hostfs::sync_folder(directory.get());
        }
    }
    // Success and failure alike pass here once the temporary file was made, so its path does not
    // stay registered after the call.
    forget_temporary_file(made.path);
    return ok;
}

}  // namespace pc
