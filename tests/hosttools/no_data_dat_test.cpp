// No-data through the workbench's image files: sparn-calc and sparn-filter on
// .DAT files whose .GEO says which byte is no-data write the result's no-data
// as a mask image beside it, which the .GEO names and sparn-convert export
// turns into a mask band. The collar of an imported scene stays no-data from
// import to export, and the valid pixels stay valid.
#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "convert_support.h"

namespace hosttools_test {
namespace {

using Bytes = std::vector<uint8_t>;

// In this 40 x 30 grid the diamond centres on (20, 15) and spans columns 5 to 35. It reaches the
// top row in the single pixel (20, 0) and the bottom row in columns 19 to 21, so a few border
// pixels are valid too.
constexpr int WIDTH = 40;
constexpr int HEIGHT = 30;

// A diamond of valid pixels in a collar of no-data.
Bytes diamond(int width, int height) {
    Bytes valid(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            valid[static_cast<size_t>(y * width + x)] = std::abs(x - width / 2) + std::abs(y - height / 2) < 16 ? 1 : 0;
    return valid;
}

// Valid pixels get 1 + random() % 255, that is 1 to 255, so a 0 marks no-data and nothing else. A
// number is drawn for valid pixels alone, so the values depend on the shape of the mask as well as
// on the seed. The standard fixes mt19937's sequence, which makes the images the same on each run.
Bytes band_values(const Bytes& valid, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes values(valid.size());
    for (size_t i = 0; i < valid.size(); ++i) values[i] = valid[i] != 0 ? static_cast<uint8_t>(1 + random() % 255) : 0;
    return values;
}

// Adds no line end of its own: callers close the last line of a sidecar themselves.
void write_text(const fs::path& path, const std::string& text) {
    write_file(path, Bytes(text.begin(), text.end()));
}

// The mask band of an exported raster, and whether GDAL sees it as the dataset's own.
struct ExportedMask {
    Bytes values;
    Bytes mask;
    // Set from GDAL's mask flags and not from the mask's bytes, because GDAL also offers a mask
    // band for a raster that has just a NoData value, or nothing at all.
    bool per_dataset = false;
    bool has_no_data = false;
};

// Reads band 1 and its mask. The checks are EXPECT and not ASSERT because a fatal assertion cannot
// be used in a function that returns a value. A file that does not open gives empty vectors, which
// then differ from what the caller expects.
ExportedMask read_exported(const fs::path& path) {
    ExportedMask out;
    GDALAllRegister();
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    EXPECT_TRUE(dataset) << path;
    if (!dataset) return out;
    GDALRasterBand* band = dataset->GetRasterBand(1);
    const int w = dataset->GetRasterXSize();
    const int h = dataset->GetRasterYSize();
    // RasterIO fills the caller's buffer and never grows it, so both vectors must have width x
    // height bytes before the reads.
    out.values.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    out.mask.resize(out.values.size());
    EXPECT_EQ(band->RasterIO(GF_Read, 0, 0, w, h, out.values.data(), w, h, GDT_Byte, 0, 0, nullptr), CE_None);
    EXPECT_EQ(band->GetMaskBand()->RasterIO(GF_Read, 0, 0, w, h, out.mask.data(), w, h, GDT_Byte, 0, 0, nullptr),
              CE_None);
    out.per_dataset = (band->GetMaskFlags() & GMF_PER_DATASET) != 0;
    // GetNoDataValue returns a number even when the band declares none, so the flag it sets is the
    // answer and the number is ignored.
    int has = 0;
    band->GetNoDataValue(&has);
    out.has_no_data = has != 0;
    return out;
}

// 255 where valid, 0 elsewhere, as the mask image and GDAL's mask hold it.
Bytes as_mask(const Bytes& valid) {
    Bytes mask(valid.size());
    for (size_t i = 0; i < valid.size(); ++i) mask[i] = valid[i] != 0 ? 255 : 0;
    return mask;
}

// The model for sparn-calc's ndvi on bytes: 200 and 100 give 256 x 100 / 300 = 85.3, truncated to
// 85; 100 and 200 give -85.3, which becomes 0. The zero sum is caught first because it would
// divide by zero. The factor 256.0 comes first so that the whole expression is computed in double.
int ndvi_of(int a, int b) {
    if (a + b == 0) return 255;
    const double v = 256.0 * (a - b) / (a + b);
    return v >= 255 ? 255 : v <= 0 ? 0 : static_cast<int>(v);
}

TEST(NoDataImageFiles, NdviOfTwoBandsWithNoDataKeepsItsNoDataInAMaskImageThatExportRestores) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes valid = diamond(WIDTH, HEIGHT);
    Bytes valid_red = valid;
    // The red band loses every 11th pixel, some of them inside the diamond. With equal masks, a
    // result that took its no-data from one band alone would pass unnoticed.
    for (size_t i = 0; i < valid_red.size(); i += 11) valid_red[i] = 0;
    const Bytes nir = band_values(valid, 1);
    const Bytes red = band_values(valid_red, 2);
    write_file(dir / "RN.DAT", dat_bytes(HEIGHT, WIDTH, "near-infrared", nir));
    write_file(dir / "RR.DAT", dat_bytes(HEIGHT, WIDTH, "red", red));
    write_text(dir / "RN.GEO", "geotransform 500000 30 0 4200000 0 -30\nnodata 0\n");
    write_text(dir / "RR.GEO", "geotransform 500000 30 0 4200000 0 -30\nnodata 0\n");
    const RunOutcome run = run_program(SPARN_CALC, {"ndvi", "RN.DAT", "RR.DAT", "OUT.DAT"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;

    // A result pixel is valid where both inputs are; no-data in either one is enough to make it
    // no-data.
    Bytes both(valid.size());
    for (size_t i = 0; i < both.size(); ++i) both[i] = valid[i] != 0 && valid_red[i] != 0 ? 1 : 0;
    DatFile out;
    DatFile mask;
    ASSERT_TRUE(read_dat(dir / "OUT.DAT", out));
    ASSERT_TRUE(read_dat(dir / "OUT.MSK", mask));
    EXPECT_EQ(mask.values, as_mask(both));
    for (size_t i = 0; i < both.size(); ++i) {
        // The byte stored under a no-data pixel is not compared with the model, since the mask is
        // what gives it its meaning.
        if (both[i] == 0) continue;
        ASSERT_EQ(out.values[i], ndvi_of(nir[i], red[i])) << i;
    }
    // The sidecar names the mask and borrows no byte for no-data.
    const std::string sidecar = read_file(dir / "OUT.GEO");
    // The line ends on both sides of the search text make it match a whole line, not a part of a
    // longer one.
    EXPECT_NE(sidecar.find("\nmask OUT.MSK\n"), std::string::npos) << sidecar;
    EXPECT_EQ(sidecar.find("nodata"), std::string::npos) << sidecar;

    ASSERT_EQ(run_convert({"export", "OUT.DAT", "ndvi.tif"}, dir.path()).status, 0);
    const ExportedMask exported = read_exported(dir / "ndvi.tif");
    EXPECT_TRUE(exported.per_dataset);
    EXPECT_FALSE(exported.has_no_data);
    EXPECT_EQ(exported.mask, as_mask(both));
    // The export has to pass the bytes through unchanged, those under the mask included.
    EXPECT_EQ(exported.values, out.values);
}

TEST(NoDataImageFiles, AFilterOfAnImageWithNoDataTakesItsValidPixelsAndKeepsItsNoDataAndUnits) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes valid = diamond(WIDTH, HEIGHT);
    const Bytes dem = band_values(valid, 3);
    write_file(dir / "DEM.DAT", dat_bytes(HEIGHT, WIDTH, "heights", dem));
    // This sidecar has no geotransform: no-data and units have to work for an image that lies
    // nowhere on the map. The two unit lines are there to show up again in the result's sidecar.
    write_text(dir / "DEM.GEO", "nodata 0\nscale 10\noffset 200\n");
    ASSERT_EQ(run_program(SPARN_FILTER, {"smooth", "DEM.DAT", "SMOOTH.DAT"}, dir.path()).status, 0);
    DatFile smooth;
    DatFile mask;
    ASSERT_TRUE(read_dat(dir / "SMOOTH.DAT", smooth));
    ASSERT_TRUE(read_dat(dir / "SMOOTH.MSK", mask));
    EXPECT_EQ(mask.values, as_mask(valid));
    // The loops leave out the outermost rows and columns, where a 3 x 3 window would run off the
    // image and the index below would leave the vector.
    for (int y = 1; y + 1 < HEIGHT; ++y) {
        for (int x = 1; x + 1 < WIDTH; ++x) {
            const auto i = static_cast<size_t>(y * WIDTH + x);
            if (valid[i] == 0) {
                ASSERT_EQ(smooth.values[i], 0);
                continue;
            }
            // The expected mean runs over the valid pixels of the window. As the centre is valid,
            // n is at least 1 and the division is defined. Halves round up: a sum of 21 over 2
            // pixels is 10.5 and gives 11.
            double sum = 0;
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto j = static_cast<size_t>((y + dy) * WIDTH + x + dx);
                    if (valid[j] == 0) continue;
                    sum += dem[j];
                    ++n;
                }
            }
            ASSERT_EQ(smooth.values[i], static_cast<int>(std::floor(sum / n + 0.5))) << x << ", " << y;
        }
    }
    // The mean of heights is a height: the units stay, and 0 stays free for no-data.
    const std::string sidecar = read_file(dir / "SMOOTH.GEO");
    EXPECT_NE(sidecar.find("\nnodata 0\n"), std::string::npos) << sidecar;
    // Both unit lines are searched as one text, so their order and their being neighbours are
    // checked too.
    EXPECT_NE(sidecar.find("\nscale 10\noffset 200\n"), std::string::npos) << sidecar;
    EXPECT_NE(sidecar.find("\nmask SMOOTH.MSK\n"), std::string::npos) << sidecar;

    // The texture's bytes are not heights, and may be 0 where valid: a mask and no units.
    ASSERT_EQ(run_program(SPARN_FILTER, {"texture", "DEM.DAT", "TEXTURE.DAT"}, dir.path()).status, 0);
    const std::string texture = read_file(dir / "TEXTURE.GEO");
    EXPECT_EQ(texture.find("scale"), std::string::npos) << texture;
    EXPECT_EQ(texture.find("nodata"), std::string::npos) << texture;
    EXPECT_NE(texture.find("\nmask TEXTURE.MSK\n"), std::string::npos) << texture;
    ASSERT_EQ(run_convert({"export", "TEXTURE.DAT", "texture.tif"}, dir.path()).status, 0);
    EXPECT_EQ(read_exported(dir / "texture.tif").mask, as_mask(valid));

    // A result with a mask filters by its mask: the texture's valid 0s stay valid.
    ASSERT_EQ(run_program(SPARN_FILTER, {"median", "TEXTURE.DAT", "AGAIN.DAT"}, dir.path()).status, 0);
    ASSERT_TRUE(read_dat(dir / "AGAIN.MSK", mask));
    EXPECT_EQ(mask.values, as_mask(valid));
}

TEST(NoDataImageFiles, AnImportedCollarStaysNoDataThroughCalcAndExport) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes valid = diamond(WIDTH, HEIGHT);
    RasterPlan plan = raster(WIDTH, HEIGHT, "Byte", 2);
    const Bytes nir = band_values(valid, 8);
    const Bytes red = band_values(valid, 9);
    plan.values.assign(nir.begin(), nir.end());
    // The plan holds its bands one after the other, so red follows the whole of near-infrared;
    // this is why band 1 is imported as NIR and band 2 as RED below.
    plan.values.insert(plan.values.end(), red.begin(), red.end());
    plan.no_data = 0;
    plan.geotransform = std::array<double, 6>{500000, 30, 0, 4200000, 0, -30};
    plan.epsg = 32633;
    ASSERT_TRUE(make_raster(dir / "warped.tif", plan));
    ASSERT_EQ(run_convert({"import", "warped.tif", "NIR", "-b", "1"}, dir.path()).status, 0);
    ASSERT_EQ(run_convert({"import", "warped.tif", "RED", "-b", "2"}, dir.path()).status, 0);
    // Both operations write the same names, so the second round has to replace the image, the mask
    // and the export of the first.
    for (const char* op : {"ndvi", "arith"}) {
        ASSERT_EQ(run_program(SPARN_CALC, {op, "NIR.DAT", "RED.DAT", "OUT.DAT"}, dir.path()).status, 0) << op;
        ASSERT_EQ(run_convert({"export", "OUT.DAT", "out.tif"}, dir.path()).status, 0) << op;
        const ExportedMask exported = read_exported(dir / "out.tif");
        EXPECT_EQ(exported.mask, as_mask(valid)) << op << ": a no-data pixel made valid or a valid one no-data";
    }
}

TEST(NoDataImageFiles, AMaskBandComesAlongThroughImportCalcAndExport) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes valid = diamond(WIDTH, HEIGHT);
    // Values everywhere, 0 among them: only the dataset's mask says what is no-data.
    std::mt19937 random(12);
    // Unlike band_values, these draws run over the whole range 0 to 255 and ignore the mask, so a
    // valid 0 and a masked nonzero byte both occur.
    Bytes nir(valid.size());
    Bytes red(valid.size());
    for (uint8_t& v : nir) v = static_cast<uint8_t>(random() % 256);
    for (uint8_t& v : red) v = static_cast<uint8_t>(random() % 256);
    {
        GDALAllRegister();
        // With this option GDAL stores the mask inside the TIFF and not in a .msk file beside it.
        // It has to be set before the mask band is created.
        CPLSetConfigOption("GDAL_TIFF_INTERNAL_MASK", "YES");
        GDALDatasetUniquePtr dataset(GetGDALDriverManager()->GetDriverByName("GTiff")->Create(
            (dir / "masked.tif").c_str(), WIDTH, HEIGHT, 2, GDT_Byte, nullptr));
        ASSERT_TRUE(dataset);
        ASSERT_EQ(dataset->GetRasterBand(1)->RasterIO(GF_Write, 0, 0, WIDTH, HEIGHT, nir.data(), WIDTH, HEIGHT,
                                                      GDT_Byte, 0, 0, nullptr),
                  CE_None);
        ASSERT_EQ(dataset->GetRasterBand(2)->RasterIO(GF_Write, 0, 0, WIDTH, HEIGHT, red.data(), WIDTH, HEIGHT,
                                                      GDT_Byte, 0, 0, nullptr),
                  CE_None);
        // A per-dataset mask is shared by the bands, so writing it once through band 1 masks band
        // 2 as well, and both imports below see it.
        ASSERT_EQ(dataset->CreateMaskBand(GMF_PER_DATASET), CE_None);
        Bytes mask = as_mask(valid);
        ASSERT_EQ(dataset->GetRasterBand(1)->GetMaskBand()->RasterIO(GF_Write, 0, 0, WIDTH, HEIGHT, mask.data(), WIDTH,
                                                                     HEIGHT, GDT_Byte, 0, 0, nullptr),
                  CE_None);
        // The option holds for the whole process; null takes it back so that later tests start
        // without it. The dataset closes at the end of this block, which puts the file on disk
        // before sparn-convert opens it.
        CPLSetConfigOption("GDAL_TIFF_INTERNAL_MASK", nullptr);
    }
    ASSERT_EQ(run_convert({"import", "masked.tif", "NIR", "-b", "1"}, dir.path()).status, 0);
    ASSERT_EQ(run_convert({"import", "masked.tif", "RED", "-b", "2"}, dir.path()).status, 0);
    DatFile mask;
    ASSERT_TRUE(read_dat(dir / "NIR.MSK", mask));
    EXPECT_EQ(mask.values, as_mask(valid));
    EXPECT_NE(read_file(dir / "NIR.GEO").find("\nmask NIR.MSK\n"), std::string::npos);
    ASSERT_EQ(run_program(SPARN_CALC, {"ndvi", "NIR.DAT", "RED.DAT", "OUT.DAT"}, dir.path()).status, 0);
    ASSERT_EQ(run_convert({"export", "OUT.DAT", "out.tif"}, dir.path()).status, 0);
    EXPECT_EQ(read_exported(dir / "out.tif").mask, as_mask(valid));
    // The band itself exports with its mask too.
    ASSERT_EQ(run_convert({"export", "NIR.DAT", "nir.tif"}, dir.path()).status, 0);
    const ExportedMask exported = read_exported(dir / "nir.tif");
    EXPECT_EQ(exported.mask, as_mask(valid));
    // The comparison covers the masked pixels too: import and export must neither blank the bytes
    // under the mask nor shift a valid 0.
    EXPECT_EQ(exported.values, nir);
}

}  // namespace
}  // namespace hosttools_test
