#include "hosttools/gdal/gdal_session.h"

#include <cpl_error.h>
#include <gdal.h>

namespace hosttools {

GdalSession::GdalSession() {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    GDALAllRegister();
}

GdalSession::~GdalSession() {
    CPLPopErrorHandler();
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
