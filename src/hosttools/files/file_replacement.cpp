/*
 * Wraps hostfs::PrivateOutput and turns its status into a bool and a reason, which is written only
 * on failure. begin comes first, because it gives the output its target; the file is then created
 * and written, and a commit ends the job.
 */
#include "hosttools/files/file_replacement.h"

#include <cerrno>

namespace hosttools {

// Call it straight after the failure, before a close or other cleanup can change errno.
std::string system_reason() {
    return hostfs::errno_phrase(errno);
}

bool FileReplacement::begin(const std::string& target, std::string& reason) {
    const hostfs::OutputStatus status = output_.begin(target);
    if (!status.ok()) reason = status.reason;
    return status.ok();
}

bool FileReplacement::commit(std::vector<std::string>& placed_names, std::string& reason) {
    const hostfs::OutputStatus status = output_.commit(placed_names);
    if (!status.ok()) reason = status.reason;
    return status.ok();
}

bool FileReplacement::commit(std::string& reason) {
    std::vector<std::string> placed;
    return commit(placed, reason);
}

bool FileReplacement::commit_with(FileReplacement& other, std::string& reason) {
    FileReplacement* others[] = {&other};
    return commit_with(others, reason);
}

bool FileReplacement::commit_with(std::span<FileReplacement* const> others, std::string& reason) {
    // The others first and this one last, as a format's companions come before its file.
    std::vector<hostfs::PrivateOutput*> outputs;
    // Only pointers are gathered, so the others must live through the call. With no others this
    // file is committed alone by the same route.
    for (FileReplacement* other : others) outputs.push_back(&other->output_);
    outputs.push_back(&output_);
    const hostfs::OutputStatus status = hostfs::commit_together(outputs);
    if (!status.ok()) reason = status.reason;
    return status.ok();
}

}  // namespace hosttools
