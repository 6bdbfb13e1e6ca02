// sparn-calc: the workbench's masking, NDVI, ratioing and image arithmetic on
// two whole image files, or on two bands of scenes GDAL reads. A host program beside the emulated PC; it never runs
// on it.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "hosttools/calc_arguments.h"
#include "hosttools/interrupt_cleanup.h"
#include "hosttools/scene_calc.h"

namespace {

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
        case hosttools::CalcOperation::NDVI:
            break;
    }
    return "ndvi";
}

int run(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {
        std::puts("sparn-calc " SPARN_VERSION);
        return 0;
    }
    hosttools::CalcRequest request;
    bool help = false;
    std::string error;
    if (!hosttools::parse_calc_arguments(args, request, help, error)) {
        std::fprintf(stderr, "sparn-calc: %s\n%s", error.c_str(), hosttools::CALC_USAGE);
        return STATUS_USAGE;
    }
    if (help) {
        std::fputs(hosttools::CALC_USAGE, stdout);
        std::fputs(hosttools::CALC_HELP, stdout);
        return 0;
    }
    hosttools::ProgressBar progress(std::string(label_of(request.operation)) + " " + request.first + " " +
                                    request.second);
    std::string message;
    std::vector<std::string> notes;
    const bool ok = hosttools::calc_images_or_scenes(request, progress, message, notes);
    progress.finish();
    if (!ok) {
        std::fprintf(stderr, "sparn-calc: %s\n", message.c_str());
        return STATUS_FAILED;
    }
    for (const std::string& note : notes) std::fprintf(stderr, "sparn-calc: note: %s\n", note.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return hosttools::run_tool("sparn-calc", run, argc, argv);
}
