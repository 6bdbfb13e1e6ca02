/*
 * Finds, reads and replaces the text file that lies beside an image. A new sidecar takes two
 * steps: prepare writes it under a temporary name, and a commit, allowed only after prepare
 * succeeded, puts it in place. Whether the sidecar is empty is settled in prepare and steers both
 * commits: nothing is written then, and the commit removes the earlier file instead. For a reader,
 * an image without a sidecar is a success with found false.
 */
#include "hosttools/files/image_sidecar.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace hosttools {

namespace {

namespace fs = std::filesystem;

// The path of the sidecar that is there: NAME.GEO, else name.geo in the other case.
std::string existing_sidecar(const std::string& image_path) {
    const std::string path = sidecar_path(image_path);
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as a sidecar that is there.
    // Reading it then fails at the open, instead of passing the image off as one without a
    // sidecar.
    if (fs::exists(fs::symlink_status(path, error))) return path;
    const fs::path other = fs::path(path).replace_extension(fs::path(path).extension() == ".GEO" ? ".geo" : ".GEO");
    if (fs::exists(fs::symlink_status(other, error))) return other.string();
    return {};
}

bool plain_file_or_nothing(const std::string& path, std::string& message) {
    struct stat info {};
    // stat follows links, so a link to a regular file passes as a plain file.
    if (::stat(path.c_str(), &info) != 0) return true;  // nothing there (or a dangling link a rename replaces)
    if (S_ISREG(info.st_mode)) return true;
    message = path + ": is " +
              (S_ISDIR(info.st_mode)    ? "a directory"
               : S_ISFIFO(info.st_mode) ? "a FIFO"
                                        : "a device") +
              ", not a file sparn can replace; move it away";
    return false;
}

}  // namespace

std::string sidecar_path(const std::string& image_path) {
    fs::path path(image_path);
    const std::string extension = path.extension().string();
    // Only the first character after the dot decides: a.dat gives a.geo, a.DAT gives a.GEO, and a
    // name without an extension gets .GEO. The cast is needed because islower is undefined for
    // negative char values.
    const bool lower = extension.size() > 1 && std::islower(static_cast<unsigned char>(extension[1]));
    path.replace_extension(lower ? ".geo" : ".GEO");
    return path.string();
}

HostResult read_sidecar_of(const std::string& image_path, ImageSidecar& sidecar, bool& found) {
    using formats::FileOutcome;
    found = false;
    // Cleared before the search, so that an image without a sidecar does not keep the items of one
    // read earlier into the same object.
    sidecar = ImageSidecar{};
    const std::string path = existing_sidecar(image_path);
    if (path.empty()) return host_done();
    std::string message;
    // Must come before the open, since opening a FIFO for reading would wait for a writer.
    if (!plain_file_or_nothing(path, message)) return host_failure(FileOutcome::INPUT_OPEN_FAILED, message);
    std::ifstream in(path, std::ios::binary);
    if (!in) return host_failure(FileOutcome::INPUT_OPEN_FAILED, path + ": cannot read it (" + system_reason() + ")");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return host_failure(FileOutcome::READ_FAILED, path + ": cannot read it (" + system_reason() + ")");
    std::string reason;
    if (!parse_sidecar(text, sidecar, reason)) return host_failure(FileOutcome::FORMAT_REFUSED, path + ": " + reason);
    found = true;
    return host_done();
}

bool companion_place_usable(const std::string& path, std::string& message) {
    return plain_file_or_nothing(path, message);
}

HostResult PendingSidecar::prepare(const std::string& image_path, const ImageSidecar& sidecar,
                                   const std::string& program) {
    using formats::FileOutcome;
    path_ = sidecar_path(image_path);
    empty_ = sidecar.empty();
    std::string reason;
    // Checked for an empty sidecar as well, because its commit removes what lies at this path, and
    // fs::remove would also delete an empty directory.
    if (!plain_file_or_nothing(path_, reason)) return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, reason);
    if (empty_) return host_done();
    if (!replacement_.begin(path_, reason)) return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, path_ + ": " + reason);
    const int fd = replacement_.create_file(reason);
    if (fd < 0) return host_failure(write_outcome(), path_ + ": " + reason);
    const std::string text = format_sidecar(sidecar, fs::path(image_path).filename().string(), program);
    const bool written = hostfs::write_fully(fd, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // Taken before close for the sake of errno, as in prepare_dat_image.
    const FileOutcome outcome = write_outcome();
    const std::string why = path_ + ": cannot write it (" + system_reason() + ")";
    ::close(fd);
    if (!written) return host_failure(outcome, why);
    return host_done();
}

HostResult PendingSidecar::commit_with(FileReplacement& image) {
    std::string reason;
    // Works on a copy, so joined_ itself stays as it was. The order handed on is the joined
    // companions, then the sidecar, with the image's own file last.
    std::vector<FileReplacement*> companions = joined_;
    if (!empty_) companions.push_back(&replacement_);
    const bool placed = image.commit_with(companions, reason);
    if (!placed) return host_failure(formats::FileOutcome::WRITE_FAILED, image.target() + ": " + reason);
    // Reached only once the image is in place, so after a failed commit the earlier image still
    // has its sidecar. Having no file to remove is not an error.
    if (empty_) {
        std::error_code error;
        fs::remove(path_, error);
    }
    return host_done();
}

// Places or removes the sidecar on its own; companions added with join take part only in
// commit_with.
HostResult PendingSidecar::commit() {
    if (empty_) {
        std::error_code error;
        fs::remove(path_, error);
        return host_done();
    }
    std::string reason;
    if (!replacement_.commit(reason)) return host_failure(formats::FileOutcome::WRITE_FAILED, path_ + ": " + reason);
    return host_done();
}

}  // namespace hosttools
