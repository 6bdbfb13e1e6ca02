// Class maps stay classes: a band of codes with a colour table, category names
// or a table of classes is imported value for value with its colours and
// names, and exported back to the same codes.
#include <gdal_priv.h>
#include <gdal_rat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "convert_support.h"

namespace hosttools_test {
namespace {

constexpr int WIDTH = 12;
// Sixty pixels are enough for every code to appear several times, even where every seventh pixel
// is no-data.
constexpr int HEIGHT = 5;

// How the source carries its class names: as the band's category list, as a raster attribute
// table, or not at all.
enum class Names { CATEGORIES, TABLE, NONE };

// One source raster and what its import must give. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct ClassMapCase {
    const char* name;
    const char* driver;  // GTiff holds no colour table for signed bands; ENVI holds one for any
    const char* file;
    const char* type;
    std::vector<int> codes;  // the pixels cycle through them
    Names names;
    bool colours;
    // Written to the source pixels that is_no_data_pixel picks; when empty, those pixels hold
    // codes like the others.
    std::optional<double> no_data;  // every seventh pixel
    // The byte those pixels must have after the import; when empty, the sidecar must have no
    // nodata line.
    std::optional<int> no_data_byte;
};

std::string case_name(const testing::TestParamInfo<ClassMapCase>& info) {
    return info.param.name;
}

// The name holds spaces, a digit and brackets, so a reader that splits the sidecar line at every
// space would lose part of it.
std::string class_name(int code) {
    return "class " + std::to_string(code) + " (land)";
}

// Every entry gets its own colour, and for entries 0 to 10 all parts stay within 0-255: entry 10
// is 203, 180, 110.
std::array<short, 4> colour_of(int entry) {
    return {static_cast<short>(entry * 20 + 3), static_cast<short>(250 - entry * 7), static_cast<short>(entry * 11),
            255};
}

// Both the writer and the checks ask this function, so they agree on pixels 3, 10, 17 and so on.
bool is_no_data_pixel(int i) {
    return i % 7 == 3;
}

// Writes the class map with GDAL: codes by position, 11 colours, names of
// the codes used (and of code 2, which no pixel has).
void make_class_map(const fs::path& path, const ClassMapCase& c) {
    // The drivers must be registered before one can be looked up by name.
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(c.driver);
    // The dataset is closed when this pointer goes out of scope, which writes everything to disk;
    // callers open the file only after this function has returned.
    GDALDatasetUniquePtr raster(driver->Create(path.c_str(), WIDTH, HEIGHT, 1, GDALGetDataTypeByName(c.type), nullptr));
    ASSERT_TRUE(raster);
    GDALRasterBand* band = raster->GetRasterBand(1);
    std::vector<double> values;
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        values.push_back(c.no_data && is_no_data_pixel(i) ? *c.no_data
                                                          : c.codes[static_cast<size_t>(i) % c.codes.size()]);
    }
    // The values are handed over as doubles and GDAL converts them to the band's type, so one path
    // serves all types.
    ASSERT_EQ(band->RasterIO(GF_Write, 0, 0, WIDTH, HEIGHT, values.data(), WIDTH, HEIGHT, GDT_Float64, 0, 0, nullptr),
              CE_None);
    if (c.no_data) band->SetNoDataValue(*c.no_data);
    if (c.colours) {
        GDALColorTable table;
        for (int entry = 0; entry < 11; ++entry) {
            const auto rgb = colour_of(entry);
            const GDALColorEntry colour{rgb[0], rgb[1], rgb[2], rgb[3]};
            table.SetColorEntry(entry, &colour);
        }
        band->SetColorTable(&table);
        band->SetColorInterpretation(GCI_PaletteIndex);
    }
    std::vector<int> named = c.codes;
    // 2 must not be among a case's codes, or it would be listed twice and get two rows in the
    // table.
    named.push_back(2);
    std::sort(named.begin(), named.end());
    if (c.names == Names::CATEGORIES) {
        CPLStringList names;
        // The position in a category list is the code, so unnamed codes need an empty string:
        // codes 0, 1, 2, 3, 7, 8, 9 give ten entries, with 4, 5 and 6 empty.
        for (int code = 0; code <= named.back(); ++code) {
            const bool has = std::find(named.begin(), named.end(), code) != named.end();
            names.AddString(has ? class_name(code).c_str() : "");
        }
        band->SetCategoryNames(names.List());
    } else if (c.names == Names::TABLE) {
        GDALDefaultRasterAttributeTable table;
        // With the count in front, the value is not in column 0, so a reader has to find its
        // columns by usage.
        table.CreateColumn("Count", GFT_Integer, GFU_PixelCount);
        table.CreateColumn("Value", GFT_Integer, GFU_MinMax);
        table.CreateColumn("Label", GFT_String, GFU_Name);
        for (size_t row = 0; row < named.size(); ++row) {
            table.SetValue(static_cast<int>(row), 0, 1);
            table.SetValue(static_cast<int>(row), 1, named[row]);
            table.SetValue(static_cast<int>(row), 2, class_name(named[row]).c_str());
        }
        band->SetDefaultRAT(&table);
    }
}

// The class names of a raster by both routes GDAL offers, kept apart so that each can be checked
// on its own.
struct ReadClasses {
    std::vector<std::string> categories;
    std::vector<std::pair<int, std::string>> table;  // value and name of every row
};

ReadClasses classes_of(const fs::path& path) {
    ReadClasses read;
    GDALDatasetUniquePtr raster(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    // A file that does not open gives empty lists; the caller has read the same file with
    // read_raster before it gets here.
    if (!raster) return read;
    GDALRasterBand* band = raster->GetRasterBand(1);
    // A GeoTIFF's .aux.xml is read on asking for the table, not for the names.
    const GDALRasterAttributeTable* attributes = band->GetDefaultRAT();
    // The list ends with a null pointer, and is itself null when the band has no names.
    for (char** at = band->GetCategoryNames(); at != nullptr && *at != nullptr; ++at) read.categories.emplace_back(*at);
    if (const GDALRasterAttributeTable* table = attributes; table != nullptr) {
        const int value = table->GetColOfUsage(GFU_MinMax);
        const int name = table->GetColOfUsage(GFU_Name);
        // GetColOfUsage gives -1 for a column that does not exist, and then no row is read.
        for (int row = 0; value >= 0 && name >= 0 && row < table->GetRowCount(); ++row)
            read.table.emplace_back(table->GetValueAsInt(row, value), table->GetValueAsString(row, name));
    }
    return read;
}

// The first case is also used by the two tests at the end: the stretched values expected there
// follow from its codes 0, 1, 3, 7, 8, 9, so it has to stay first.
const ClassMapCase CLASS_MAP_CASES[] = {
    // An ENVI-like class map: Int16 codes, eleven colours, category names.
    {"Int16WithColoursAndCategoryNames",
     "ENVI",
     "classes.img",
     "Int16",
     {0, 1, 3, 7, 8, 9},
     Names::CATEGORIES,
     true,
     {},
     {}},
    // A land-cover map: bytes, colours and a table of classes.
    {"ByteWithColoursAndAClassTable", "GTiff", "classes.tif", "Byte", {10, 20, 30, 41, 90}, Names::TABLE, true, {}, {}},
    // Codes of 0-255 in a wider type with a no-data value outside the bytes:
    // it takes a byte no class has (0 is a class, so 255).
    {"UInt16WithNoDataOutsideTheBytes",
     "GTiff",
     "classes.tif",
     "UInt16",
     {0, 1, 3, 200},
     Names::TABLE,
     false,
     65535,
     255},
    // No names, no colours: integer values of 0-255 are copied all the same.
    {"Int32CodesAlone", "GTiff", "classes.tif", "Int32", {4, 5, 250}, Names::NONE, false, -9999, 0},
};

class ClassMap : public testing::TestWithParam<ClassMapCase> {};

// Goes the whole way round: write a source, import it to LC.DAT and LC.GEO, check both, export to
// back.tif, and compare that with the imported bytes and with the source's colours and names.
TEST_P(ClassMap, ImportsAsItsClassesAndExportsBackToTheSameCodes) {
    const ClassMapCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    make_class_map(dir / c.file, c);
    // A failed ASSERT in make_class_map returns from that function only, so the test has to stop
    // here itself.
    if (HasFatalFailure()) return;
    const RunOutcome imported = run_convert({"import", c.file, "LC"}, dir.path());
    ASSERT_EQ(imported.status, 0) << imported.output;

    DatFile dat;
    ASSERT_TRUE(read_dat(dir / "LC.DAT", dat));
    ASSERT_EQ(dat.values.size(), static_cast<size_t>(WIDTH * HEIGHT));
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        // In the UInt16 case 65535 becomes 255 because 0 is a class; in the Int32 case no class is
        // 0, so -9999 becomes 0.
        const int want =
            c.no_data && is_no_data_pixel(i) ? *c.no_data_byte : c.codes[static_cast<size_t>(i) % c.codes.size()];
        ASSERT_EQ(dat.values[static_cast<size_t>(i)], want) << "pixel " << i;
    }
    const std::string sidecar = read_file(dir / "LC.GEO");
    if (c.names != Names::NONE) {
        // The sidecar line is the word class, the code, then the name, as in "class 1 class 1
        // (land)"; the line end in the search text makes sure the name is not cut or extended.
        EXPECT_NE(sidecar.find("class " + std::to_string(c.codes[1]) + " " + class_name(c.codes[1]) + "\n"),
                  std::string::npos)
            << sidecar;
        // A class no pixel has keeps its name too.
        EXPECT_NE(sidecar.find("class 2 class 2 (land)\n"), std::string::npos) << sidecar;
    }
    EXPECT_EQ(sidecar.find("scale"), std::string::npos) << "codes have no units: " << sidecar;
    // With a no-data byte the full line is looked for; without one the bare word is, so that a
    // nodata line with any value fails the test.
    const std::string no_data_line = c.no_data_byte ? "nodata " + std::to_string(*c.no_data_byte) + "\n" : "nodata";
    EXPECT_EQ(sidecar.find(no_data_line) != std::string::npos, c.no_data_byte.has_value()) << sidecar;

    const RunOutcome exported = run_convert({"export", "LC.DAT", "back.tif"}, dir.path());
    ASSERT_EQ(exported.status, 0) << exported.output;
    ReadRaster back;
    ASSERT_TRUE(read_raster(dir / "back.tif", back));
    ASSERT_EQ(back.bands, 1);
    EXPECT_EQ(back.planes[0], dat.values) << "the exported codes are the imported ones";
    EXPECT_EQ(back.scale, 1);
    EXPECT_EQ(back.offset, 0);
    EXPECT_EQ(back.no_data, c.no_data_byte ? std::optional<double>(*c.no_data_byte) : std::nullopt);
    if (c.colours) {
        // The colours as GDAL reads them from the source (ENVI keeps one for each class name).
        ReadRaster source;
        ASSERT_TRUE(read_raster(dir / c.file, source));
        ASSERT_GE(source.colour_table.size(), 10u);
        // The exported table may be longer than the source's, so only the entries the source has
        // are compared.
        ASSERT_GE(back.colour_table.size(), source.colour_table.size());
        for (size_t entry = 0; entry < source.colour_table.size(); ++entry) {
            // The first ten entries are also held against colour_of, so a source that lost its
            // colours cannot pass by matching an equally empty export.
            if (entry < 10) {
                EXPECT_EQ(source.colour_table[entry], colour_of(static_cast<int>(entry))) << entry;
            }
            EXPECT_EQ(back.colour_table[entry], source.colour_table[entry]) << entry;
        }
    }
    // The same list as make_class_map builds: the codes used plus 2, sorted so that the last one
    // gives the length of the category list.
    std::vector<int> named = c.codes;
    named.push_back(2);
    std::sort(named.begin(), named.end());
    const ReadClasses classes = classes_of(dir / "back.tif");
    if (c.names == Names::NONE) {
        EXPECT_TRUE(classes.categories.empty());
        EXPECT_TRUE(classes.table.empty());
        return;
    }
    // The export has to give the names by both routes, whichever one the source used.
    ASSERT_EQ(classes.categories.size(), static_cast<size_t>(named.back() + 1));
    for (int code = 0; code <= named.back(); ++code) {
        const bool has = std::find(named.begin(), named.end(), code) != named.end();
        EXPECT_EQ(classes.categories[static_cast<size_t>(code)], has ? class_name(code) : "") << code;
    }
    // Unlike the category list, the table has no rows for unnamed codes: the first case has ten
    // categories but seven rows.
    ASSERT_EQ(classes.table.size(), named.size());
    for (size_t row = 0; row < named.size(); ++row)
        EXPECT_EQ(classes.table[row], (std::pair<int, std::string>{named[row], class_name(named[row])}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassMap, testing::ValuesIn(CLASS_MAP_CASES), case_name);

TEST(ClassMap, IsStretchedOnlyWhenAScalingIsGiven) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    make_class_map(dir / "classes.img", CLASS_MAP_CASES[0]);
    if (HasFatalFailure()) return;
    // The same source as the first case above; only the scaling option makes the import treat the
    // codes as quantities.
    const RunOutcome imported = run_convert({"import", "classes.img", "LC", "--scale", "0", "9"}, dir.path());
    ASSERT_EQ(imported.status, 0) << imported.output;
    DatFile dat;
    ASSERT_TRUE(read_dat(dir / "LC.DAT", dat));
    // 0 1 3 7 8 9 onto 0-255: round(v x 255 / 9).
    EXPECT_EQ(std::vector<uint8_t>(dat.values.begin(), dat.values.begin() + 6),
              (std::vector<uint8_t>{0, 28, 85, 198, 227, 255}));
    const std::string sidecar = read_file(dir / "LC.GEO");
    EXPECT_EQ(sidecar.find("class "), std::string::npos) << "stretched values are no longer the classes: " << sidecar;
}

TEST(ClassMap, WhoseCodesAnImageCannotHoldIsRefusedWithTheWayOut) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    // A copy, so that the shared case keeps its codes for the other tests.
    ClassMapCase c = CLASS_MAP_CASES[0];
    // Int16 holds 300 but a byte does not, so the codes cannot be copied value for value.
    c.codes = {0, 1, 300};
    make_class_map(dir / c.file, c);
    if (HasFatalFailure()) return;
    const RunOutcome imported = run_convert({"import", c.file, "LC"}, dir.path());
    EXPECT_EQ(imported.status, 1);
    // The whole output is compared, so any extra line fails the test too.
    EXPECT_EQ(imported.output,
              "sparn-convert: classes.img: band 1 is a class map whose codes do not all lie in 0-255, which an image "
              "holds; --scale MIN MAX or --percent LO HI stretches it all the same\n");
    // A refused import must not leave an image behind.
    EXPECT_FALSE(fs::exists(dir / "LC.DAT"));
}

}  // namespace
}  // namespace hosttools_test
