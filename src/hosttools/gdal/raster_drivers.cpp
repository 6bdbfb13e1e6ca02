/*
 * Answers questions about writing rasters from the metadata of GDAL's drivers. They must be
 * registered before driver_for_extension is called, or it has nothing to search.
 */
#include "hosttools/gdal/raster_drivers.h"

#include <cctype>
#include <filesystem>
#include <sstream>

namespace hosttools {

namespace {

std::string lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, hence the step through
    // unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

GDALDriver* driver_for_extension(const std::string& extension) {
    GDALDriverManager* drivers = GetGDALDriverManager();
    for (int i = 0; i < drivers->GetDriverCount(); ++i) {
        GDALDriver* driver = drivers->GetDriver(i);
        const bool raster = driver->GetMetadataItem(GDAL_DCAP_RASTER) != nullptr;
        const bool writes = driver->GetMetadataItem(GDAL_DCAP_CREATECOPY) != nullptr ||
                            driver->GetMetadataItem(GDAL_DCAP_CREATE) != nullptr;
        const char* extensions = driver->GetMetadataItem(GDAL_DMD_EXTENSIONS);
        if (!raster || !writes || extensions == nullptr) continue;
        // Compares whole words of the blank-separated list, so "tif" does not match "tiff". The
        // result of lower_extension still has its dot, which a caller must strip first.
        std::istringstream words(lower(extensions));
        for (std::string word; words >> word;) {
            if (word == extension) return driver;
        }
    }
    return nullptr;
}

std::string lower_extension(const std::string& path) {
    return lower(std::filesystem::path(path).extension().string());
}

bool takes_option(GDALDriver* driver, const std::string& option) {
    const char* list = driver->GetMetadataItem(GDAL_DMD_CREATIONOPTIONLIST);
    // The list is XML text. Including the closing quote keeps a name from matching a longer one
    // that starts with it; case matters.
    return list != nullptr && std::string(list).find("name='" + option + "'") != std::string::npos;
}

}  // namespace hosttools
