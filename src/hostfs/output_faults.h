// The test hook of the tools' output path: every step that makes, fills,
// syncs or moves an output's files asks here first, so a test can count the
// steps a job takes and make the Nth of one of them fail as the system would
// (errno EIO), without a full disk or a broken device.
#pragma once

#include <array>
#include <cstddef>

namespace hostfs {

enum class OutputStep {
    CREATE_FOLDER,     // the private folder beside the output
    CREATE_FILE,       // a file the tools write themselves, inside that folder
    WRITE,             // a write to such a file
    SYNC_FILE,         // a file of the output reaching the disk
    RENAME,            // the output itself put in place
    RENAME_COMPANION,  // a file beside it (a header, a .prj, an .aux.xml) put in place
    SYNC_FOLDER,       // the output's folder reaching the disk
};
inline constexpr size_t OUTPUT_STEP_COUNT = 7;

// The name a sweep reports a step by.
const char* step_name(OutputStep step);

// True when this call of step must fail; the step then sets errno itself.
// Counts the call. Without a test's setting nothing ever fails.
[[nodiscard]] bool output_step_fails(OutputStep step);

// For tests: counts from zero and fails call number nth (1-based) of step; 0 fails none.
void reset_output_faults();
void fail_output_step(OutputStep step, int nth);
// For tests: runs action once, just before call number nth (1-based) of step,
// as an interrupt arriving right there would.
void on_output_step(OutputStep step, int nth, void (*action)());
std::array<int, OUTPUT_STEP_COUNT> output_step_counts();

}  // namespace hostfs
