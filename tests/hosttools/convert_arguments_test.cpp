// The command line of sparn-convert: what each form asks for, and the ones refused.
#include "hosttools/commandline/convert_arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace hosttools {
namespace {

// Taking a vector by name lets each test write its command line as a braced list. The views point
// at string literals, which live for the whole program, so nothing kept from them can dangle.
bool parse(const std::vector<std::string_view>& args, ConvertArguments& parsed, std::string& error) {
    return parse_convert_arguments(args, parsed, error);
}

// Options stand before, between and after the two plain arguments here, so SOURCE and NAME must be
// found by their order among the arguments that belong to no option.
TEST(ConvertArguments, ImportWithEveryOption) {
    ConvertArguments parsed;
    std::string error;
    ASSERT_TRUE(parse({"import", "--band", "3", "in.tif", "--scale", "-100", "4e3", "OUT", "--window", "0", "10",
                       "1024", "512", "--sample", "2"},
                      parsed, error))
        << error;
    EXPECT_EQ(parsed.command, ConvertCommand::IMPORT);
    const ImportRequest& r = parsed.import;
    EXPECT_EQ(r.source, "in.tif");
    EXPECT_EQ(r.name, "OUT");
    EXPECT_EQ(r.band, 3);
    EXPECT_EQ(r.scaling, Scaling::VALUES);
    // The minus sign of -100 must not make it an option: --scale takes the two arguments after it,
    // whatever they begin with. 4e3 is read as a floating-point number and gives 4000.
    EXPECT_EQ(r.low, -100);
    EXPECT_EQ(r.high, 4000);
    EXPECT_TRUE(r.window.given);
    EXPECT_EQ((std::array<long long, 4>{r.window.x, r.window.y, r.window.width, r.window.height}),
              (std::array<long long, 4>{0, 10, 1024, 512}));
    EXPECT_EQ(r.sample, 2);
}

// Without a scaling option the bounds still hold 2 and 98, and only the scaling field tells that
// no choice was made. --percent then has to change the field as well as the bounds.
TEST(ConvertArguments, ImportDefaultsAndPercentiles) {
    ConvertArguments parsed;
    std::string error;
    ASSERT_TRUE(parse({"import", "a.tif", "A"}, parsed, error)) << error;
    EXPECT_EQ(parsed.import.band, 1);
    EXPECT_EQ(parsed.import.scaling, Scaling::DEFAULT);
    EXPECT_EQ(parsed.import.low, 2);
    EXPECT_EQ(parsed.import.high, 98);
    EXPECT_FALSE(parsed.import.window.given);
    EXPECT_EQ(parsed.import.sample, 1);
    ASSERT_TRUE(parse({"import", "a.tif", "A", "--percent", "0.5", "99.5"}, parsed, error)) << error;
    EXPECT_EQ(parsed.import.scaling, Scaling::PERCENTILES);
    // 0.5 and 99.5 have exact binary forms, so comparing for equality is sound here.
    EXPECT_EQ(parsed.import.low, 0.5);
    EXPECT_EQ(parsed.import.high, 99.5);
}

// Each spelling carries a band number of its own, none of them the default 1, so an option that is
// silently ignored shows up. The plain arguments must come out the same wherever the option
// stands.
TEST(ConvertArguments, OptionValuesJoinedOrAfterAShortName) {
    const std::pair<std::vector<std::string_view>, int> cases[] = {
        {{"import", "a.tif", "A", "--band=4"}, 4},
        {{"import", "-b", "5", "a.tif", "A"}, 5},
        {{"import", "a.tif", "A", "--band", "6"}, 6},
    };
    for (const auto& [args, band] : cases) {
        ConvertArguments parsed;
        std::string error;
        ASSERT_TRUE(parse(args, parsed, error)) << error;
        EXPECT_EQ(parsed.import.band, band);
        EXPECT_EQ(parsed.import.source, "a.tif");
        EXPECT_EQ(parsed.import.name, "A");
    }
    ConvertArguments parsed;
    std::string error;
    ASSERT_TRUE(parse({"export", "A.DAT", "a.png", "--lut=S.STR"}, parsed, error)) << error;
    EXPECT_EQ(parsed.export_request.lut, "S.STR");
    // --fit goes together with --window, while --fit with --sample is among the refused cases
    // below. As --fit takes no value, the argument after it is read as the next option.
    ASSERT_TRUE(parse({"import", "a.tif", "A", "--fit", "--window", "1", "2", "3", "4"}, parsed, error)) << error;
    EXPECT_TRUE(parsed.import.fit);
    // --version is complete on its own: no import or export has to come with it.
    ASSERT_TRUE(parse({"--version"}, parsed, error)) << error;
    EXPECT_EQ(parsed.command, ConvertCommand::VERSION);
}

TEST(ConvertArguments, HelpNamesEveryOptionOfTheUsage) {
    const std::string usage = convert_usage();
    const std::string help = convert_help();
    EXPECT_TRUE(help.starts_with(usage));
    for (const char* option :
         {"--band", "-b", "--scale", "--percent", "--window", "--sample", "--fit", "--lut", "--palette", "--version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // The usage line has to show the value an option takes as well as its name. The bracket in
    // "--fit]" checks that nothing follows --fit, since it takes no value.
    for (const char* option : {"--band N", "--sample S", "--fit]", "--lut FILE"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(ConvertArguments, ExportWithLutAndPalette) {
    ConvertArguments parsed;
    std::string error;
    // With the options and their values taken out, A.DAT and a.png remain, in the order image,
    // then output.
    ASSERT_TRUE(parse({"export", "A.DAT", "--palette", "C.PAL", "a.png", "--lut", "S.STR"}, parsed, error)) << error;
    EXPECT_EQ(parsed.command, ConvertCommand::EXPORT);
    EXPECT_EQ(parsed.export_request.image, "A.DAT");
    EXPECT_EQ(parsed.export_request.out, "a.png");
    EXPECT_EQ(parsed.export_request.lut, "S.STR");
    EXPECT_EQ(parsed.export_request.palette, "C.PAL");
}

TEST(ConvertArguments, RefusesWhatItCannotDo) {
    // The messages are part of what is tested, so rewording one in the parser means changing it
    // here too. Some cases pin down which check answers: --window -1 fails on its range and not as
    // an unknown option, --scale 0 x quotes both values, and --band= passes on an empty value,
    // which leaves the message ending in a space.
    const std::pair<std::vector<std::string_view>, const char*> cases[] = {
        {{}, "say import or export"},
        {{"convert", "a", "b"}, "unknown command convert; say import or export"},
        {{"import", "a.tif"}, "import needs SOURCE and NAME"},
        {{"import", "a.tif", "A", "B"}, "import needs SOURCE and NAME"},
        {{"import", "a.tif", "A", "--band", "0"}, "--band counts from 1, not 0"},
        {{"import", "a.tif", "A", "--band", "two"}, "--band takes whole numbers, not two"},
        {{"import", "a.tif", "A", "--scale", "5"}, "--scale needs 2 values"},
        {{"import", "a.tif", "A", "--scale", "5", "5"}, "--scale needs two different values"},
        {{"import", "a.tif", "A", "--scale", "0", "x"}, "--scale takes two numbers, not 0 x"},
        {{"import", "a.tif", "A", "--percent", "50", "10"}, "--percent takes LO below HI, both from 0 to 100"},
        {{"import", "a.tif", "A", "--percent", "0", "101"}, "--percent takes LO below HI, both from 0 to 100"},
        {{"import", "a.tif", "A", "--scale", "0", "1", "--percent", "2", "98"},
         "--scale and --percent choose the scaling once"},
        {{"import", "a.tif", "A", "--window", "0", "0", "0", "5"}, "--window takes X Y from 0 and W H from 1"},
        {{"import", "a.tif", "A", "--window", "-1", "0", "5", "5"}, "--window takes X Y from 0 and W H from 1"},
        {{"import", "a.tif", "A", "--sample", "0"}, "--sample takes the centre of every S x S block, S from 1"},
        {{"import", "a.tif", "A", "--lut", "x"}, "import has no option --lut"},
        {{"export", "A.DAT"}, "export needs NAME.DAT and OUT"},
        {{"export", "A.DAT", "a.tif", "--lut"}, "--lut needs a value"},
        {{"export", "A.DAT", "a.tif", "--band", "1"}, "export has no option --band"},
        {{"import", "a.tif", "A", "--fit", "--sample", "2"}, "--fit chooses the sample itself; give --sample or --fit"},
        {{"import", "a.tif", "A", "--fit=2"}, "--fit takes no value"},
        {{"import", "a.tif", "A", "--window=0,0,5,5"}, "--window takes its values as separate arguments"},
        {{"import", "a.tif", "A", "--band="}, "--band takes whole numbers, not "},
        {{"import", "a.tif", "A", "-x"}, "import has no option -x"},
    };
    for (const auto& [args, want] : cases) {
        ConvertArguments parsed;
        std::string error;
        // The wanted message is printed on failure to tell which row was wrongly accepted, as the
        // rows have no names.
        EXPECT_FALSE(parse(args, parsed, error)) << want;
        EXPECT_EQ(error, want);
    }
}

}  // namespace
}  // namespace hosttools
