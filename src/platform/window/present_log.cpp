/*
 * Keeps a counter value for each key taken and, at the next present, writes how long each has
 * waited.
 */
#include "platform/window/present_log.h"

#include <SDL.h>

#include <cstdlib>

namespace pc {

PresentLog::PresentLog() {
    const char* path = std::getenv("SPARN_PRESENT_LOG");
    if (path != nullptr && *path != '\0') file_.reset(std::fopen(path, "w"));
}

void PresentLog::key_taken() {
    if (file_) pending_counts_.push_back(SDL_GetPerformanceCounter());
}

void PresentLog::presented() {
    if (!file_ || pending_counts_.empty()) return;
    uint64_t now = SDL_GetPerformanceCounter();
    uint64_t per_second = SDL_GetPerformanceFrequency();
    // One present settles all the keys waiting for it. Multiplying before dividing keeps the
    // microseconds that whole seconds would lose.
    for (uint64_t count : pending_counts_) {
        std::fprintf(file_.get(), "%llu\n", static_cast<unsigned long long>((now - count) * 1000000 / per_second));
    }
    std::fflush(file_.get());
    pending_counts_.clear();
}

}  // namespace pc
