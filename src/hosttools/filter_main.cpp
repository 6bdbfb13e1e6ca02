// sparn-filter: the workbench's 3 x 3, median, texture, smoothing and gradient
// filters on whole image files and on scenes GDAL reads. A host program beside the emulated PC; it never runs on it.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "hosttools/filter_arguments.h"
#include "hosttools/interrupt_cleanup.h"
#include "hosttools/scene_filter.h"

namespace {

constexpr int STATUS_FAILED = 1;
constexpr int STATUS_USAGE = 2;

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
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {
        std::puts("sparn-filter " SPARN_VERSION);
        return 0;
    }
    hosttools::FilterRequest request;
    bool help = false;
    std::string error;
    if (!hosttools::parse_filter_arguments(args, request, help, error)) {
        std::fprintf(stderr, "sparn-filter: %s\n%s", error.c_str(), hosttools::FILTER_USAGE);
        return STATUS_USAGE;
    }
    if (help) {
        std::fputs(hosttools::FILTER_USAGE, stdout);
        std::fputs(hosttools::FILTER_HELP, stdout);
        return 0;
    }
    hosttools::ProgressBar progress(std::string(label_of(request.filter)) + " " + request.in);
    std::string message;
    std::vector<std::string> notes;
    const bool ok = hosttools::filter_image_or_scene(request, progress, message, notes);
    progress.finish();
    if (!ok) {
        std::fprintf(stderr, "sparn-filter: %s\n", message.c_str());
        return STATUS_FAILED;
    }
    for (const std::string& note : notes) std::fprintf(stderr, "sparn-filter: note: %s\n", note.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return hosttools::run_tool("sparn-filter", run, argc, argv);
}
