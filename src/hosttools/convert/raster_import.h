// sparn-convert import: one band of any raster GDAL reads into NAME.DAT, its
// georeferencing into NAME.GEO beside it.
#pragma once

#include <string>
#include <vector>

#include "hosttools/commandline/convert_requests.h"
#include "hosttools/files/host_result.h"

namespace hosttools {

// A failure's message names the file and the reason. Notes tell what the
// workbench will make of the image's size and name.
HostResult import_raster(const ImportRequest& request, std::vector<std::string>& notes);

// NAME without a .DAT the user may have typed, so NAME.DAT is not NAME.DAT.DAT.
std::string image_stem(const std::string& name);

}  // namespace hosttools
