// sparn-convert export: NAME.DAT into any raster format GDAL writes, in its
// grey values or in the colours the workbench shows through a LUT and palette.
#pragma once

#include <string>
#include <vector>

#include "hosttools/commandline/convert_requests.h"
#include "hosttools/files/host_result.h"

namespace hosttools {

// A failure's message names the file and the reason. Notes tell what the
// export could not carry.
HostResult export_raster(const ExportRequest& request, std::vector<std::string>& notes);

}  // namespace hosttools
