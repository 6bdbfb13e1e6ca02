// A new file takes the place of its target only once it is complete: it is
// written in a private folder beside the target, under the target's own name,
// and then renamed over it with every companion its writer put beside it, so
// a failed job leaves the old files (or none) and never half of one. The new
// files reach the disk before their names do (and the folder after them),
// they keep the permission bits of the files they replace, and an interrupt
// while they are written removes them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "hostfs/private_output.h"

namespace hosttools {

class FileReplacement {
public:
    // Makes the private folder beside target; false with the reason when the
    // directory takes no new file or target names a directory, FIFO or device.
    bool begin(const std::string& target, std::string& reason);
    // Where the writer opens the new file (its companions go beside it).
    const std::string& temporary() const { return output_.path(); }
    const std::string& target() const { return output_.target(); }
    // Creates the new file for the caller to write with hostfs::write_fully; -1 with the reason.
    int create_file(std::string& reason) { return output_.create_file(reason); }

    // Puts the new file and its companions in place. The names placed (the
    // target's file name among them, "OUT.tif.aux.xml", "OUT.hdr") come back.
    bool commit(std::vector<std::string>& placed_names, std::string& reason);
    bool commit(std::string& reason);
    // Puts this new file and another's (a sidecar, a mask) in place as one:
    // both or neither.
    bool commit_with(FileReplacement& other, std::string& reason);
    // The same with several others.
    bool commit_with(std::span<FileReplacement* const> others, std::string& reason);

private:
    hostfs::PrivateOutput output_;
};

// The reason of the last failed system call, as a short lower-case phrase.
std::string system_reason();

}  // namespace hosttools
