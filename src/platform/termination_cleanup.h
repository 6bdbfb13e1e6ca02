// A session that is told to stop (terminated, hung up, interrupted) removes the
// temporary files the DOS has made and not yet renamed or removed, and ends
// with 128 + the signal: a half-written ~sparn~N.tmp never stays behind. The
// work is the host files' signal cleanup, shared with the command-line tools.
#pragma once

#include <string>

namespace pc {

// Sets the handlers up; the launcher calls it once before the system runs. A
// signal the session was started with ignored (nohup, a background job) stays
// ignored, and a file-size limit makes a write fail instead of ending the session.
void install_termination_cleanup();

// The DOS's record of its temporary files, by host path.
void remember_temporary_file(const std::string& host_path);
void forget_temporary_file(const std::string& host_path);

}  // namespace pc
