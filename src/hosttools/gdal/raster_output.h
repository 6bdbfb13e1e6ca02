// The one way the tools write a raster: the format of the output's extension,
// if it is one the tools write whole and exactly, every file of it written by
// GDAL in the output's private folder and put in place together, and the
// files an earlier raster of that name had and this one has not removed, so
// that no stale .prj or .aux.xml lends the new raster what it lacks.
#pragma once

#include <cpl_string.h>
#include <gdal_priv.h>

#include <span>
#include <string>
#include <vector>

#include "hosttools/files/file_replacement.h"
#include "hosttools/files/host_result.h"

namespace hosttools {

// A format the tools write: one 8-bit band, every file it needs, read back by
// GDAL as written (a lossy one only in its shape).
struct OutputFormat {
    const char* extension;  // lower case, without the dot
    const char* driver;     // GDAL's short name
    bool lossy = false;
    bool needs_place = false;  // written only with a geotransform
};
std::span<const OutputFormat> output_formats();

// The driver of out's format; a name whose format the tools do not write is
// refused (OUTPUT_OPEN_FAILED) in one line, with hint ("try .tif") for an
// extension GDAL does not know at all.
HostResult output_driver(const std::string& out, const std::string& hint, GDALDriver*& driver);

// A format that holds only rasters with a place is refused (OUTPUT_OPEN_FAILED)
// for one without, before any work.
HostResult place_for_format(const std::string& out, bool has_geotransform);

// GDAL's error handler for the tools: quiet, but an error GDAL calls fatal
// (memory it could not get) ends the tool at once with one line and status 1,
// its temporary files removed, instead of the abort that would follow.
void CPL_STDCALL quiet_unless_fatal(CPLErr type, CPLErrorNum number, const char* message);

// The creation options of an output: the engines' own for a GeoTIFF
// (geotiff_options) with the user's over them, or the user's alone for another
// format. An option the format does not take is refused (OUTPUT_OPEN_FAILED)
// in one line, before any work.
HostResult output_options(const std::string& out, GDALDriver* driver, bool tiled, const std::vector<std::string>& given,
                          CPLStringList& options);

// GeoTIFF's creation options for an output of the tools: tiled (256 x 256),
// or in strips of one line where lines are written one at a time, and
// compressed with ZSTD (DEFLATE where GDAL lacks it) and a horizontal
// predictor when compressed is true.
std::vector<std::string> geotiff_options(bool compressed, bool tiled);

class RasterOutput {
public:
    // The private folder beside out, and the files of the raster there now.
    HostResult begin(const std::string& out);
    // Where GDAL writes the raster.
    const std::string& path() const { return replacement_.temporary(); }
    // Puts every file in place; an earlier raster's file not written again goes.
    HostResult commit();

private:
    std::string out_;
    std::vector<std::string> earlier_;
    FileReplacement replacement_;
};

}  // namespace hosttools
