#include "hosttools/files/interrupt_cleanup.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace hosttools {

namespace {

constexpr int STATUS_FAILED = 1;
constexpr const char* COMPANION_SUFFIX = ".aux.xml";

// What a signal handler may read: fixed buffers, published by an atomic flag.
struct TemporarySlot {
    std::atomic<bool> used{false};
    std::array<char, PATH_MAX> path{};
    std::array<char, PATH_MAX + 16> companion{};
};

// The outputs one tool writes at a time; a few suffice.
std::array<TemporarySlot, 8> slots;
std::atomic<bool> installed{false};

extern "C" void remove_temporaries_and_end(int signal_number) {
    for (TemporarySlot& slot : slots) {
        if (!slot.used.load(std::memory_order_acquire)) continue;
        ::unlink(slot.path.data());
        ::unlink(slot.companion.data());
    }
    ::_exit(128 + signal_number);
}

}  // namespace

void install_interrupt_cleanup() {
    if (installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = remove_temporaries_and_end;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal_number);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        sigaction(signal_number, nullptr, &old);
        // A tool started in the background with interrupts ignored keeps ignoring them.
        if (old.sa_handler == SIG_IGN) continue;
        sigaction(signal_number, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

int remember_temporary(const std::string& path) {
    install_interrupt_cleanup();
    if (path.size() >= PATH_MAX) return -1;
    for (size_t i = 0; i < slots.size(); ++i) {
        TemporarySlot& slot = slots[i];
        if (slot.used.load(std::memory_order_acquire)) continue;
        std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
        std::memcpy(slot.companion.data(), path.c_str(), path.size());
        std::memcpy(slot.companion.data() + path.size(), COMPANION_SUFFIX, std::strlen(COMPANION_SUFFIX) + 1);
        slot.used.store(true, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

void forget_temporary(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return;
    slots[static_cast<size_t>(slot)].used.store(false, std::memory_order_release);
}

int run_tool(const char* tool, int (*body)(int, char**), int argc, char** argv) {
    install_interrupt_cleanup();
    try {
        return body(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory\n", tool);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "%s: %s\n", tool, fault.what());
    } catch (...) {
        std::fprintf(stderr, "%s: internal error\n", tool);
    }
    return STATUS_FAILED;
}

}  // namespace hosttools
