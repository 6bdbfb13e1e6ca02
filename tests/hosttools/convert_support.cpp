/*
 * Builds the rasters and image files that tests feed to the host programs, runs those programs and
 * reads back what they wrote. A test fills in the values of a plan from raster(), make_raster()
 * turns the plan into a file, and run_convert() or run_program() starts a program on it. Results
 * come back through read_raster() for formats GDAL knows and read_dat() for image files.
 * make_raster() and read_raster() register the GDAL drivers themselves. The writers report a
 * problem as a test failure on the spot, while the readers return false and leave the verdict to
 * the caller.
 */
#include "convert_support.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "support/child_process.h"
#include "support/image_file.h"

namespace hosttools_test {

namespace {

// A program that hangs must not hang the suite.
constexpr unsigned RUN_LIMIT_S = 60;

// The initialiser of a static local runs once, on the first call, so callers may call this as
// often as they like.
void register_gdal() {
    static const bool registered = [] {
        GDALAllRegister();
        return true;
    }();
    (void)registered;
}

}  // namespace

// The values stay empty, and make_raster() refuses the plan until the caller has set width *
// height * bands of them.
RasterPlan raster(int width, int height, const std::string& type, int bands) {
    RasterPlan plan;
    plan.width = width;
    plan.height = height;
    plan.type = type;
    plan.bands = bands;
    return plan;
}

bool make_raster(const fs::path& path, const RasterPlan& plan) {
    register_gdal();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(plan.driver.c_str());
    // The raster is first built in memory and then copied to the wanted format, because some GDAL
    // drivers, PNG among them, can only copy a finished dataset and not create an empty one.
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
    const GDALDataType type = GDALGetDataTypeByName(plan.type.c_str());
    if (driver == nullptr || memory == nullptr || type == GDT_Unknown) {
        ADD_FAILURE() << "no GDAL driver " << plan.driver << " or type " << plan.type;
        return false;
    }
    GDALDatasetUniquePtr raster(memory->Create("", plan.width, plan.height, plan.bands, type, nullptr));
    const size_t plane = static_cast<size_t>(plan.width) * static_cast<size_t>(plan.height);
    // A 4 x 3 raster of 2 bands has a plane of 12 and needs 24 values: band 1 takes values 0 to
    // 11, band 2 takes 12 to 23.
    if (!raster || plan.values.size() != plane * static_cast<size_t>(plan.bands)) {
        ADD_FAILURE() << "a raster of " << plan.width << " x " << plan.height << " needs " << plane * plan.bands
                      << " values";
        return false;
    }
    for (int b = 0; b < plan.bands; ++b) {
        GDALRasterBand* band = raster->GetRasterBand(b + 1);
        std::vector<double> values(plan.values.begin() + static_cast<std::ptrdiff_t>(plane * b),
                                   plan.values.begin() + static_cast<std::ptrdiff_t>(plane * (b + 1)));
        // The buffer holds doubles whatever the plan's type is; GDAL converts them to the type of
        // the band.
        if (band->RasterIO(GF_Write, 0, 0, plan.width, plan.height, values.data(), plan.width, plan.height, GDT_Float64,
                           0, 0, nullptr) != CE_None) {
            ADD_FAILURE() << "cannot fill band " << b + 1;
            return false;
        }
        if (plan.no_data) band->SetNoDataValue(*plan.no_data);
        if (plan.scale_offset) {
            band->SetScale(plan.scale_offset->first);
            band->SetOffset(plan.scale_offset->second);
        }
        if (b == 0 && !plan.colour_table.empty()) {
            GDALColorTable table;
            for (size_t i = 0; i < plan.colour_table.size(); ++i) {
                const auto& c = plan.colour_table[i];
                const GDALColorEntry entry{c[0], c[1], c[2], 255};
                table.SetColorEntry(static_cast<int>(i), &entry);
            }
            band->SetColorTable(&table);
            band->SetColorInterpretation(GCI_PaletteIndex);
        }
    }
    if (plan.geotransform) {
        // SetGeoTransform gets a pointer to doubles that are not const, and the plan is const, so
        // it is given a copy.
        auto geotransform = *plan.geotransform;
        raster->SetGeoTransform(geotransform.data());
    }
    if (plan.epsg != 0) {
        OGRSpatialReference srs;
        srs.importFromEPSG(plan.epsg);
        raster->SetSpatialRef(&srs);
    }
    for (const auto& [key, value] : plan.metadata) raster->SetMetadataItem(key.c_str(), value.c_str());
    // FALSE turns strict copying off: a driver may then adapt what its format cannot hold exactly
    // instead of refusing the copy.
    GDALDataset* written = driver->CreateCopy(path.c_str(), raster.get(), FALSE, nullptr, nullptr, nullptr);
    if (written == nullptr) {
        ADD_FAILURE() << "GDAL cannot write " << path << ": " << CPLGetLastErrorMsg();
        return false;
    }
    // Closing flushes the dataset to disk, which has to happen before another program opens the
    // file.
    GDALClose(written);
    return true;
}

std::string ReadRaster::metadata(const std::string& key) const {
    for (const auto& [k, v] : items) {
        if (k == key) return v;
    }
    // A missing key reads the same as a key with an empty value.
    return {};
}

bool read_raster(const fs::path& path, ReadRaster& raster) {
    register_gdal();
    // Starting from an empty result keeps planes and items of an earlier read from mixing with the
    // new ones.
    raster = ReadRaster{};
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset) return false;
    raster.width = dataset->GetRasterXSize();
    raster.height = dataset->GetRasterYSize();
    raster.bands = dataset->GetRasterCount();
    for (int b = 1; b <= raster.bands; ++b) {
        std::vector<uint8_t> plane(static_cast<size_t>(raster.width) * static_cast<size_t>(raster.height));
        // GDAL converts to bytes while reading, so values of a wider type arrive clamped to 0 to
        // 255.
        if (dataset->GetRasterBand(b)->RasterIO(GF_Read, 0, 0, raster.width, raster.height, plane.data(), raster.width,
                                                raster.height, GDT_Byte, 0, 0, nullptr) != CE_None)
            return false;
        raster.planes.push_back(std::move(plane));
    }
    std::array<double, 6> geotransform{};
    if (dataset->GetGeoTransform(geotransform.data()) == CE_None) raster.geotransform = geotransform;
    raster.driver = dataset->GetDriver()->GetDescription();
    char** files = dataset->GetFileList();
    for (char** f = files; f != nullptr && *f != nullptr; ++f) raster.files.push_back(fs::path(*f).filename().string());
    // The file list belongs to the caller and is freed here; the metadata list read further down
    // stays the dataset's own and must not be.
    CSLDestroy(files);
    if (raster.bands > 0) {
        GDALRasterBand* band = dataset->GetRasterBand(1);
        int has = 0;
        const double no_data = band->GetNoDataValue(&has);
        // GetNoDataValue returns a number even when the band has none, so only the flag decides
        // whether it is kept.
        if (has != 0) raster.no_data = no_data;
        raster.scale = band->GetScale();
        raster.offset = band->GetOffset();
        if (const GDALColorTable* table = band->GetColorTable(); table != nullptr) {
            for (int i = 0; i < table->GetColorEntryCount(); ++i) {
                const GDALColorEntry* e = table->GetColorEntry(i);
                raster.colour_table.push_back({e->c1, e->c2, e->c3, e->c4});
            }
        }
    }
    if (const OGRSpatialReference* srs = dataset->GetSpatialRef(); srs != nullptr) {
        char* wkt = nullptr;
        srs->exportToWkt(&wkt);
        if (wkt != nullptr) raster.spatial_reference = wkt;
        CPLFree(wkt);
    }
    for (char** item = dataset->GetMetadata(); item != nullptr && *item != nullptr; ++item) {
        const std::string text = *item;
        // Splitting at the first equals sign keeps later ones in the value: "A=b=c" gives the key
        // A and the value "b=c".
        const size_t equals = text.find('=');
        if (equals != std::string::npos) raster.items.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    }
    return true;
}

bool same_srs(const std::string& wkt, int epsg) {
    OGRSpatialReference found;
    OGRSpatialReference wanted;
    if (found.importFromWkt(wkt.c_str()) != OGRERR_NONE || wanted.importFromEPSG(epsg) != OGRERR_NONE) return false;
    return found.IsSame(&wanted);
}

RunOutcome run_program(const std::string& program, const std::vector<std::string>& args, const fs::path& directory) {
    RunOutcome outcome;
    // The captured output goes beside the directory, not into it, so that a test listing the
    // directory finds only what the program left there.
    const fs::path output = directory / ".." / (directory.filename().string() + ".output");
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    const test_support::ChildStatus child = test_support::run_child(directory, argv, output, RUN_LIMIT_S);
    // The outcome keeps its status of -1 and its empty output here, so a test that expects a
    // status of 0 fails.
    if (child.status < 0) return outcome;
    outcome.status = child.status;
    outcome.output = read_file(output);
    std::error_code ignored;
    fs::remove(output, ignored);
    return outcome;
}

RunOutcome run_convert(const std::vector<std::string>& args, const fs::path& directory) {
    return run_program(SPARN_CONVERT, args, directory);
}

bool read_dat(const fs::path& path, DatFile& dat) {
    const std::string bytes = read_file(path);
    if (bytes.size() < 512) return false;
    // char may be signed, and 0xF2 would then compare as -14, so the bytes are made unsigned
    // first.
    auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    if (byte(0) != 0x19 || byte(1) != 0xF2 || byte(2) != 0x18 || byte(3) != 0xFB) return false;
    // Low byte first: 0x2C followed by 0x01 is 44 + 256 = 300 lines.
    dat.lines = static_cast<int16_t>(byte(4) | (byte(5) << 8));
    dat.line_length = static_cast<int16_t>(byte(6) | (byte(7) << 8));
    dat.filler = static_cast<int8_t>(byte(8));
    for (size_t i = 0; i < dat.header_text.size(); ++i) dat.header_text[i] = byte(9 + i);
    // The header is 4 + 2 + 2 + 1 + 503 = 512 bytes. The rest must be exactly lines * line_length
    // values, so a file cut short or with bytes left over is refused.
    dat.values.assign(bytes.begin() + 512, bytes.end());
    return dat.values.size() == static_cast<size_t>(dat.lines) * static_cast<size_t>(dat.line_length);
}

// The text may have at most 502 characters, as the end byte 26 needs a place in the field too.
std::array<uint8_t, 503> header_field(const std::string& text) {
    std::array<uint8_t, 503> field{};
    std::copy(text.begin(), text.end(), field.begin());
    field[text.size()] = 26;
    return field;
}

// Lines come before pixels here, the other way round from raster(), which takes the width first.
std::vector<uint8_t> dat_bytes(int lines, int pixels, const std::string& header_text,
                               const std::vector<uint8_t>& values) {
    // The text ends at the end-of-file byte, as the workbench's header editor leaves it.
    const std::string text = header_text + '\x1A';
    return test_support::image_file({.lines = lines, .line_length = pixels, .text = text}, values);
}

// A file that cannot be opened gives an empty string, which read_dat() then refuses as too short.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

}  // namespace hosttools_test
