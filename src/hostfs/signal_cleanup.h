// A program that is told to stop (interrupted, hung up, terminated) removes the
// temporary files and private folders of the outputs it was writing and ends
// with 128 + the signal, so nothing half-written stays behind. The handlers may
// only read what is published here in fixed buffers, so the records are slots.
// The command-line tools and the workbench's DOS share these slots and handlers;
// the page, which has no host files, builds them without the private folders.
#pragma once

#include <signal.h>

#include <string>

namespace hostfs {

// Holds the stop signals (interrupt, termination, hang-up) back while it lives,
// for a few renames that must all happen or none: one that arrives meanwhile is
// delivered when it ends, and its handler then finds the set whole. Nested
// holds end with the outermost.
class StopSignalsHeld {
public:
    StopSignalsHeld();
    ~StopSignalsHeld();
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t before_{};
};

// Sets the handlers up; once per process, later calls do nothing. A signal the
// program was started with ignored (nohup, a background job) stays ignored. A
// file-size limit becomes a failed write with its error instead of a death.
void install_signal_cleanup();

// A temporary file the handlers remove until it is forgotten; the slot comes
// back, -1 when all are taken or the path is too long. It sets no handlers up:
// the program that wants them installs them first.
int remember_temporary_file(const std::string& path);
// A private folder, by its descriptor and its name in the folder of parent_fd:
// the handlers (set up here if they are not yet) empty and remove it. The
// descriptors must stay open until forgotten.
int remember_private_folder(int folder_fd, int parent_fd, const std::string& name);
void forget_temporary(int slot);
// Forgets every temporary file remembered under this path, for a caller that
// keeps its files by name rather than by slot.
void forget_temporary_file(const std::string& path);

// Removes every temporary file and private folder remembered and ends the
// program with status, at once: for a library that would otherwise abort.
[[noreturn]] void remove_temporaries_and_exit(int status);

}  // namespace hostfs
