// The tools' progress: the engines tell a Progress (the one type the
// workbench's progress line adapts too) as they go; a tool's --progress says
// which adapter shows it: the bar on a terminal or GDAL's "0...10...20" ticks
// for a program that reads standard output.
#pragma once

#include <memory>
#include <string>

#include "progress/progress.h"

namespace hosttools {

using progress::Progress;

// What a tool's --progress asks for.
enum class ProgressKind {
    BAR,    // a bar on standard error when that is a terminal, else nothing
    TICKS,  // GDAL's ticks on standard output, whatever it is
};

// The tool's progress of the kind, labelled for a bar ("median IN.DAT").
std::unique_ptr<Progress> tool_progress(ProgressKind kind, std::string label);

}  // namespace hosttools
