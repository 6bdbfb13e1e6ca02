// A session that is told to stop (terminated, hung up, interrupted) removes the
// temporary files the DOS has made and not yet renamed or removed, and ends
// with 128 + the signal: a half-written ~sparn~N.tmp never stays behind.
#pragma once

#include <string>

namespace pc {

// Sets the handlers up; the launcher calls it once before the system runs.
void install_termination_cleanup();

// The DOS's record of its temporary files, by host path.
void remember_temporary_file(const std::string& host_path);
void forget_temporary_file(const std::string& host_path);

}  // namespace pc
