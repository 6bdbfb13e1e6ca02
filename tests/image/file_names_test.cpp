/*
 * Checks how a typed file name becomes the name to open. put_extension cuts a blank-filled input
 * field and adds an extension, change_extension replaces one on a finished name, and drive_number
 * reads a drive letter; the cases pass strings in memory and open no file.
 */
#include "image/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A field of the given width holding typed, blank-filled as read_field leaves it.
std::string field(std::string_view typed, size_t width) {
    std::string text(typed);
    text.resize(width, ' ');
    return text;
}

struct ExtensionCase {
    std::string_view typed;
    std::string_view extension;
    std::string_view expected;
};

TEST(PutExtension, ReplacesEverythingFromTheFirstBlankOrDot) {
    // The cut comes at the first blank or dot, so scene.tiff.gz becomes scene.str, and the letters
    // keep their case.
    const ExtensionCase cases[] = {
        {"SCENE.XYZ", ".HDR", "SCENE.HDR"},     {"SCENE", ".HDR", "SCENE.HDR"},   {"scene.tif", ".DAT", "scene.DAT"},
        {"scene.tiff.gz", ".str", "scene.str"}, {"two words", ".pal", "two.pal"}, {"a:scene", ".DAT", "a:scene.DAT"},
    };
    for (const auto& c : cases) {
        std::string name = "untouched";
        EXPECT_TRUE(image::put_extension(field(c.typed, 29), c.extension, name)) << c.typed;
        EXPECT_EQ(name, c.expected) << c.typed;
    }
}

TEST(PutExtension, RefusesANameWithNothingBeforeTheExtension) {
    // Padding turns the empty name into 29 blanks, so in all four the first blank or dot is at
    // position 0.
    for (std::string_view typed : {"", " SCENE", ".hidden", "."}) {
        std::string name = "untouched";
        EXPECT_FALSE(image::put_extension(field(typed, 29), ".DAT", name)) << '"' << typed << '"';
        EXPECT_EQ(name, "untouched") << '"' << typed << '"';
    }
}

TEST(PutExtension, RefusesANameThatFillsTheField) {
    // 27 characters in a field of 27 leave no blank to end the name.
    const std::string full(27, 'A');
    std::string name = "untouched";
    EXPECT_FALSE(image::put_extension(field(full, 27), ".DAT", name));
    EXPECT_EQ(name, "untouched");
    // The same characters with one blank left behind them are a name.
    EXPECT_TRUE(image::put_extension(field(std::string(26, 'A'), 27), ".DAT", name));
    EXPECT_EQ(name, std::string(26, 'A') + ".DAT");
}

TEST(ChangeExtension, SwapsTheExtensionTheRulePut) {
    std::string name = "scene.HDR";
    image::change_extension(name, ".dat");
    EXPECT_EQ(name, "scene.dat");
}

TEST(DriveNumber, FromALetterBeforeAColon) {
    // Letters of either case count from a = 1; without a colon the result is 0.
    const std::pair<std::string_view, int> cases[] = {
        {"a:scene.DAT", 1}, {"A:scene.DAT", 1}, {"c:x", 3}, {"Z:x", 26}, {"scene.DAT", 0}, {"s", 0}, {"", 0},
    };
    for (const auto& [name, drive] : cases) EXPECT_EQ(image::drive_number(name), drive) << name;
}

}  // namespace
