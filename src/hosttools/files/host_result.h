// What a file job of the command-line tools did, in the outcomes of the
// workbench's file jobs, with the one line the tool prints when it failed:
// the file's name and the host's reason (the system's error text, GDAL's
// message). The mains turn a failure into that line and status 1.
#pragma once

#include <string>
#include <utility>

#include "formats/file_result.h"

namespace hosttools {

struct [[nodiscard]] HostResult {
    formats::FileOutcome outcome = formats::FileOutcome::DONE;
    std::string reason;  // empty when done

    bool done() const { return outcome == formats::FileOutcome::DONE; }
};

inline HostResult host_done() {
    return HostResult{};
}

inline HostResult host_failure(formats::FileOutcome outcome, std::string reason) {
    return HostResult{outcome, std::move(reason)};
}

// The same result with the file's name before the reason ("a.dat: cannot open it (...)").
inline HostResult about(const std::string& file, HostResult result) {
    if (!result.done()) result.reason = file + ": " + result.reason;
    return result;
}

// A write that failed with the error number of the last system call: a full
// disk (or quota) is NO_SPACE, anything else WRITE_FAILED.
formats::FileOutcome write_outcome();

}  // namespace hosttools
