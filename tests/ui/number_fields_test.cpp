/*
 * Compares the two fixed-width number formatters with tables of expected text, including the steps
 * from 9 to 10 and 99 to 100.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/dialog.h"

namespace {

TEST(NumberFields, Format3RightJustifiesWithLeadingBlanks) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "  0"}, {9, "  9"}, {10, " 10"}, {99, " 99"}, {100, "100"}, {305, "305"}, {999, "999"}};
    for (const auto& c : cases) {
        const std::array<char, 3> out = ui::format_3(c.value);
        // The array has no terminating zero, so its length must be given.
        EXPECT_EQ(std::string(out.data(), out.size()), c.text) << c.value;
    }
}

// Leading zeros become blanks, but the zeros inside 1005 and the single digit of 0 remain.
TEST(NumberFields, Format6AlwaysShowsTheLastDigit) {
    const struct {
        uint32_t value;
        const char* text;
    } cases[] = {{0, "     0"},      {7, "     7"},      {10, "    10"},    {1005, "  1005"},
                 {100000, "100000"}, {131072, "131072"}, {255999, "255999"}};
    for (const auto& c : cases) {
        const std::array<char, 6> out = ui::format_6(c.value);
        EXPECT_EQ(std::string(out.data(), out.size()), c.text) << c.value;
    }
}

}  // namespace
