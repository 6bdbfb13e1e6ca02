#include "hosttools/gdal/gdal_session.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>

#include "hosttools/gdal/raster_output.h"

namespace hosttools {

GdalSession::GdalSession() {
    // Quiet on every thread, but for an error GDAL calls fatal (raster_output.h).
    CPLSetErrorHandler(quiet_unless_fatal);
    CPLPushErrorHandler(quiet_unless_fatal);
    // Windows of an uncompressed GeoTIFF are read straight from the file into
    // the caller's buffer, not through GDAL's cache of whole blocks: a strip
    // of a scene millions of pixels wide is never held whole, and a scene is
    // read in a fifth of the time. A user's own setting stays.
    if (CPLGetConfigOption("GTIFF_DIRECT_IO", nullptr) == nullptr) CPLSetConfigOption("GTIFF_DIRECT_IO", "YES");
    GDALAllRegister();
}

GdalSession::~GdalSession() {
    CPLPopErrorHandler();
    CPLSetErrorHandler(CPLDefaultErrorHandler);
    GDALDestroyDriverManager();
}

std::string gdal_reason(const std::string& fallback) {
    std::string message = CPLGetLastErrorMsg();
    if (message.empty()) return fallback;
    for (char& c : message) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!message.empty() && (message.back() == ' ' || message.back() == '.')) message.pop_back();
    return message;
}

}  // namespace hosttools
