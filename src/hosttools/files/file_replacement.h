// A new file takes the place of its target only once it is complete: it is
// written under a temporary name beside the target and then renamed over it,
// so a failed conversion leaves the old file (or none) and never half of one.
// The new file reaches the disk before its name does (and the folder after it),
// it keeps the permission bits of the file it replaces, and an interrupt while
// it is written removes it.
#pragma once

#include <string>
#include <vector>

namespace hosttools {

class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Removes the temporary file and its companions unless they were committed.
    ~FileReplacement();

    // Reserves a temporary file beside target that keeps target's extension;
    // false with the reason when the directory takes no new file.
    bool begin(const std::string& target, std::string& reason);
    const std::string& temporary() const { return temporary_; }
    const std::string& target() const { return target_; }

    // Renames the temporary file to the target, and every companion file a
    // writer left beside it (TEMP.aux.xml becomes TARGET.aux.xml). The suffixes
    // of the companions moved come back in moved_suffixes.
    bool commit(std::vector<std::string>& moved_suffixes, std::string& reason);
    bool commit(std::string& reason);

private:
    void discard();

    std::string target_;
    std::string temporary_;
    bool committed_ = false;
    // The permission bits the new file gets: the replaced file's, or a new file's.
    unsigned mode_ = 0;
    // The interrupt handlers' slot of the temporary file.
    int cleanup_slot_ = -1;
};

// The reason of the last failed system call, as a short lower-case phrase.
std::string system_reason();

}  // namespace hosttools
