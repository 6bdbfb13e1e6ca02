// The launcher's table of options: the usage lines and the help it makes, and
// the command lines it reads into the PC's settings. The refusals a user meets
// (with the program run) are tested in tests/reliability.
#include "launcher/launch_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_directory.h"

namespace {

using test_support::ScratchDirectory;

// Compares the text byte for byte, so a new option, another order or another line break in the
// usage has to be repeated here.
TEST(LaunchUsage, NamesBothRunsWithTheirOptions) {
    EXPECT_EQ(
        launcher::launch_usage(),
        "usage: sparn [--adapter vga|ega] [--data DIR] [--drive X=DIR]... [--shell-command CMD] [--square-pixels]\n"
        "             [--fullscreen] [--record FILE.keys] [--play FILE.keys [--speed N] [--png-shape screen|4:3]]\n"
        "       sparn --headless --keys FILE [--dump FILE] [--png FILE] [--png-shape screen|4:3] [--adapter vga|ega]\n"
        "             [--data DIR] [--drive X=DIR]... [--shell-command CMD]\n"
        "       sparn --help | --version\n"
        "An installed sparn started where there are no image files works in ~/sparn, made at the first start\n"
        "with copies of the sample scenes and lab exercises (a file already there is never replaced).\n");
}

// The help is the usage text followed by three headed groups. The offset of each heading marks
// where its group starts, and an option counts as listed in the right group when its line lies
// between its own heading and the next.
TEST(LaunchUsage, HelpDescribesEveryOptionUnderTheRunsThatTakeIt) {
    const std::string help = launcher::launch_help();
    ASSERT_TRUE(help.starts_with(launcher::launch_usage()));
    const size_t every = help.find("\noptions of every run:\n");
    const size_t window = help.find("\noptions of the window:\n");
    const size_t headless = help.find("\noptions of headless runs:\n");
    ASSERT_TRUE(every != std::string::npos && window != std::string::npos && headless != std::string::npos);
    ASSERT_TRUE(every < window && window < headless);
    struct Case {
        // The blanks up to column 24 belong to the match: they keep "--png FILE" apart from the
        // --png-shape line and fix the column where descriptions start. "--png-shape screen|4:3"
        // fills that column by itself, so a line break follows it.
        std::string_view line_start;  // the option as its help line begins
        // The offset of the group's heading in this help text, not a number from 0 to 2.
        size_t group;
    };
    const std::vector<Case> cases = {
        {"  --adapter vga|ega     ", every},    {"  --data DIR            ", every},
        {"  --drive X=DIR         ", every},    {"  --shell-command CMD   ", every},
        {"  --png-shape screen|4:3\n", every},  {"  --square-pixels       ", window},
        {"  --fullscreen          ", window},   {"  --record FILE.keys    ", window},
        {"  --play FILE.keys      ", window},   {"  --speed N             ", window},
        {"  --headless            ", headless}, {"  --keys FILE           ", headless},
        {"  --dump FILE           ", headless}, {"  --png FILE            ", headless},
    };
    for (const Case& c : cases) {
        // The line break in front ties the match to the start of a line, so an option named in the
        // usage lines is not taken for its help line.
        const size_t at = help.find("\n" + std::string(c.line_start));
        ASSERT_NE(at, std::string::npos) << c.line_start;
        // The headless group is the last one, so it has no heading after it to serve as an upper
        // bound.
        const size_t next = c.group == every ? window : c.group == window ? headless : std::string::npos;
        EXPECT_TRUE(at > c.group && at < next) << c.line_start;
    }
    EXPECT_TRUE(
        help.ends_with("\n  -h, --help            this text\n"
                       "  --version             the version of sparn\n"));
    // Every help line stays within the usage lines' width.
    for (size_t start = 0; start < help.size();) {
        // The walk relies on the text ending with a line break, as expected just above: after the
        // last line, end + 1 equals the size and the loop stops.
        const size_t end = help.find('\n', start);
        EXPECT_LE(end - start, 110u) << help.substr(start, end - start);
        start = end + 1;
    }
}

// Holds what one call of the parser hands back, so that a test can make it in a single expression;
// error is the text a refused command line is answered with.
struct Parsed {
    bool read = false;
    launcher::LaunchOptions launch;
    std::string error;
};

// Takes the words after the program's name, as the parser expects them; the name itself is not
// among them.
Parsed parse(std::vector<std::string_view> args) {
    Parsed parsed;
    parsed.read = launcher::parse_launch_options(args, parsed.launch, parsed.error);
    return parsed;
}

TEST(LaunchParse, ReadsAHeadlessRunsSettings) {
    // Has to come first: the relative names below, starting with the floppy directory made next,
    // are resolved inside this folder.
    ScratchDirectory folder;
    std::filesystem::create_directory("floppy");
    // Mixes both ways to give a value, "--keys=run.keys" and "--dump" "end.txt", and gives --drive
    // twice to show that the drives add up in order instead of replacing each other.
    const Parsed parsed =
        parse({"--headless", "--keys=run.keys", "--dump", "end.txt", "--png-shape", "4:3", "--adapter=ega", "--drive",
               "a=floppy", "--drive", "Q=floppy/.", "--data", "floppy", "--shell-command", "echo hi"});
    ASSERT_TRUE(parsed.read) << parsed.error;
    const launcher::LaunchOptions& launch = parsed.launch;
    EXPECT_EQ(launch.command, options::Command::RUN);
    EXPECT_TRUE(launch.headless);
    // The path of the keys stays as it was typed, unlike that of the dump.
    EXPECT_EQ(launch.keys_path, "run.keys");
    // The dump is written after the program may have moved elsewhere.
    EXPECT_EQ(launch.dump_path, (folder.path() / "end.txt").string());
    EXPECT_EQ(launch.png_path, "");
    EXPECT_EQ(launch.png_shape, pc::PictureShape::MONITOR);
    // Kept apart from the shape itself, so that a shape asked for can be told from the default.
    EXPECT_TRUE(launch.png_shape_given);
    EXPECT_EQ(launch.adapter, pc::AdapterKind::EGA);
    const std::string floppy = (folder.path() / "floppy").lexically_normal().string();
    ASSERT_EQ(launch.drives.size(), 2u);
    // The drive was given as a small a; the letter is stored as a capital.
    EXPECT_EQ(launch.drives[0].first, 'A');
    EXPECT_EQ(launch.drives[0].second, floppy);
    EXPECT_EQ(launch.drives[1].first, 'Q');
    // Normalising "floppy/." drops the dot but keeps the slash before it, hence the "/" at the
    // end.
    EXPECT_EQ(launch.drives[1].second, floppy + "/");
    EXPECT_EQ(launch.data_directory, floppy);
    EXPECT_EQ(launch.shell_command, "echo hi");
    EXPECT_EQ(launch.start_folder, folder.path());
}

// The test makes neither new.keys nor old.keys, so reading the options must not depend on these
// files being there.
TEST(LaunchParse, ReadsAWindowsSettings) {
    ScratchDirectory folder;
    const Parsed parsed =
        parse({"--square-pixels", "--fullscreen", "--record", "new.keys", "--play", "old.keys", "--speed", "0.5"});
    ASSERT_TRUE(parsed.read) << parsed.error;
    EXPECT_FALSE(parsed.launch.headless);
    EXPECT_TRUE(parsed.launch.square_pixels);
    EXPECT_TRUE(parsed.launch.fullscreen);
    EXPECT_EQ(parsed.launch.record_path, "new.keys");
    EXPECT_EQ(parsed.launch.play_path, "old.keys");
    // 0.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(parsed.launch.play_speed, 0.5);
    // No adapter was given, so this is the default.
    EXPECT_EQ(parsed.launch.adapter, pc::AdapterKind::VGA);
    EXPECT_FALSE(parsed.launch.png_shape_given);
}

TEST(LaunchParse, HelpAndVersionAnswerWhereverTheyStandButABadOptionIsRefused) {
    ScratchDirectory folder;
    struct Case {
        std::vector<std::string_view> args;
        bool read;
        // Looked at only when read is true; in the refused rows RUN merely fills the place.
        options::Command command;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--help"}, true, options::Command::HELP, ""},
        {{"-h"}, true, options::Command::HELP, ""},
        {{"--version"}, true, options::Command::VERSION, ""},
        {{"--version", "--help"}, true, options::Command::HELP, ""},
        // What a run would lack or hold is not asked of the help.
        {{"--headless", "--help"}, true, options::Command::HELP, ""},
        {{"--version", "--speed", "2"}, true, options::Command::VERSION, ""},
        {{"--help", "--frobnicate"}, false, options::Command::RUN, "unknown option --frobnicate"},
        {{"--version", "--adapter", "cga"}, false, options::Command::RUN, "--adapter is vga or ega, not cga"},
        {{"--help", "--keys"}, false, options::Command::RUN, "--keys needs a value"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.args);
        EXPECT_EQ(parsed.read, c.read) << c.args.back();
        if (c.read) {
            EXPECT_EQ(parsed.launch.command, c.command) << c.args.back();
        }
        // Compared in every row, so an accepted command line must also leave the error empty.
        EXPECT_EQ(parsed.error, c.error);
    }
}

// Each row breaks one rule and gets the full text of its refusal. Where a second rule could answer
// first, the row satisfies it: "--fullscreen" comes with "--keys k", since "--headless" alone is
// already refused for lack of keys.
TEST(LaunchParse, RefusesWordsAndOptionsItDoesNotTake) {
    // The directory nowhere is looked for from here, so the answer does not depend on where the
    // tests were started.
    ScratchDirectory folder;
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        // The PC takes no words: the program itself reads no arguments.
        {{"LANDRED"}, "unknown option LANDRED"},
        {{"-5"}, "unknown option -5"},
        {{"--frob=1"}, "unknown option --frob"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--keys"}, "--keys needs a value"},
        {{"--headless"}, "--headless needs --keys FILE"},
        {{"--drive", "A"}, "--drive takes X=DIR, for example --drive A=floppy"},
        {{"--drive", "A=nowhere"}, "the directory nowhere for drive A: does not exist"},
        {{"--data", "nowhere"}, "the data directory nowhere does not exist"},
        {{"--shell-command="}, "--shell-command needs a command"},
        {{"--headless", "--keys", "k", "--fullscreen"},
         "--square-pixels, --fullscreen, --record, --play and --speed are window options, not headless ones"},
        {{"--png", "p.png"}, "--keys, --dump and --png belong to --headless runs"},
        {{"--play", "p.keys", "--speed", "101"},
         "--speed is a number from 0.1 to 100 (2 plays twice as fast), not 101"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.args);
        EXPECT_FALSE(parsed.read) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
