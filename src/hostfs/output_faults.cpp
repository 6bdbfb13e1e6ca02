/*
 * Counts the calls of each step in process-wide atomics and compares every new count with one
 * armed failure and one armed action. The setters only store what output_step_fails compares
 * against. Counts run on between tests, so reset_output_faults goes before arming when nth is to
 * count from there.
 */
#include "hostfs/output_faults.h"

#include <atomic>

namespace hostfs {

namespace {

// The steps run on the writing thread, but a test may read the counts from another.
std::array<std::atomic<int>, OUTPUT_STEP_COUNT> counts{};
std::atomic<int> failing_step{-1};
std::atomic<int> failing_call{0};
std::atomic<int> acting_step{-1};
std::atomic<int> acting_call{0};
std::atomic<void (*)()> action{nullptr};

}  // namespace

const char* step_name(OutputStep step) {
    switch (step) {
        case OutputStep::CREATE_FOLDER:
            return "create folder";
        case OutputStep::CREATE_FILE:
            return "create file";
        case OutputStep::WRITE:
            return "write";
        case OutputStep::SYNC_FILE:
            return "sync file";
        case OutputStep::RENAME:
            return "rename";
        case OutputStep::RENAME_COMPANION:
            return "rename companion";
        case OutputStep::SYNC_FOLDER:
            break;
    }
    return "sync folder";
}

bool output_step_fails(OutputStep step) {
    const auto index = static_cast<int>(step);
    const int call = counts[static_cast<size_t>(index)].fetch_add(1) + 1;
    if (acting_step.load() == index && acting_call.load() == call) {
        // The exchange empties the pointer before the call, so an action that itself reaches
        // output_step_fails cannot start again.
        if (void (*act)() = action.exchange(nullptr)) act();
    }
    // Equality fails a single call: with nth 2, calls 1 and 3 pass.
    return failing_step.load() == index && failing_call.load() == call;
}

void reset_output_faults() {
    for (auto& count : counts) count.store(0);
    failing_step.store(-1);
    failing_call.store(0);
    acting_step.store(-1);
    acting_call.store(0);
    action.store(nullptr);
}

void fail_output_step(OutputStep step, int nth) {
    failing_step.store(static_cast<int>(step));
    failing_call.store(nth);
}

void on_output_step(OutputStep step, int nth, void (*act)()) {
    acting_step.store(static_cast<int>(step));
    acting_call.store(nth);
    // Stored last: after a reset, a concurrent step finds no action until its step and number are
    // set.
    action.store(act);
}

std::array<int, OUTPUT_STEP_COUNT> output_step_counts() {
    std::array<int, OUTPUT_STEP_COUNT> now{};
    for (size_t i = 0; i < now.size(); ++i) now[i] = counts[i].load();
    return now;
}

}  // namespace hostfs
