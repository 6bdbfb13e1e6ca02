// The command lines of sparn-filter and sparn-calc: both spellings of an
// option's value, --help and --version, and help that names every option.
#include <gtest/gtest.h>

#include <vector>

#include "hosttools/commandline/calc_arguments.h"
#include "hosttools/commandline/filter_arguments.h"

namespace hosttools {
namespace {

// Parses the same options in both spellings and compares the requests, then checks some values
// outright. Comparing alone would also pass if both parses left the defaults in place.
TEST(EngineArguments, ValuesJoinedOrFollowingGiveTheSameRequest) {
    struct Case {
        std::vector<std::string_view> separate;
        std::vector<std::string_view> joined;
    };
    const Case cases[] = {
        {{"3x3", "in.tif", "out.tif", "--kernel", "0 -1 0 -1 5 -1 0 -1 0", "--band", "2", "--threads", "3"},
         {"3x3", "in.tif", "out.tif", "--kernel=0 -1 0 -1 5 -1 0 -1 0", "--band=2", "--threads=3"}},
        {{"median", "in.tif", "out.tif", "-b", "4"}, {"median", "in.tif", "out.tif", "--band=4"}},
    };
    for (const Case& c : cases) {
        FilterRequest a;
        FilterRequest b;
        // Starts as HELP, so that RUN afterwards shows the parser set it.
        ToolCommand command = ToolCommand::HELP;
        std::string error;
        ASSERT_TRUE(parse_filter_arguments(c.separate, a, command, error)) << error;
        EXPECT_EQ(command, ToolCommand::RUN);
        ASSERT_TRUE(parse_filter_arguments(c.joined, b, command, error)) << error;
        EXPECT_EQ(a.band, b.band);
        EXPECT_EQ(a.threads, b.threads);
        EXPECT_EQ(a.kernel.coefficients, b.kernel.coefficients);
    }
    FilterRequest sharpen;
    ToolCommand command = ToolCommand::HELP;
    std::string error;
    ASSERT_TRUE(parse_filter_arguments(cases[0].joined, sharpen, command, error)) << error;
    EXPECT_EQ(sharpen.band, 2);
    EXPECT_EQ(sharpen.threads, 3);
    // The nine coefficients are kept in the order they are written, so index 4 is the centre: the
    // 5 of "0 -1 0 -1 5 -1 0 -1 0".
    EXPECT_EQ(sharpen.kernel.coefficients[4], 5);

    CalcRequest ratio;
    // --scale is the exception to the joined spelling. The refusal must name the reason, not just
    // return false.
    EXPECT_FALSE(parse_calc_arguments(std::vector<std::string_view>{"ratio", "a.tif", "b.tif", "o.tif", "--scale=0"},
                                      ratio, command, error));
    EXPECT_EQ(error, "--scale takes its values as separate arguments");
    // The two spellings may be mixed on one line. -116.5 starts with a dash but follows --offset,
    // so it must be read as its value and not as an option; --bands=4,3 is split at the comma into
    // the first and second band.
    ASSERT_TRUE(parse_calc_arguments(std::vector<std::string_view>{"ratio", "a.tif", "b.tif", "o.tif", "--gain=2.5",
                                                                   "--offset", "-116.5", "--bands=4,3"},
                                     ratio, command, error))
        << error;
    // 2.5 and -116.5 have exact binary forms, so the floats can be compared without a tolerance.
    EXPECT_EQ(ratio.scaling.gain, 2.5f);
    EXPECT_EQ(ratio.scaling.offset, -116.5f);
    EXPECT_EQ(ratio.first_band, 4);
    EXPECT_EQ(ratio.second_band, 3);
}

TEST(EngineArguments, HelpAndVersionAnywhereOnTheLine) {
    // The same lines go to both parsers, although median and 3x3 are no operations of sparn-calc
    // and files are missing on some. Help and version must therefore win over the checks of the
    // name and the number of files.
    const std::vector<std::vector<std::string_view>> lines = {
        {"--help"}, {"median", "-h"}, {"--version"}, {"3x3", "a", "b", "--version"}};
    const ToolCommand expected[] = {ToolCommand::HELP, ToolCommand::HELP, ToolCommand::VERSION, ToolCommand::VERSION};
    for (size_t i = 0; i < lines.size(); ++i) {
        FilterRequest filter;
        CalcRequest calc;
        ToolCommand command = ToolCommand::RUN;
        std::string error;
        ASSERT_TRUE(parse_filter_arguments(lines[i], filter, command, error)) << error;
        EXPECT_EQ(command, expected[i]);
        // Set back to RUN, or the answer of the filter parser would stay in place and pass for
        // that of the calc parser.
        command = ToolCommand::RUN;
        ASSERT_TRUE(parse_calc_arguments(lines[i], calc, command, error)) << error;
        EXPECT_EQ(command, expected[i]);
    }
}

TEST(EngineArguments, HelpDescribesEveryOptionAndTheUsageNamesIt) {
    struct Case {
        std::string usage;
        std::string help;
        std::vector<std::string_view> options;
        std::vector<std::string_view> words;  // the operations or filters
    };
    const Case cases[] = {
        {filter_usage(),
         filter_help(),
         {"--kernel", "--band", "--threads", "--scale", "--percent"},
         {"3x3", "median", "texture", "smooth", "gradient"}},
        {calc_usage(),
         calc_help(),
         {"--range", "--gain", "--offset", "--coefficients", "--bands", "--threads", "--scale", "--percent"},
         {"mask", "ndvi", "ratio", "arith"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.usage.starts_with("usage: "));
        // The help begins with the whole usage, so the searches below that start at usage.size()
        // skip the places where the usage itself names an option.
        EXPECT_TRUE(c.help.starts_with(c.usage));
        for (const std::string_view option : c.options) {
            EXPECT_NE(c.usage.find(option), std::string::npos) << option;
            // Its help line starts with its name (after a short name, if any), after the usage.
            const bool first = c.help.find("\n  " + std::string(option) + " ", c.usage.size()) != std::string::npos;
            // Finds an option that follows its short name, as in "-b, --band N". The space after
            // the name keeps --band from being found in --bands.
            const bool second = c.help.find(", " + std::string(option) + " ", c.usage.size()) != std::string::npos;
            EXPECT_TRUE(first || second) << option;
        }
        for (const std::string_view word : c.words) {
            EXPECT_NE(c.usage.find(word), std::string::npos) << word;
            // Two spaces after a line end mark the start of an entry, so a word that is merely
            // mentioned in running text does not count.
            EXPECT_NE(c.help.find("\n  " + std::string(word) + " "), std::string::npos) << word;
        }
        for (const std::string_view line : {"--help", "--version"})
            EXPECT_NE(c.help.find("\n  " + std::string(line) + " "), std::string::npos) << line;
    }
    EXPECT_NE(filter_help().find("-b, --band N"), std::string::npos);
}

}  // namespace
}  // namespace hosttools
