#include "hosttools/gdal/raster_output.h"

#include <cpl_string.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <thread>

#include "hostfs/private_output.h"
#include "hostfs/signal_cleanup.h"
#include "hosttools/gdal/raster_drivers.h"

namespace hosttools {

namespace {

namespace fs = std::filesystem;

// Each checked by writing a single 8-bit band with a geotransform and a
// spatial reference and reading it back: every other extension GDAL knows
// either takes no 8-bit band, needs a fixed size or a spatial reference,
// writes a folder, or gives other values back.
// More threads than this gain nothing in compressing a scene's tiles.
constexpr unsigned MOST_COMPRESSING_THREADS = 16;

constexpr std::array<OutputFormat, 32> FORMATS{{
    {"tif", "GTiff"},
    {"tiff", "GTiff"},
    {"png", "PNG"},
    {"jpg", "JPEG", true},
    {"jpeg", "JPEG", true},
    {"asc", "AAIGrid"},
    {"bil", "EHdr"},
    {"bmp", "BMP"},
    {"cub", "ISIS3"},
    {"ers", "ERS"},
    {"fits", "FITS"},
    {"gif", "GIF"},
    {"gpkg", "GPKG", false, true},
    {"grd", "GSAG"},
    {"hdr", "MFF"},
    {"img", "HFA"},
    {"kro", "KRO"},
    {"lbl", "ISIS3"},
    {"mpr", "ILWIS"},
    {"mrf", "MRF"},
    {"nc", "netCDF"},
    {"ntf", "NITF"},
    {"pgm", "PNM"},
    {"pix", "PCIDSK"},
    {"rda", "R"},
    {"rgb", "SGI"},
    {"rst", "RST"},
    {"rsw", "RMF"},
    {"sdat", "SAGA"},
    {"sqlite", "Rasterlite"},
    {"xml", "PDS4"},
    {"xyz", "XYZ"},
}};

// The files of the raster an earlier run left at out that lie beside it under
// its stem, as GDAL lists them; empty when there is none or GDAL does not read it.
std::vector<std::string> earlier_files(const std::string& out) {
    std::vector<std::string> files;
    std::error_code error;
    if (!fs::is_regular_file(out, error)) return files;
    const fs::path folder = fs::path(out).parent_path();
    const std::string stem = fs::path(out).stem().string();
    {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        GDALDatasetUniquePtr old(GDALDataset::Open(out.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
        CPLPopErrorHandler();
        if (old) {
            char** list = old->GetFileList();
            for (char** at = list; at != nullptr && *at != nullptr; ++at) {
                const fs::path file(*at);
                if (file.parent_path().lexically_normal() == folder.lexically_normal() &&
                    file.filename().string().starts_with(stem))
                    files.push_back(file.filename().string());
            }
            CSLDestroy(list);
        }
    }
    files.push_back(fs::path(out).filename().string() + ".aux.xml");
    return files;
}

const OutputFormat* format_of(const std::string& out) {
    const std::string extension = lower_extension(out);
    const std::string bare = extension.size() > 1 ? extension.substr(1) : std::string();
    const auto format = std::find_if(FORMATS.begin(), FORMATS.end(),
                                     [&](const OutputFormat& known) { return bare == known.extension; });
    return format == FORMATS.end() ? nullptr : &*format;
}

// GDAL's pool of compressing threads waits for ever on a thread it could not
// make: it is asked for only where an address space without a limit and a probe
// of as many threads show that they can be made.
int compressing_threads() {
    struct rlimit space {};
    if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) return 1;
    const int wanted = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, MOST_COMPRESSING_THREADS));
    std::vector<std::thread> probes;
    bool made = true;
    try {
        for (int i = 0; i < wanted; ++i) probes.emplace_back([] {});
    } catch (const std::exception&) {
        made = false;
    }
    for (std::thread& probe : probes) probe.join();
    return made ? wanted : 1;
}

}  // namespace

std::span<const OutputFormat> output_formats() {
    return FORMATS;
}

HostResult place_for_format(const std::string& out, bool has_geotransform) {
    const OutputFormat* format = format_of(out);
    if (has_geotransform || format == nullptr || !format->needs_place) return host_done();
    return host_failure(formats::FileOutcome::OUTPUT_OPEN_FAILED,
                        out + ": a ." + format->extension +
                            " holds only rasters with a place, and this one has none; "
                            "try .tif");
}

HostResult output_driver(const std::string& out, const std::string& hint, GDALDriver*& driver) {
    using formats::FileOutcome;
    driver = nullptr;
    // The place first: a FIFO or a device is refused whatever its name.
    if (const hostfs::OutputStatus place = hostfs::output_place(out); !place.ok())
        return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, out + ": " + place.reason);
    const std::string extension = lower_extension(out);
    const std::string bare = extension.size() > 1 ? extension.substr(1) : std::string();
    if (const OutputFormat* format = format_of(out)) driver = GetGDALDriverManager()->GetDriverByName(format->driver);
    if (driver != nullptr) return host_done();
    GDALDriver* other = bare.empty() ? nullptr : driver_for_extension(bare);
    if (other == nullptr) {
        return host_failure(FileOutcome::OUTPUT_OPEN_FAILED,
                            out + ": GDAL writes no raster format with the extension " +
                                (extension.empty() ? std::string("(none)") : extension) + "; " + hint);
    }
    return host_failure(FileOutcome::OUTPUT_OPEN_FAILED,
                        out + ": the tools do not write " + extension + " (" + other->GetDescription() +
                            "), which cannot hold one 8-bit band whole and exactly; " + hint);
}

void CPL_STDCALL quiet_unless_fatal(CPLErr type, CPLErrorNum /*number*/, const char* message) {
    if (type != CE_Fatal) return;
    std::fprintf(stderr, "%s: out of memory (%s)\n", program_invocation_short_name,
                 message == nullptr ? "GDAL" : message);
    hostfs::remove_temporaries_and_exit(1);
}

std::vector<std::string> geotiff_options(bool compressed, bool tiled) {
    std::vector<std::string> options{"BIGTIFF=IF_SAFER"};
    if (tiled) {
        options.insert(options.end(), {"TILED=YES", "BLOCKXSIZE=256", "BLOCKYSIZE=256"});
    } else {
        options.emplace_back("BLOCKYSIZE=1");
    }
    if (compressed) {
        // On a noisy 12,000 x 12,000 scene ZSTD at its fastest level adds about half
        // of a plain copy's time, DEFLATE's fastest three times it; DEFLATE where GDAL lacks ZSTD.
        GDALDriver* geotiff = GetGDALDriverManager()->GetDriverByName("GTiff");
        const char* list = geotiff == nullptr ? nullptr : geotiff->GetMetadataItem(GDAL_DMD_CREATIONOPTIONLIST);
        if (list != nullptr && std::strstr(list, "ZSTD") != nullptr) {
            options.insert(options.end(), {"COMPRESS=ZSTD", "PREDICTOR=2", "ZSTD_LEVEL=1"});
        } else {
            options.insert(options.end(), {"COMPRESS=DEFLATE", "PREDICTOR=2", "ZLEVEL=1"});
        }
    }
    return options;
}

HostResult output_options(const std::string& out, GDALDriver* driver, bool tiled, const std::vector<std::string>& given,
                          CPLStringList& options) {
    options.Clear();
    const bool geotiff = std::string(driver->GetDescription()) == "GTiff";
    if (geotiff) {
        for (const std::string& option : geotiff_options(true, tiled)) options.AddString(option.c_str());
        // The writing thread would compress every tile alone. Not for strips of wide
        // lines: each thread would hold a whole line's strip, twice.
        if (const int threads = tiled ? compressing_threads() : 1; threads > 1)
            options.SetNameValue("NUM_THREADS", std::to_string(threads).c_str());
    }
    bool compression_given = false;
    for (const std::string& option : given) {
        const size_t equals = option.find('=');
        const std::string name = option.substr(0, equals);
        options.SetNameValue(name.c_str(), option.substr(equals + 1).c_str());
        compression_given = compression_given || EQUAL(name.c_str(), "COMPRESS");
    }
    // Without compression the engines' predictor and level mean nothing.
    if (geotiff && compression_given && EQUAL(options.FetchNameValueDef("COMPRESS", ""), "NONE")) {
        for (const char* name : {"PREDICTOR", "ZLEVEL", "ZSTD_LEVEL"}) {
            const bool user_given = std::any_of(given.begin(), given.end(), [&](const std::string& option) {
                return EQUALN(option.c_str(), name, std::strlen(name)) && option[std::strlen(name)] == '=';
            });
            if (!user_given) options.SetNameValue(name, nullptr);
        }
    }
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
    const bool valid = GDALValidateCreationOptions(driver, options.List()) != FALSE;
    const std::string why = CPLGetLastErrorMsg();
    CPLPopErrorHandler();
    if (valid) return host_done();
    return host_failure(formats::FileOutcome::OUTPUT_OPEN_FAILED,
                        out + ": " + (why.empty() ? std::string("a creation option it does not take") : why));
}

HostResult RasterOutput::begin(const std::string& out) {
    out_ = out;
    std::string reason;
    if (!replacement_.begin(out, reason))
        return host_failure(formats::FileOutcome::OUTPUT_OPEN_FAILED, out + ": " + reason);
    earlier_ = earlier_files(out);
    return host_done();
}

HostResult RasterOutput::commit() {
    std::vector<std::string> placed;
    std::string reason;
    if (!replacement_.commit(placed, reason)) return host_failure(write_outcome(), out_ + ": " + reason);
    const fs::path folder = fs::path(out_).parent_path();
    for (const std::string& name : earlier_) {
        if (std::find(placed.begin(), placed.end(), name) != placed.end()) continue;
        std::error_code error;
        fs::remove(folder / name, error);
    }
    return host_done();
}

}  // namespace hosttools
