// The one way the tools put an output on the disk. Its files are written in a
// private folder (mode 0700, made with mkdtemp beside the output), under their
// final names, and only when all are complete are they renamed into place, the
// companions first and the output itself last; then the folder goes. Nobody
// else can reach into the folder, so no link swapped in by another user is
// ever written through, and a folder moved or replaced by someone else ends
// the job with a write error before anything is replaced. A failure on the
// way leaves the old files, or none, never a mix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hostfs/durable_replace.h"

namespace hostfs {

enum class OutputError {
    NONE,
    NOT_A_FILE_PLACE,    // the output's name holds a directory, a FIFO or a device
    CREATE_FAILED,       // no private folder (or file in it) could be made
    WRITE_FAILED,        // a file of the output could not be written or synced
    SWAPPED,             // the private folder was moved or replaced by someone else
    RENAME_FAILED,       // a file could not be put in place; what was replaced is back
    FOLDER_SYNC_FAILED,  // everything is in place, but the folder did not reach the disk
};

struct [[nodiscard]] OutputStatus {
    OutputError error = OutputError::NONE;
    std::string reason;  // a short lower-case phrase without the file's name, such as "cannot write it (...)"
    bool ok() const { return error == OutputError::NONE; }
};

// Whether target may take an output: nothing there yet or a regular file
// (NOT_A_FILE_PLACE otherwise), asked before any work.
OutputStatus output_place(const std::string& target);

class PrivateOutput {
public:
    PrivateOutput() = default;
    PrivateOutput(const PrivateOutput&) = delete;
    PrivateOutput& operator=(const PrivateOutput&) = delete;
    // Removes the folder and everything in it unless committed.
    ~PrivateOutput();

    OutputStatus begin(const std::string& target);
    const std::string& target() const { return target_; }
    // Where a writer opens the output: the target's own name inside the private
    // folder, reached through the folder's descriptor, so that no rename of the
    // folder can redirect it. Companions go beside it (path() + ".aux.xml", or
    // its stem + ".hdr").
    const std::string& path() const { return path_; }

    // Creates the output's file in the folder for the caller to write; -1 with the reason.
    int create_file(std::string& reason);

    // Puts every file of the folder in place. The names of the files placed come
    // back (the output's own name among them).
    OutputStatus commit(std::vector<std::string>& placed);
    OutputStatus commit();

    // Removes what was written; the old files stay as they are.
    void discard();

private:
    friend OutputStatus commit_together(std::span<PrivateOutput* const> outputs);
    // Lists, syncs and checks the folder's files; changes nothing outside it.
    OutputStatus stage();
    // Renames the staged files into place, keeping what they replace.
    OutputStatus place();
    // Puts back what place() replaced.
    void put_back();
    // The staged file i on its way from the folder to its place beside the target.
    Placement placement(size_t i) const;
    bool same_folder_as(const PrivateOutput& other) const;
    void close_folder();

    std::vector<std::string> names_;        // staged, the output's own name last
    std::vector<FileIdentity> identities_;  // which file each staged name holds
    std::vector<std::string> placed_;       // renamed into place so far
    std::vector<Placed> placements_;        // how each was placed: where what it replaced waits

    std::string target_;
    std::string name_;         // the target's file name
    std::string folder_name_;  // the private folder's name beside the target
    std::string path_;
    int parent_fd_ = -1;
    int folder_fd_ = -1;
    int cleanup_slot_ = -1;
};

// Puts the files of several outputs in place as one (an image and its
// sidecar): all are synced and checked before any is renamed, and a failed
// rename puts back what every one of them replaced. The stop signals wait
// while the files are renamed (or put back), so that an interrupt ends the
// program with the whole new set in place or the whole old one, never a mix.
// The outputs are done with afterwards, whatever the result.
OutputStatus commit_together(std::span<PrivateOutput* const> outputs);

// Writes all of bytes to fd, through the output's fault point; false with errno set.
bool write_fully(int fd, std::span<const uint8_t> bytes);

// The phrase of an errno value, lower case: "no space left on device".
std::string errno_phrase(int error);

}  // namespace hostfs
