// sparn-calc: the workbench's masking, NDVI, ratioing and image arithmetic on
// two whole image files, or on two bands of scenes GDAL reads. A host program beside the emulated PC; it never runs
// on it.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hosttools/commandline/calc_arguments.h"
#include "hosttools/commandline/progress.h"
#include "hosttools/files/interrupt_cleanup.h"
#include "hosttools/scene/scene_calc.h"

namespace {

// Runs one calculation from the command line and turns its outcome into an exit status: 0 when
// done or when help or the version was asked for, 1 when the calculation failed, 2 when the
// command line was not accepted. main passes run to run_tool; run parses, answers help and
// version, then computes under a progress display. Help and version go to standard output, errors
// and notes to standard error.
constexpr int STATUS_FAILED = 1;
constexpr int STATUS_USAGE = 2;

const char* label_of(hosttools::CalcOperation operation) {
    switch (operation) {
        case hosttools::CalcOperation::MASK:
            return "mask";
        case hosttools::CalcOperation::RATIO:
            return "ratio";
        case hosttools::CalcOperation::ARITH:
            return "arith";
        // Leaves the switch for the return below, so the function still returns a label after the
        // last case.
        case hosttools::CalcOperation::NDVI:
            break;
    }
    return "ndvi";
}

int run(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    hosttools::CalcRequest request;
    hosttools::ToolCommand command = hosttools::ToolCommand::RUN;
    std::string error;
    if (!hosttools::parse_calc_arguments(args, request, command, error)) {
        std::fprintf(stderr, "sparn-calc: %s\n%s", error.c_str(), hosttools::calc_usage().c_str());
        return STATUS_USAGE;
    }
    if (command == hosttools::ToolCommand::HELP) {
        std::fputs(hosttools::calc_help().c_str(), stdout);
        return 0;
    }
    if (command == hosttools::ToolCommand::VERSION) {
        std::puts("sparn-calc " SPARN_VERSION);
        return 0;
    }
    const std::unique_ptr<hosttools::Progress> progress = hosttools::tool_progress(
        request.progress, std::string(label_of(request.operation)) + " " + request.first + " " + request.second);
    std::vector<std::string> notes;
    const hosttools::HostResult result = hosttools::calc_images_or_scenes(request, *progress, notes);
    // A failed run must not be shown as complete, so success is reported first and on this path
    // alone; finish follows on both paths, before anything is written to standard error.
    if (result.done()) progress->succeeded();
    progress->finish();
    if (!result.done()) {
        std::fprintf(stderr, "sparn-calc: %s\n", result.reason.c_str());
        return STATUS_FAILED;
    }
    for (const std::string& note : notes) std::fprintf(stderr, "sparn-calc: note: %s\n", note.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return hosttools::run_tool("sparn-calc", run, argc, argv);
}
