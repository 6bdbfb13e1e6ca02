// The one argument loop with a small table of its own: how values are taken,
// what it refuses, and its two ways with --help, -h and --version.
#include "options/argument_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The three take no, one and two values, because the loop treats a joined value differently for
// each: --flag=1 and --range=1 are refused, --size=4 is taken. RANGE has no short name.
constexpr options::OptionText FLAG{"--flag", "-f", 0, "", "a flag"};
constexpr options::OptionText SIZE{"--size", "-s", 1, "N", "one value"};
constexpr options::OptionText RANGE{"--range", "", 2, "MIN MAX", "two values"};

// What a command line made of the loop: every option taken and word given, in order.
struct Outcome {
    bool read = false;
    options::Command command = options::Command::RUN;
    // Each entry ends in a blank, so the string shows the order and number of what was taken, also
    // when the loop stopped halfway.
    std::string taken;  // "--size=4 word ..."
    std::string error;
};

// Builds a loop whose callbacks write into the Outcome, runs the arguments through it and returns
// what came of them. The callbacks refer to locals of this call, so the loop must not outlive it.
Outcome run(std::vector<std::string_view> args, options::HelpWords help_words, bool words_refused = false) {
    Outcome outcome;
    const options::ArgumentLoop loop{
        .find = [&](std::string_view name) -> options::OptionUse {
            for (const options::OptionText* text : {&FLAG, &SIZE, &RANGE}) {
                if (!options::option_is_named(*text, name)) continue;
                // The callback take runs after find has returned, so it copies the pointer text
                // instead of referring to the loop variable, which is gone by then. The pointer
                // stays good because the options are constants of this file.
                return {.text = text,
                        .take =
                            [&outcome, text](const std::vector<std::string_view>& values, std::string& error) {
                                // The word bad stands for a value that the option itself refuses.
                                // A flag has no values, so the vector must be checked for empty
                                // before its first element is read.
                                if (!values.empty() && values[0] == "bad") {
                                    error = std::string(text->name) + " refuses bad";
                                    return false;
                                }
                                outcome.taken += std::string(text->name);
                                for (std::string_view value : values) outcome.taken += "=" + std::string(value);
                                outcome.taken += " ";
                                return true;
                            },
                        .missing_values_error = text == &SIZE ? "--size takes a number N" : ""};
            }
            // An empty OptionUse, without a text, says that no option has this name; the error
            // then comes from unknown.
            return {};
        },
        .take_word =
            [&](std::string_view word, std::string& error) {
                if (words_refused) {
                    error = "no place for " + std::string(word);
                    return false;
                }
                outcome.taken += "word:" + std::string(word) + " ";
                return true;
            },
        .unknown = [](std::string_view arg) { return "no option " + std::string(arg); },
        .help_words = help_words,
    };
    outcome.read = options::read_arguments(args, loop, outcome.command, outcome.error);
    return outcome;
}

constexpr auto END = options::HelpWords::END_THE_LOOP;
constexpr auto NOTED = options::HelpWords::NOTED;
constexpr auto RUN = options::Command::RUN;
constexpr auto HELP = options::Command::HELP;
constexpr auto VERSION = options::Command::VERSION;

TEST(ArgumentLoop, TakesValuesFollowingOrJoinedAndWordsInTheirOrder) {
    struct Case {
        std::vector<std::string_view> args;
        std::string taken;
    };
    // An option claims as many of the following arguments as it has values, before these are
    // looked at as options. So --size --flag gives the single entry --size=--flag, and the flag
    // itself is not taken.
    const std::vector<Case> cases = {
        {{"in", "--size", "4", "out"}, "word:in --size=4 word:out "},
        {{"--size=4"}, "--size=4 "},
        {{"-s", "4", "-f"}, "--size=4 --flag "},
        // A value is taken as it comes, a minus sign and all.
        {{"--range", "-100", "400"}, "--range=-100=400 "},
        {{"--size", "--flag"}, "--size=--flag "},
        {{"--size="}, "--size= "},
        // A negative number and "-" are words, not options.
        {{"-5", "-"}, "word:-5 word:- "},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.args, END);
        EXPECT_TRUE(outcome.read) << outcome.error;
        EXPECT_EQ(outcome.taken, c.taken);
        EXPECT_EQ(outcome.command, RUN);
    }
}

TEST(ArgumentLoop, RefusesWithOneLineAndStopsAtTheFirstFault) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
        std::string taken_before;
    };
    // SIZE brings its own message for a missing value; RANGE leaves it empty and gets the loop's
    // general one with the number 2. An unknown option is quoted whole, =1 included.
    const std::vector<Case> cases = {
        {{"--size"}, "--size takes a number N", ""},
        {{"--range", "1"}, "--range needs 2 values", ""},
        {{"--flag=1"}, "--flag takes no value", ""},
        {{"--range=1"}, "--range takes its values as separate arguments", ""},
        {{"-f", "--frob=1", "--size", "4"}, "no option --frob=1", "--flag "},
        {{"-x"}, "no option -x", ""},
        {{"--size", "bad", "-f"}, "--size refuses bad", ""},
        // Only a long option's value may be joined.
        {{"-s=4"}, "no option -s=4", ""},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.args, END);
        EXPECT_FALSE(outcome.read) << c.error;
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.taken, c.taken_before);
    }
    // The flag is taken, the word is refused, and --size 4 behind it is not reached, so a refused
    // word stops the loop just as an unknown option does.
    const Outcome refused = run({"-f", "word", "--size", "4"}, END, true);
    EXPECT_FALSE(refused.read);
    EXPECT_EQ(refused.error, "no place for word");
    EXPECT_EQ(refused.taken, "--flag ");
}

TEST(ArgumentLoop, HelpAndVersionEndTheLoopOrAreNoted) {
    struct Case {
        std::vector<std::string_view> args;
        options::HelpWords help_words;
        bool read;
        options::Command command;
        std::string taken;
    };
    // In --size --help the second word is no call for help, since --size has claimed it as a
    // value. When noted, help outranks version in either order, and --version=3 still counts as
    // the version.
    const std::vector<Case> cases = {
        // Ending the loop: the first of them answers, nothing after it is read.
        {{"--help"}, END, true, HELP, ""},
        {{"-h"}, END, true, HELP, ""},
        {{"-f", "--version", "--frob"}, END, true, VERSION, "--flag "},
        {{"--version", "--help"}, END, true, VERSION, ""},
        {{"--size", "--help"}, END, true, RUN, "--size=--help "},
        {{"--frob", "--help"}, END, false, RUN, ""},
        // Only as they are given: with a value they are no option.
        {{"--help=x"}, END, false, RUN, ""},
        // Noted: the rest is read, faults and all, and the help wins.
        {{"--help", "-f"}, NOTED, true, HELP, "--flag "},
        {{"--help", "--frob"}, NOTED, false, RUN, ""},
        {{"--version", "-h"}, NOTED, true, HELP, ""},
        {{"--help", "--version"}, NOTED, true, HELP, ""},
        {{"--version", "in"}, NOTED, true, VERSION, "word:in "},
        {{"--version=3"}, NOTED, true, VERSION, ""},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.args, c.help_words);
        EXPECT_EQ(outcome.read, c.read) << c.args.front() << " " << outcome.error;
        // The command is compared after a successful read alone, so the RUN in the refused rows is
        // a placeholder. What was taken up to the fault is compared all the same.
        if (c.read) {
            EXPECT_EQ(outcome.command, c.command) << c.args.front();
        }
        EXPECT_EQ(outcome.taken, c.taken) << c.args.front();
    }
}

}  // namespace
