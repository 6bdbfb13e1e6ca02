// sparn-convert: image files of the workbench from and to any raster format
// GDAL reads and writes. A host program beside the emulated PC; it never runs
// on it.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hosttools/commandline/convert_arguments.h"
#include "hosttools/commandline/progress.h"
#include "hosttools/convert/raster_export.h"
#include "hosttools/convert/raster_import.h"
#include "hosttools/files/interrupt_cleanup.h"
#include "hosttools/gdal/gdal_session.h"

namespace {

constexpr int STATUS_FAILED = 1;
constexpr int STATUS_USAGE = 2;

int run(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    hosttools::ConvertArguments arguments;
    std::string error;
    if (!hosttools::parse_convert_arguments(args, arguments, error)) {
        std::fprintf(stderr, "sparn-convert: %s\n%s", error.c_str(), hosttools::convert_usage().c_str());
        return STATUS_USAGE;
    }
    if (arguments.command == hosttools::ConvertCommand::HELP) {
        std::fputs(hosttools::convert_help().c_str(), stdout);
        return 0;
    }
    if (arguments.command == hosttools::ConvertCommand::VERSION) {
        std::puts("sparn-convert " SPARN_VERSION);
        return 0;
    }
    hosttools::GdalSession gdal;
    // An import or export is one read and one write of an image the workbench holds: its progress
    // is its start and its end. A bar would only flash.
    const std::unique_ptr<hosttools::Progress> progress = arguments.progress == hosttools::ProgressKind::TICKS
                                                              ? hosttools::tool_progress(arguments.progress, "")
                                                              : nullptr;
    if (progress) progress->show(0, 1);
    std::vector<std::string> notes;
    const hosttools::HostResult result = arguments.command == hosttools::ConvertCommand::IMPORT
                                             ? hosttools::import_raster(arguments.import, notes)
                                             : hosttools::export_raster(arguments.export_request, notes);
    if (progress && result.done()) progress->succeeded();
    if (!result.done()) {
        std::fprintf(stderr, "sparn-convert: %s\n", result.reason.c_str());
        return STATUS_FAILED;
    }
    for (const std::string& note : notes) std::fprintf(stderr, "sparn-convert: note: %s\n", note.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return hosttools::run_tool("sparn-convert", run, argc, argv);
}
