#include "platform/common/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host_descriptor.h"
#include "platform/termination_cleanup.h"

namespace pc {

namespace {

std::string host_reason() {
    return std::strerror(errno);
}

bool write_all(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Whether name in folder is the file made (never through a link).
bool holds(int folder, const std::string& name, const struct stat& made) {
    struct stat now {};
    return ::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(now.st_mode) &&
           now.st_dev == made.st_dev && now.st_ino == made.st_ino;
}

}  // namespace

bool replace_file(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& reason) {
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    const std::string leaf = path.filename().string();
    const HostDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) {
        reason = host_reason();
        return false;
    }
    struct stat replaced {};
    const bool replaces_file = ::fstatat(directory.get(), leaf.c_str(), &replaced, 0) == 0 && S_ISREG(replaced.st_mode);
    constexpr int MAX_TRIES = 1'000;
    for (int n = 1; n <= MAX_TRIES; ++n) {
        const std::string temporary = "." + leaf + ".~sparn~" + std::to_string(n) + ".tmp";
        const HostDescriptor file(
            ::openat(directory.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file.valid()) {
            if (errno == EEXIST) continue;
            reason = host_reason();
            return false;
        }
        const std::string temporary_path = folder + "/" + temporary;
        remember_temporary_file(temporary_path);
        struct stat made {};
        bool ok = ::fstat(file.get(), &made) == 0 &&
                  (!replaces_file || ::fchmod(file.get(), replaced.st_mode & 0777) == 0) &&
                  write_all(file.get(), bytes);
        if (!ok) {
            reason = host_reason();
            ::unlinkat(directory.get(), temporary.c_str(), 0);
        } else if (!holds(directory.get(), temporary, made)) {
            // Someone renamed a name of their own over the new file: it is theirs, and stays.
            reason = "the new file was replaced by someone else's";
            ok = false;
        } else if (::renameat(directory.get(), temporary.c_str(), directory.get(), leaf.c_str()) != 0) {
            reason = host_reason();
            ::unlinkat(directory.get(), temporary.c_str(), 0);
            ok = false;
        } else if (!holds(directory.get(), leaf, made)) {
            reason = "the new file was replaced by someone else's";
            ok = false;
        }
        forget_temporary_file(temporary_path);
        return ok;
    }
    reason = "no free temporary name beside it";
    return false;
}

}  // namespace pc
