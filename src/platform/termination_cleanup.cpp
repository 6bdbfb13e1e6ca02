#include "platform/termination_cleanup.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace pc {

namespace {

// What a signal handler may read: fixed buffers, published by an atomic flag.
struct TemporarySlot {
    std::atomic<bool> used{false};
    std::array<char, PATH_MAX> path{};
};

// The writers keep one or two temporary files open at a time; a few slots suffice.
std::array<TemporarySlot, 8> slots;

extern "C" void remove_temporaries_and_end(int signal_number) {
    for (TemporarySlot& slot : slots) {
        if (slot.used.load(std::memory_order_acquire)) ::unlink(slot.path.data());
    }
    ::_exit(128 + signal_number);
}

}  // namespace

void install_termination_cleanup() {
    struct sigaction action {};
    action.sa_handler = remove_temporaries_and_end;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal_number);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        sigaction(signal_number, nullptr, &old);
        // A session started with a signal ignored (nohup, a background job) keeps ignoring it.
        if (old.sa_handler == SIG_IGN) continue;
        sigaction(signal_number, &action, nullptr);
    }
}

void remember_temporary_file(const std::string& host_path) {
    if (host_path.size() >= PATH_MAX) return;
    for (TemporarySlot& slot : slots) {
        if (slot.used.load(std::memory_order_acquire)) continue;
        std::memcpy(slot.path.data(), host_path.c_str(), host_path.size() + 1);
        slot.used.store(true, std::memory_order_release);
        return;
    }
}

void forget_temporary_file(const std::string& host_path) {
    for (TemporarySlot& slot : slots) {
        if (slot.used.load(std::memory_order_acquire) && host_path == slot.path.data()) {
            slot.used.store(false, std::memory_order_release);
        }
    }
}

}  // namespace pc
