#include "hosttools/gdal/gdal_session.h"

#include <cpl_error.h>
#include <gdal.h>

#include "hosttools/gdal/raster_output.h"

namespace hosttools {

GdalSession::GdalSession() {
    // Quiet on every thread, but for an error GDAL calls fatal (raster_output.h).
    CPLSetErrorHandler(quiet_unless_fatal);
    CPLPushErrorHandler(quiet_unless_fatal);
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
