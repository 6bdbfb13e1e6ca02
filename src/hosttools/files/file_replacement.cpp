#include "hosttools/files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "hosttools/files/interrupt_cleanup.h"

namespace hosttools {

namespace fs = std::filesystem;

namespace {

constexpr const char* TEMPORARY_STEM = "~sparn~";

// The permissions an ordinary new file gets, which mkstemps does not give.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

std::vector<fs::path> companions_of(const fs::path& temporary) {
    std::vector<fs::path> found;
    std::error_code error;
    const std::string name = temporary.filename().string();
    const fs::path directory = temporary.has_parent_path() ? temporary.parent_path() : fs::path(".");
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string other = entry.path().filename().string();
        if (other.size() > name.size() && other.compare(0, name.size(), name) == 0) found.push_back(entry.path());
    }
    return found;
}

// The permission bits of the file that stands at target, or a new file's.
mode_t mode_for(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
    return new_file_mode();
}

// Moves the bytes of a closed file down to the disk.
bool sync_file(const std::string& path) {
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return false;
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
}

// Best effort: before the folder reaches the disk a power cut brings the old file back, which is whole.
void sync_folder_of(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    (void)::fsync(handle);
    ::close(handle);
}

}  // namespace

std::string system_reason() {
    std::string reason = std::strerror(errno);
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

FileReplacement::~FileReplacement() {
    if (!committed_) discard();
}

bool FileReplacement::begin(const std::string& target, std::string& reason) {
    discard();
    committed_ = false;
    target_ = target;
    const fs::path path(target);
    const std::string extension = path.extension().string();
    std::string pattern = (path.parent_path() / (std::string(TEMPORARY_STEM) + "XXXXXX" + extension)).string();
    // The handlers are set up before the file exists, so no interrupt can leave it behind.
    install_interrupt_cleanup();
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(extension.size()));
    if (fd < 0) {
        reason = "cannot write a new file there (" + system_reason() + ")";
        return false;
    }
    cleanup_slot_ = remember_temporary(pattern);
    mode_ = mode_for(target);
    ::fchmod(fd, static_cast<mode_t>(mode_));
    ::close(fd);
    temporary_ = pattern;
    return true;
}

bool FileReplacement::commit(std::vector<std::string>& moved_suffixes, std::string& reason) {
    moved_suffixes.clear();
    const auto companions = companions_of(temporary_);
    // A writer may have made the file anew under the name: the bits are set again.
    ::chmod(temporary_.c_str(), static_cast<mode_t>(mode_));
    if (!sync_file(temporary_)) {
        reason = "cannot write it (" + system_reason() + ")";
        return false;
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        reason = "cannot replace it (" + system_reason() + ")";
        return false;
    }
    committed_ = true;
    const std::string temporary_name = fs::path(temporary_).filename().string();
    for (const auto& companion : companions) {
        const std::string suffix = companion.filename().string().substr(temporary_name.size());
        const std::string renamed = target_ + suffix;
        if (std::rename(companion.c_str(), renamed.c_str()) == 0) {
            moved_suffixes.push_back(suffix);
        } else {
            std::remove(companion.c_str());
        }
    }
    forget_temporary(cleanup_slot_);
    cleanup_slot_ = -1;
    sync_folder_of(target_);
    return true;
}

bool FileReplacement::commit(std::string& reason) {
    std::vector<std::string> moved;
    return commit(moved, reason);
}

void FileReplacement::discard() {
    if (temporary_.empty()) return;
    for (const auto& companion : companions_of(temporary_)) std::remove(companion.c_str());
    std::remove(temporary_.c_str());
    temporary_.clear();
    forget_temporary(cleanup_slot_);
    cleanup_slot_ = -1;
}

}  // namespace hosttools
