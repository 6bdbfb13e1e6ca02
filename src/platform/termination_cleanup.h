// A session that is told to stop (terminated, hung up, interrupted) removes the
// temporary files the DOS has made and not yet renamed or removed, and ends
// with 128 + the signal: a half-written ~sparn~N.tmp never stays behind. The
// work is the host files' signal cleanup, shared with the command-line tools.
#pragma once

#include <memory>
#include <string>

namespace hostfs {
class StopSignalsHeld;
}

namespace pc {

// Sets the handlers up; the launcher calls it once before the system runs. A
// signal the session was started with ignored (nohup, a background job) stays
// ignored, and a file-size limit makes a write fail instead of ending the session.
void install_termination_cleanup();

// The DOS's record of its temporary files, by host path.
void remember_temporary_file(const std::string& host_path);
void forget_temporary_file(const std::string& host_path);

// While one lives, a signal that would stop the session waits, and takes
// effect when it goes: a file and the companion saved with it are put in
// place as one, so that a stop finds both new or both old.
class StopsHeld {
public:
    StopsHeld();
    ~StopsHeld();
    StopsHeld(const StopsHeld&) = delete;
    StopsHeld& operator=(const StopsHeld&) = delete;

private:
    std::unique_ptr<hostfs::StopSignalsHeld> held_;
};

}  // namespace pc
