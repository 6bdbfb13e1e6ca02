#include <fcntl.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

#include "reliability/link_swapper.h"

namespace reliability {

namespace {

bool is_temporary_name(const char* name) {
    const size_t length = std::strlen(name);
    return std::strncmp(name, "~sparn~", 7) == 0 && length > 11 && std::strcmp(name + length - 4, ".tmp") == 0;
}

bool is_private_folder_name(const char* name) {
    return std::strncmp(name, "~sparn~", 7) == 0 && std::strchr(name, '.') == nullptr;
}

// ".swapN", N in decimal, without the library.
void swap_name(unsigned n, char* out) {
    char digits[16];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    std::memcpy(out, ".swap", 5);
    for (int i = 0; i < count; ++i) out[5 + i] = digits[count - 1 - i];
    out[5 + count] = '\0';
}

// The child's loop: only system calls, until the parent ends it. A temporary
// file's name gets the link renamed over it; a private folder's name is
// exchanged with the link, the folder moving aside under a .swap name.
[[noreturn]] void swap_links(int folder, const char* folder_path, const char* victim, int counted) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, folder_path, IN_CREATE) < 0) ::_exit(1);
    // Ready: the parent waits for this byte before it starts.
    if (::write(counted, "r", 1) != 1) ::_exit(1);
    alignas(inotify_event) char events[4096];
    unsigned swapped = 0;
    for (;;) {
        const ssize_t got = ::read(watch, events, sizeof events);
        if (got <= 0) continue;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0) continue;
            const bool file = (event->mask & IN_ISDIR) == 0 && is_temporary_name(event->name);
            const bool private_folder = (event->mask & IN_ISDIR) != 0 && is_private_folder_name(event->name);
            if (!file && !private_folder) continue;
            char link[32];
            swap_name(swapped++, link);
            if (::symlinkat(victim, folder, link) != 0) continue;
            const int moved = file ? ::renameat(folder, link, folder, event->name)
                                   : ::renameat2(folder, link, folder, event->name, RENAME_EXCHANGE);
            if (moved != 0) {
                ::unlinkat(folder, link, 0);
                continue;
            }
            if (::write(counted, "s", 1) != 1) ::_exit(1);
        }
    }
}

}  // namespace

LinkSwapper::LinkSwapper(const std::filesystem::path& folder, const std::filesystem::path& victim) {
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return;
    const std::string folder_path = folder.string();
    const std::string victim_path = victim.string();
    const int folder_fd = ::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    child_ = ::fork();
    if (child_ == 0) {
        ::close(pipe_ends[0]);
        swap_links(folder_fd, folder_path.c_str(), victim_path.c_str(), pipe_ends[1]);
    }
    ::close(pipe_ends[1]);
    ::close(folder_fd);
    counted_ = pipe_ends[0];
    char ready = 0;
    if (child_ < 0 || ::read(counted_, &ready, 1) != 1 || ready != 'r') {
        if (child_ > 0) ::kill(child_, SIGKILL);
        child_ = -1;
    }
}

LinkSwapper::~LinkSwapper() {
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    if (counted_ >= 0) ::close(counted_);
}

int LinkSwapper::swaps() {
    const int flags = ::fcntl(counted_, F_GETFL);
    ::fcntl(counted_, F_SETFL, flags | O_NONBLOCK);
    char bytes[256];
    ssize_t got = 0;
    while ((got = ::read(counted_, bytes, sizeof bytes)) > 0) swaps_ += static_cast<int>(got);
    ::fcntl(counted_, F_SETFL, flags);
    return swaps_;
}

}  // namespace reliability
