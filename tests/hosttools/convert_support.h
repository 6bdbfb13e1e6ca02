// Test support for the host programs: a scratch directory, rasters made with
// GDAL, the programs run as the user runs them, and image files read back
// with a parser of the tests' own.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace hosttools_test {

namespace fs = std::filesystem;

using test_support::ScratchDirectory;

struct RasterPlan {
    int width = 0;
    int height = 0;
    std::string type = "Byte";  // a GDAL type name
    int bands = 1;
    std::vector<double> values;  // width * height per band, band after band
    std::optional<double> no_data;
    std::optional<std::array<double, 6>> geotransform;
    int epsg = 0;  // 0: no spatial reference
    std::vector<std::pair<std::string, std::string>> metadata;
    std::string driver = "GTiff";
    std::optional<std::pair<double, double>> scale_offset;  // of every band
    std::vector<std::array<short, 3>> colour_table;         // of band 1, empty for none
};

RasterPlan raster(int width, int height, const std::string& type, int bands = 1);

// Writes the raster with GDAL; false (and a test failure) when GDAL cannot.
bool make_raster(const fs::path& path, const RasterPlan& plan);

struct ReadRaster {
    int width = 0;
    int height = 0;
    int bands = 0;
    std::vector<std::vector<uint8_t>> planes;  // one per band
    std::optional<std::array<double, 6>> geotransform;
    std::string spatial_reference;  // WKT, empty when none
    std::optional<double> no_data;  // of band 1
    double scale = 1;               // of band 1
    double offset = 0;
    std::vector<std::array<short, 4>> colour_table;  // of band 1, empty for none
    std::string driver;
    std::vector<std::string> files;  // as GDAL lists them, without directory
    std::string metadata(const std::string& key) const;
    std::vector<std::pair<std::string, std::string>> items;
};

bool read_raster(const fs::path& path, ReadRaster& raster);
// True when the WKT names the same coordinate system as the EPSG code.
bool same_srs(const std::string& wkt, int epsg);

struct RunOutcome {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs a program with the arguments in directory, as from a shell but without one.
RunOutcome run_program(const std::string& program, const std::vector<std::string>& args, const fs::path& directory);
RunOutcome run_convert(const std::vector<std::string>& args, const fs::path& directory);

struct DatFile {
    int lines = 0;
    int line_length = 0;
    int filler = 0;
    std::array<uint8_t, 503> header_text{};
    std::vector<uint8_t> values;
};

bool read_dat(const fs::path& path, DatFile& dat);
std::vector<uint8_t> dat_bytes(int lines, int pixels, const std::string& header_text,
                               const std::vector<uint8_t>& values);
// The 503 header bytes as the workbench writes them: the text, Ctrl-Z, zeros.
std::array<uint8_t, 503> header_field(const std::string& text);
std::string read_file(const fs::path& path);
void write_file(const fs::path& path, const std::vector<uint8_t>& bytes);

}  // namespace hosttools_test
