// The page runs no host programs: starting one fails as the system call would on
// a host without processes, and the command interpreter reports that it could not start.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
