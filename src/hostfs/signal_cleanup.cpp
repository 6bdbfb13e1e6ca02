#include "hostfs/signal_cleanup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <dirent.h>
#include <sys/syscall.h>
#endif

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstring>

namespace hostfs {

namespace {

enum class SlotKind { FILE, FOLDER };

// What a signal handler may read: fixed buffers, published by an atomic flag.
struct TemporarySlot {
    std::atomic<bool> used{false};
    SlotKind kind = SlotKind::FILE;
    int folder_fd = -1;
    int parent_fd = -1;
    std::array<char, PATH_MAX> path{};  // the file's path, or the folder's name in its parent
};

// The outputs one program writes at a time; a few suffice.
std::array<TemporarySlot, 8> slots;
std::atomic<bool> installed{false};

#ifndef __EMSCRIPTEN__
// The handler's buffer for the folder's entries; it runs once, then the program ends.
alignas(8) std::array<char, 4096> entries;

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

// Only system calls here: getdents64 where readdir is not safe in a handler.
void empty_and_remove(const TemporarySlot& slot) {
    for (int round = 0; round < 64; ++round) {
        ::lseek(slot.folder_fd, 0, SEEK_SET);
        const long got = ::syscall(SYS_getdents64, slot.folder_fd, entries.data(), entries.size());
        if (got <= 0) break;
        bool removed = false;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const LinuxDirent64*>(entries.data() + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            if (::unlinkat(slot.folder_fd, name, 0) == 0) removed = true;
        }
        if (!removed) break;
    }
    // The name goes only while it still holds the folder the program made.
    struct stat own {};
    struct stat named {};
    if (::fstat(slot.folder_fd, &own) == 0 &&
        ::fstatat(slot.parent_fd, slot.path.data(), &named, AT_SYMLINK_NOFOLLOW) == 0 && own.st_dev == named.st_dev &&
        own.st_ino == named.st_ino)
        ::unlinkat(slot.parent_fd, slot.path.data(), AT_REMOVEDIR);
}
#else
// The page makes no private folders (its library lacks getdents64), so there is
// never one to empty.
void empty_and_remove(const TemporarySlot&) {}
#endif

void remove_all() {
    for (TemporarySlot& slot : slots) {
        if (!slot.used.load(std::memory_order_acquire)) continue;
        if (slot.kind == SlotKind::FILE) {
            ::unlink(slot.path.data());
        } else {
            empty_and_remove(slot);
        }
    }
}

extern "C" void remove_temporaries_and_end(int signal_number) {
    remove_all();
    ::_exit(128 + signal_number);
}

int take_slot(SlotKind kind, int folder_fd, int parent_fd, const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (size_t i = 0; i < slots.size(); ++i) {
        TemporarySlot& slot = slots[i];
        if (slot.used.load(std::memory_order_acquire)) continue;
        slot.kind = kind;
        slot.folder_fd = folder_fd;
        slot.parent_fd = parent_fd;
        std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
        slot.used.store(true, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

void add_stop_signals(sigset_t& set) {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, signal_number);
}

}  // namespace

StopSignalsHeld::StopSignalsHeld() {
    sigset_t stop;
    sigemptyset(&stop);
    add_stop_signals(stop);
    sigemptyset(&before_);
    ::sigprocmask(SIG_BLOCK, &stop, &before_);
}

StopSignalsHeld::~StopSignalsHeld() {
    ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

void install_signal_cleanup() {
    if (installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = remove_temporaries_and_end;
    sigemptyset(&action.sa_mask);
    add_stop_signals(action.sa_mask);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        sigaction(signal_number, nullptr, &old);
        if (old.sa_handler == SIG_IGN) continue;
        sigaction(signal_number, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

int remember_temporary_file(const std::string& path) {
    return take_slot(SlotKind::FILE, -1, -1, path);
}

int remember_private_folder(int folder_fd, int parent_fd, const std::string& name) {
    install_signal_cleanup();
    return take_slot(SlotKind::FOLDER, folder_fd, parent_fd, name);
}

void remove_temporaries_and_exit(int status) {
    remove_all();
    ::_exit(status);
}

void forget_temporary(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return;
    slots[static_cast<size_t>(slot)].used.store(false, std::memory_order_release);
}

void forget_temporary_file(const std::string& path) {
    for (TemporarySlot& slot : slots) {
        if (slot.used.load(std::memory_order_acquire) && slot.kind == SlotKind::FILE && path == slot.path.data())
            slot.used.store(false, std::memory_order_release);
    }
}

}  // namespace hostfs
