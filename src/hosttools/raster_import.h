// sparn-convert import: one band of any raster GDAL reads into NAME.DAT, its
// georeferencing into NAME.GEO beside it.
#pragma once

#include <string>

#include "hosttools/convert_requests.h"

namespace hosttools {

// False with a one-line message that names the file and the reason. A note
// (empty when there is nothing to say) tells what the workbench will make of
// the name.
bool import_raster(const ImportRequest& request, std::string& message, std::string& note);

// NAME without a .DAT the user may have typed, so NAME.DAT is not NAME.DAT.DAT.
std::string image_stem(const std::string& name);

}  // namespace hosttools
