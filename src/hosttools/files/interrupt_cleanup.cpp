#include "hosttools/files/interrupt_cleanup.h"

#include <cstdio>
#include <exception>
#include <new>

#include "hostfs/signal_cleanup.h"

namespace hosttools {

namespace {

constexpr int STATUS_FAILED = 1;

}  // namespace

int run_tool(const char* tool, int (*body)(int, char**), int argc, char** argv) {
    hostfs::install_signal_cleanup();
    // The outputs' private folders are removed while the exception unwinds, before the line is printed.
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
