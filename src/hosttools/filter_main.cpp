// sparn-filter: the workbench's 3 x 3, median, texture, smoothing and gradient
// filters on whole image files and on scenes GDAL reads. A host program beside the emulated PC; it never runs on it.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hosttools/commandline/filter_arguments.h"
#include "hosttools/commandline/progress.h"
#include "hosttools/files/interrupt_cleanup.h"
#include "hosttools/scene/scene_filter.h"

namespace {

// Separate values let a script tell a filter run that failed from a command line that was not
// understood.
constexpr int STATUS_FAILED = 1;
constexpr int STATUS_USAGE = 2;

// There is no default case, so a compiler that checks switches over enums can point out a filter
// added without a label. The 3x3 case leaves by the final return, which also gives every path a
// value.
const char* label_of(hosttools::FileFilter filter) {
    switch (filter) {
        case hosttools::FileFilter::MEDIAN:
            return "median";
        case hosttools::FileFilter::TEXTURE:
            return "texture";
        case hosttools::FileFilter::SMOOTH:
            return "smooth";
        case hosttools::FileFilter::GRADIENT:
            return "gradient";
        case hosttools::FileFilter::KERNEL_3X3:
            break;
    }
    return "3x3";
}

int run(int argc, char** argv) {
    // The views point into argv, which outlives this call, and leave out the program's own name.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    hosttools::FilterRequest request;
    hosttools::ToolCommand command = hosttools::ToolCommand::RUN;
    std::string error;
    // A refused command line puts the usage on stderr after the reason, whereas requested help
    // goes to stdout with status 0.
    if (!hosttools::parse_filter_arguments(args, request, command, error)) {
        std::fprintf(stderr, "sparn-filter: %s\n%s", error.c_str(), hosttools::filter_usage().c_str());
        return STATUS_USAGE;
    }
    if (command == hosttools::ToolCommand::HELP) {
        std::fputs(hosttools::filter_help().c_str(), stdout);
        return 0;
    }
    if (command == hosttools::ToolCommand::VERSION) {
        std::puts("sparn-filter " SPARN_VERSION);
        return 0;
    }
    const std::unique_ptr<hosttools::Progress> progress =
        hosttools::tool_progress(request.progress, std::string(label_of(request.filter)) + " " + request.in);
    std::vector<std::string> notes;
    const hosttools::HostResult result = hosttools::filter_image_or_scene(request, *progress, notes);
    // succeeded has to come before finish, and finish runs after a failure too, so the progress
    // display is ended before the error or the notes are printed.
    if (result.done()) progress->succeeded();
    progress->finish();
    if (!result.done()) {
        std::fprintf(stderr, "sparn-filter: %s\n", result.reason.c_str());
        return STATUS_FAILED;
    }
    // Notes do not change the status, and a failed run returns above without printing them.
    for (const std::string& note : notes) std::fprintf(stderr, "sparn-filter: note: %s\n", note.c_str());
    return 0;
}

}  // namespace

// run can let exceptions pass: run_tool turns them into one line and a failing status.
int main(int argc, char** argv) {
    return hosttools::run_tool("sparn-filter", run, argc, argv);
}
