#include "platform/termination_cleanup.h"

#include "hostfs/signal_cleanup.h"

namespace pc {

// The DOS's temporary files live in the very slots the command-line tools use,
// and the same handlers remove them: one cleanup for every program of the house.
// Its handlers also make a file-size limit a failed write, which a save reports
// as its write error and cleans up after, instead of a death mid-save.
void install_termination_cleanup() {
    hostfs::install_signal_cleanup();
}

void remember_temporary_file(const std::string& host_path) {
    // All slots taken or a path too long: the file is still removed by its
    // writer, only not by a signal.
    (void)hostfs::remember_temporary_file(host_path);
}

void forget_temporary_file(const std::string& host_path) {
    hostfs::forget_temporary_file(host_path);
}

StopsHeld::StopsHeld() : held_(std::make_unique<hostfs::StopSignalsHeld>()) {}

StopsHeld::~StopsHeld() = default;

}  // namespace pc
