// GDAL for one run of a host program: every driver registered, its messages
// kept back from the terminal so that a failure is told in one line of ours.
#pragma once

#include <string>

namespace hosttools {

class GdalSession {
public:
    GdalSession();
    ~GdalSession();
    GdalSession(const GdalSession&) = delete;
    GdalSession& operator=(const GdalSession&) = delete;
};

// GDAL's last error message on one line, or fallback when it has none.
std::string gdal_reason(const std::string& fallback);

}  // namespace hosttools
