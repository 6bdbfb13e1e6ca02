#include "hostfs/private_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "hostfs/output_faults.h"
#include "hostfs/signal_cleanup.h"

namespace hostfs {

namespace {

namespace fs = std::filesystem;

constexpr const char* FOLDER_STEM = "~sparn~";
// A replaced file waits inside the private folder until everything is in
// place, so that a failed rename can put it back: under its own name where the
// host exchanges the two names, else as a second link under this prefix.
constexpr const char* KEPT_PREFIX = "~kept~";

bool fails(OutputStep step) {
    if (!output_step_fails(step)) return false;
    errno = EIO;
    return true;
}

// The output's fault point, as the shared steps of a replace ask it: each
// step under the output's name for it, the placement as the rename given.
class OutputFaults final : public ReplaceFaults {
public:
    explicit OutputFaults(OutputStep place_step = OutputStep::RENAME) : place_step_(place_step) {}
    bool fails(ReplaceStep step) const override {
        return output_step_fails(step == ReplaceStep::PLACE ? place_step_ : STEP_NAMES[static_cast<size_t>(step)]);
    }

private:
    // In the order of ReplaceStep; the placement's entry stands for RENAME_COMPANION too.
    static constexpr std::array<OutputStep, REPLACE_STEP_COUNT> STEP_NAMES{
        OutputStep::CREATE_FILE, OutputStep::WRITE, OutputStep::SYNC_FILE, OutputStep::RENAME, OutputStep::SYNC_FOLDER};
    OutputStep place_step_;
};

std::string failed(const char* what) {
    return std::string(what) + " (" + errno_phrase(errno) + ")";
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The files of the folder the writer left, the kept ones aside.
bool list_folder(int folder_fd, std::vector<std::string>& names, std::string& odd) {
    names.clear();
    const int listing = ::dup(folder_fd);
    if (listing < 0) return false;
    DIR* folder = ::fdopendir(listing);
    if (folder == nullptr) {
        ::close(listing);
        return false;
    }
    ::rewinddir(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || name.starts_with(KEPT_PREFIX)) continue;
        struct stat info {};
        if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) {
            odd = name;
            continue;
        }
        names.push_back(name);
    }
    ::closedir(folder);
    return true;
}

void remove_entries(int folder_fd) {
    std::vector<std::string> names;
    std::string odd;
    for (int round = 0; round < 4; ++round) {
        const int listing = ::dup(folder_fd);
        if (listing < 0) return;
        DIR* folder = ::fdopendir(listing);
        if (folder == nullptr) {
            ::close(listing);
            return;
        }
        ::rewinddir(folder);
        names.clear();
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(folder);
        if (names.empty()) return;
        for (const std::string& name : names) {
            if (::unlinkat(folder_fd, name.c_str(), 0) != 0) ::unlinkat(folder_fd, name.c_str(), AT_REMOVEDIR);
        }
    }
}

}  // namespace

std::string errno_phrase(int error) {
    std::string phrase = std::strerror(error);
    if (!phrase.empty()) phrase[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(phrase[0])));
    return phrase;
}

bool write_fully(int fd, std::span<const uint8_t> bytes) {
    const OutputFaults faults;
    return write_fully(fd, bytes, &faults);
}

OutputStatus output_place(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    // A rename would fail on a directory, and would put a plain file in place of a FIFO or a device.
    const char* kind = S_ISDIR(info.st_mode) ? "a directory" : S_ISFIFO(info.st_mode) ? "a FIFO" : "a device";
    return {OutputError::NOT_A_FILE_PLACE, std::string("cannot replace it (is ") + kind + ")"};
}

PrivateOutput::~PrivateOutput() {
    discard();
}

OutputStatus PrivateOutput::begin(const std::string& target) {
    discard();
    target_ = target;
    const fs::path path(target);
    name_ = path.filename().string();
    if (name_.empty() || name_ == "." || name_ == "..")
        return {OutputError::NOT_A_FILE_PLACE, "is a directory; give a file name"};
    if (OutputStatus place = output_place(target); !place.ok()) return place;
    const std::string parent = path.has_parent_path() ? path.parent_path().string() : std::string(".");
    // The handlers are set up before the folder exists, so no interrupt can leave it behind.
    install_signal_cleanup();
    parent_fd_ = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent_fd_ < 0) return {OutputError::CREATE_FAILED, failed("cannot write a new file there")};
    if (fails(OutputStep::CREATE_FOLDER)) {
        const OutputStatus status{OutputError::CREATE_FAILED, failed("cannot write a new file there")};
        close_folder();
        return status;
    }
    PrivateFolder made = make_private_folder(parent_fd_, parent, std::string(FOLDER_STEM));
    if (made.result == FolderResult::FAILED) {
        const OutputStatus status{OutputError::CREATE_FAILED, failed("cannot write a new file there")};
        close_folder();
        return status;
    }
    if (made.result == FolderResult::TAKEN) {
        // Someone took the name between its making and its opening: it is theirs, not touched.
        close_folder();
        return {OutputError::SWAPPED, "cannot write it: its temporary folder was replaced by someone else"};
    }
    folder_fd_ = made.fd;
    folder_name_ = std::move(made.name);
    cleanup_slot_ = made.cleanup_slot;
    const std::string pattern = (fs::path(parent) / folder_name_).string();
    const std::string through_descriptor = "/proc/self/fd/" + std::to_string(folder_fd_);
    path_ = (::access(through_descriptor.c_str(), W_OK) == 0 ? fs::path(through_descriptor) / name_
                                                             : fs::path(pattern) / name_)
                .string();
    return {};
}

int PrivateOutput::create_file(std::string& reason) {
    const OutputFaults faults;
    const int fd = create_exclusive(folder_fd_, name_, 0600, &faults);
    if (fd < 0) reason = failed("cannot write it");
    return fd;
}

OutputStatus PrivateOutput::commit() {
    std::vector<std::string> placed;
    return commit(placed);
}

OutputStatus PrivateOutput::commit(std::vector<std::string>& placed) {
    PrivateOutput* self = this;
    const OutputStatus status = commit_together(std::span(&self, 1));
    if (status.ok() || status.error == OutputError::FOLDER_SYNC_FAILED) placed = placed_;
    return status;
}

OutputStatus PrivateOutput::stage() {
    names_.clear();
    std::string odd;
    if (!list_folder(folder_fd_, names_, odd)) return {OutputError::WRITE_FAILED, failed("cannot write it")};
    if (!odd.empty())
        return {OutputError::WRITE_FAILED, "cannot write it: its format writes " + odd + ", which is not a plain file"};
    if (std::find(names_.begin(), names_.end(), name_) == names_.end())
        return {OutputError::WRITE_FAILED, "cannot write it: the writer left no file under its name"};
    // The companions first and the output last: a reader who finds the new output finds its companions too.
    std::sort(names_.begin(), names_.end());
    std::stable_partition(names_.begin(), names_.end(), [&](const std::string& name) { return name != name_; });
    identities_.clear();
    const OutputFaults faults;
    for (const std::string& name : names_) {
        const mode_t mode = replaced_mode(parent_fd_, name).value_or(static_cast<mode_t>(new_file_mode()));
        ::fchmodat(folder_fd_, name.c_str(), mode, 0);
        const int fd = ::openat(folder_fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool synced = fd >= 0 && sync_file(fd, &faults);
        const std::optional<FileIdentity> identity = synced ? identity_of(fd) : std::nullopt;
        const int error = errno;
        if (fd >= 0) ::close(fd);
        errno = error;
        if (!identity) return {OutputError::WRITE_FAILED, failed("cannot write it")};
        identities_.push_back(*identity);
    }
    struct stat own {};
    struct stat named {};
    if (::fstat(folder_fd_, &own) != 0 ||
        ::fstatat(parent_fd_, folder_name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !same_file(own, named)) {
        return {OutputError::SWAPPED, "cannot write it: its temporary folder " + folder_name_ +
                                          " was moved or replaced by someone else, so nothing was replaced"};
    }
    return {};
}

Placement PrivateOutput::placement(size_t i) const {
    return {.from_fd = folder_fd_,
            .from_leaf = names_[i],
            .to_fd = parent_fd_,
            .to_leaf = names_[i],
            .identity = identities_[i],
            .kept_leaf = KEPT_PREFIX + names_[i],
            .from_is_private = true};
}

OutputStatus PrivateOutput::place() {
    placed_.clear();
    placements_.clear();
    for (size_t i = 0; i < names_.size(); ++i) {
        // The earlier file under the name is kept in the folder until all are in place.
        const OutputFaults faults(names_[i] == name_ ? OutputStep::RENAME : OutputStep::RENAME_COMPANION);
        Placed placed = place_file(placement(i), &faults);
        if (!placed.ok()) return {OutputError::RENAME_FAILED, failed("cannot replace it")};
        placed_.push_back(names_[i]);
        placements_.push_back(std::move(placed));
    }
    return {};
}

void PrivateOutput::put_back() {
    for (size_t i = 0; i < placements_.size(); ++i) hostfs::put_back(placement(i), placements_[i]);
    placed_.clear();
    placements_.clear();
}

OutputStatus commit_together(std::span<PrivateOutput* const> outputs) {
    for (PrivateOutput* output : outputs) {
        if (OutputStatus staged = output->stage(); !staged.ok()) return staged;
    }
    {
        // An interrupt waits for the whole set: it finds every new file in place, or every old one back.
        const StopSignalsHeld held;
        for (size_t i = 0; i < outputs.size(); ++i) {
            if (OutputStatus placed = outputs[i]->place(); !placed.ok()) {
                // What any of them put in place goes back to what it replaced.
                for (size_t k = 0; k <= i; ++k) outputs[k]->put_back();
                return placed;
            }
        }
    }
    // One folder's sync makes every rename in it durable.
    bool synced = true;
    const OutputFaults faults;
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (i == 0 || !outputs[i]->same_folder_as(*outputs[0])) {
            synced = synced && sync_folder(outputs[i]->parent_fd_, &faults);
        }
    }
    const int error = errno;
    for (PrivateOutput* output : outputs) output->discard();
    errno = error;
    if (!synced) return {OutputError::FOLDER_SYNC_FAILED, failed("is in place but may not be on the disk")};
    return {};
}

bool PrivateOutput::same_folder_as(const PrivateOutput& other) const {
    struct stat mine {};
    struct stat theirs {};
    return ::fstat(parent_fd_, &mine) == 0 && ::fstat(other.parent_fd_, &theirs) == 0 && same_file(mine, theirs);
}

void PrivateOutput::discard() {
    if (folder_fd_ >= 0) {
        remove_entries(folder_fd_);
        struct stat own {};
        struct stat named {};
        if (::fstat(folder_fd_, &own) == 0 &&
            ::fstatat(parent_fd_, folder_name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(own, named))
            ::unlinkat(parent_fd_, folder_name_.c_str(), AT_REMOVEDIR);
    }
    close_folder();
    folder_name_.clear();
    path_.clear();
}

void PrivateOutput::close_folder() {
    forget_temporary(cleanup_slot_);
    cleanup_slot_ = -1;
    if (folder_fd_ >= 0) ::close(folder_fd_);
    if (parent_fd_ >= 0) ::close(parent_fd_);
    folder_fd_ = -1;
    parent_fd_ = -1;
}

}  // namespace hostfs
