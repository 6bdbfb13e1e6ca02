/*
 * Turns the command line into a LaunchOptions record and writes the usage and help texts, all from
 * one table of options. The argument loop looks each name up in the table and stores its value
 * after a check of that value alone. Once the whole line is read, a second check judges the
 * combination, so the options may come in any order. The table's two columns for window and
 * headless runs decide where an option is listed, and the headless column also decides whether a
 * headless run refuses it.
 */
#include "launcher/launch_options.h"

#include <cassert>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "options/option_table.h"

namespace launcher {

namespace {

using options::OptionText;

// Ties a row of OPTIONS to its case in take_option, so a new option needs both.
enum class OptionId {
    HEADLESS,
    KEYS,
    DUMP,
    PNG,
    PNG_SHAPE,
    ADAPTER,
    DATA,
    DRIVE,
    SHELL_COMMAND,
    SQUARE_PIXELS,
    FULLSCREEN,
    RECORD,
    PLAY,
    SPEED,
};

// How an option stands in the usage line of a run.
enum class Shown {
    NOT,         // the run does not take it
    REQUIRED,    // "--keys FILE"
    OPTIONAL,    // "[--dump FILE]"
    REPEATED,    // "[--drive X=DIR]..."
    UNDER_PLAY,  // within the brackets of --play: "[--play FILE.keys [--speed N]]"
};

// One row of the table. The text holds the name, the number of values, the value's name and the
// help; take_option receives only the first value, so an option with two would need more than a
// new row.
struct LaunchOption {
    OptionId id;
    OptionText text;
    // The two columns are also read through a pointer to member, which lets one function serve
    // both kinds of run.
    Shown window;
    // NOT in this column makes take_option count the option as a window option, which check_run
    // refuses in a headless run.
    Shown headless;
};

// Every option of the launcher, in the order of the usage lines; those under
// --play follow it there.
constexpr LaunchOption OPTIONS[] = {
    {OptionId::HEADLESS,
     {"--headless", "", 0, "", "runs without a window, reading its keys from the script of --keys"},
     Shown::NOT,
     Shown::REQUIRED},
    {OptionId::KEYS,
     {"--keys", "", 1, "FILE",
      "the key script of a headless run (- for standard input); when the program\n"
      "waits for a key and the script is used up, the run ends with status 3"},
     Shown::NOT,
     Shown::REQUIRED},
    {OptionId::DUMP,
     {"--dump", "", 1, "FILE", "the text dump of the screen, written when a headless run ends"},
     Shown::NOT,
     Shown::OPTIONAL},
    {OptionId::PNG,
     {"--png", "", 1, "FILE", "the picture of the screen, written when a headless run ends"},
     Shown::NOT,
     Shown::OPTIONAL},
    {OptionId::SPEED, {"--speed", "", 1, "N", "plays N times as fast (0.1 to 100)"}, Shown::UNDER_PLAY, Shown::NOT},
    {OptionId::PNG_SHAPE,
     {"--png-shape", "", 1, "screen|4:3",
      "the shape of the snapshots: the raw screen (640 x 350) or the monitor's\n"
      "(640 x 480); by default the shape the script notes (in the window, with --play)"},
     Shown::UNDER_PLAY,
     Shown::OPTIONAL},
    {OptionId::ADAPTER,
     {"--adapter", "", 1, "vga|ega", "the display adapter to emulate (default vga)"},
     Shown::OPTIONAL,
     Shown::OPTIONAL},
    {OptionId::DATA,
     {"--data", "", 1, "DIR", "the data directory, where the help file is looked for after the current one"},
     Shown::OPTIONAL,
     Shown::OPTIONAL},
    {OptionId::DRIVE,
     {"--drive", "", 1, "X=DIR",
      "maps the drive letter X: to the host directory DIR; C: is the current\n"
      "directory unless this maps it, and no other letter is mapped by default"},
     Shown::REPEATED,
     Shown::REPEATED},
    {OptionId::SHELL_COMMAND,
     {"--shell-command", "", 1, "CMD", "what the DOS shell's COMMAND runs instead of $SHELL (else /bin/sh)"},
     Shown::OPTIONAL,
     Shown::OPTIONAL},
    {OptionId::SQUARE_PIXELS,
     {"--square-pixels", "", 0, "", "square pixels instead of the original monitor's 4:3 picture"},
     Shown::OPTIONAL,
     Shown::NOT},
    {OptionId::FULLSCREEN, {"--fullscreen", "", 0, "", "starts full screen"}, Shown::OPTIONAL, Shown::NOT},
    {OptionId::RECORD,
     {"--record", "", 1, "FILE.keys",
      "writes every key the program reads, from its start, as a key script;\n"
      "FILE.keys must not exist yet (Shift+F12 stops the recording)"},
     Shown::OPTIONAL,
     Shown::NOT},
    {OptionId::PLAY,
     {"--play", "", 1, "FILE.keys",
      "plays a key script (at most 1 MiB) at a pace a class can follow; Pause or\n"
      "Space pauses and resumes"},
     Shown::OPTIONAL,
     Shown::NOT},
};

// The launcher's usage lines are wider than the tools': up to 110 columns.
constexpr size_t USAGE_WIDTH = 110;
// A run's further lines start under its first option.
constexpr size_t USAGE_INDENT = 12;

// Added to the usage as it stands, without passing through usage_line, so its line breaks are set
// by hand and it brings its own final newline.
constexpr std::string_view WORKING_FOLDER =
    "An installed sparn started where there are no image files works in ~/sparn, made at the first start\n"
    "with copies of the sample scenes and lab exercises (a file already there is never replaced).\n";

// The error_code form does not throw; a path that cannot be examined counts as no directory.
bool is_directory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Resolves against the current folder at the time of the call, so it has to run before the program
// moves elsewhere. The cleaning is textual and follows no links: from /work, "disks/../floppy"
// becomes "/work/floppy". On an error the path stays as typed.
std::string absolute_path(const std::string& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// A run's options in the order of its usage line, those under --play after it.
std::vector<const LaunchOption*> in_usage_order(Shown LaunchOption::*run) {
    // The pointers lead into the constant table and stay valid for the whole run.
    std::vector<const LaunchOption*> order;
    for (const LaunchOption& option : OPTIONS) {
        // Options under --play are passed over here and fetched when --play itself comes up. In
        // the table --speed and --png-shape stand before --play, yet the window's order ends
        // --play, --speed, --png-shape. A run that does not take --play never lists them.
        if (option.*run == Shown::NOT || option.*run == Shown::UNDER_PLAY) continue;
        order.push_back(&option);
        if (option.id != OptionId::PLAY) continue;
        for (const LaunchOption& under : OPTIONS) {
            if (under.*run == Shown::UNDER_PLAY) order.push_back(&under);
        }
    }
    return order;
}

// The parts of a run's usage line, the options under --play within its brackets.
std::vector<std::string> usage_parts(Shown LaunchOption::*run) {
    std::vector<std::string> parts;
    for (const LaunchOption* option : in_usage_order(run)) {
        // Every option but a required one is put in brackets.
        const std::string usage = options::option_usage(option->text, option->*run != Shown::REQUIRED);
        if (option->*run == Shown::UNDER_PLAY) {
            assert(!parts.empty() && parts.back().starts_with("[--play ") && "an option under --play follows it");
            // Inserting before the last character keeps the closing bracket of --play at the end:
            // "[--play FILE.keys]" becomes "[--play FILE.keys [--speed N]]", and the next option
            // goes in behind --speed in the same way.
            parts.back().insert(parts.back().size() - 1, " " + usage);
        } else {
            parts.push_back(option->*run == Shown::REPEATED ? usage + "..." : usage);
        }
    }
    return parts;
}

// Takes the values of one option into the options; false with a one-line error.
bool take_option(const LaunchOption& option, std::string_view given, LaunchOptions& launch, bool& window_option,
                 std::string& error) {
    // Empty for an option that takes no value. Values are stored as they come, so after a false
    // return the record may hold part of the command line and is not to be used.
    const std::string value(given);
    switch (option.id) {
        case OptionId::HEADLESS:
            launch.headless = true;
            break;
        case OptionId::KEYS:
            // Kept as typed. check_run tests the paths for emptiness, so an empty one counts as
            // not given.
            launch.keys_path = value;
            break;
        case OptionId::DUMP:
            launch.dump_path = value;
            break;
        case OptionId::PNG:
            launch.png_path = value;
            break;
        case OptionId::PNG_SHAPE:
            if (value != "screen" && value != "4:3") {
                error = "--png-shape is screen or 4:3, not " + value;
                return false;
            }
            launch.png_shape = value == "4:3" ? pc::PictureShape::MONITOR : pc::PictureShape::SCREEN;
            // The shape alone cannot tell a default from a choice; check_run needs the difference
            // to refuse the option in a window run without --play.
            launch.png_shape_given = true;
            break;
        case OptionId::ADAPTER:
            if (value != "vga" && value != "ega") {
                error = "--adapter is vga or ega, not " + value;
                return false;
            }
            launch.adapter = value == "ega" ? pc::AdapterKind::EGA : pc::AdapterKind::VGA;
            break;
        case OptionId::DATA:
            if (!is_directory(value)) {
                error = "the data directory " + value + " does not exist";
                return false;
            }
            // Made absolute at once, since the program may change its folder later.
            launch.data_directory = absolute_path(value);
            break;
        case OptionId::DRIVE: {
            // The length is tested first because the other tests read the first two characters:
            // "A=" is too short, "A=b" is the shortest that passes. The cast is needed because
            // isalpha is undefined for negative char values.
            if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0]))) {
                error = "--drive takes X=DIR, for example --drive A=floppy";
                return false;
            }
            const std::string directory = value.substr(2);
            if (!is_directory(directory)) {
                error = "the directory " + directory + " for drive " + value.substr(0, 1) + ": does not exist";
                return false;
            }
            // Lower case is accepted but stored in upper case, so a=floppy and A=floppy give the
            // same letter.
            const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
            // Each use adds an entry, in the order of the command line, where the other options
            // overwrite their one value.
            launch.drives.emplace_back(letter, absolute_path(directory));
            break;
        }
        case OptionId::SHELL_COMMAND:
            if (value.empty()) {
                error = "--shell-command needs a command";
                return false;
            }
            launch.shell_command = value;
            break;
        case OptionId::SQUARE_PIXELS:
            launch.square_pixels = true;
            break;
        case OptionId::FULLSCREEN:
            launch.fullscreen = true;
            break;
        case OptionId::RECORD:
            launch.record_path = value;
            break;
        case OptionId::PLAY:
            launch.play_path = value;
            break;
        case OptionId::SPEED: {
            char* end = nullptr;
            const double speed = std::strtod(value.c_str(), &end);
            // strtod leaves end at the first character it could not read, so "2x" fails on the x.
            // An empty value leaves end at a terminator too and needs its own test. The range is
            // written as a negated "inside" because "nan" compares false with everything and would
            // slip through a test for "outside".
            if (value.empty() || *end != '\0' || !(speed >= 0.1 && speed <= 100)) {
                error = "--speed is a number from 0.1 to 100 (2 plays twice as fast), not " + value;
                return false;
            }
            launch.play_speed = speed;
            launch.speed_given = true;
            break;
        }
    }
    // Reached only when the value was accepted. The options it applies to are the five that
    // check_run's message names, so a new one belongs in that text as well.
    if (option.headless == Shown::NOT) window_option = true;
    return true;
}

// What a run with these options lacks or holds that it must not; false with a one-line error.
bool check_run(LaunchOptions& launch, bool window_option, std::string& error) {
    // Called once, after the last argument, and only for a real run. It also completes the record
    // with the start folder and the absolute output paths.
    if (launch.headless) {
        if (launch.keys_path.empty()) {
            error = "--headless needs --keys FILE";
            return false;
        }
        // Covers --record, --play and --speed too, so the tests for them further down matter only
        // to window runs.
        if (window_option) {
            error = "--square-pixels, --fullscreen, --record, --play and --speed are window options, not headless ones";
            return false;
        }
    } else if (!launch.keys_path.empty() || !launch.dump_path.empty() || !launch.png_path.empty()) {
        error = "--keys, --dump and --png belong to --headless runs";
        // --png-shape is valid in both kinds of run and so never sets window_option; in a window
        // it has a meaning only for the script being played.
        return false;
    } else if (launch.png_shape_given && launch.play_path.empty()) {
        error = "--png-shape belongs to --headless runs and to --play";
        return false;
    }
    // Every path is the user's, from the folder they started in, wherever the
    // program works afterwards (an installed sparn may move to ~/sparn). The
    // key script, the script played and the recording are opened before it
    // moves; the final dump and picture are written after, so they are made
    // absolute now.
    std::error_code folder_error;
    // On failure the folder is left empty and the paths below stay as typed.
    launch.start_folder = std::filesystem::current_path(folder_error);
    for (std::string* path : {&launch.dump_path, &launch.png_path}) {
        // Joining leaves an absolute path alone: with /work as the start folder, "out/s.txt"
        // becomes "/work/out/s.txt" and "/tmp/s.txt" stays.
        if (!path->empty() && !folder_error) *path = (launch.start_folder / *path).string();
    }
    std::error_code exists_error;
    // The path is still relative to the start folder here, so this test too must come before the
    // program moves.
    if (!launch.record_path.empty() && std::filesystem::exists(launch.record_path, exists_error)) {
        error = launch.record_path + " exists; a recording never replaces a file";
        return false;
    }
    if (launch.speed_given && launch.play_path.empty()) {
        error = "--speed belongs to --play";
        return false;
    }
    return true;
}

}  // namespace

// True also for --help and --version, so the caller looks at launch.command before it starts
// anything. On false, error holds the line to show.
bool parse_launch_options(std::span<const std::string_view> args, LaunchOptions& launch, std::string& error) {
    // Lives here because take_option sets it option by option and check_run reads it at the end.
    bool window_option = false;
    const options::ArgumentLoop loop{
        .find = [&](std::string_view name) -> options::OptionUse {
            // The filter lets every row through: an option of the wrong kind of run is found and
            // stored, then refused by check_run with a message that says where it belongs, rather
            // than as unknown.
            const LaunchOption* option = options::find_option(OPTIONS, name, [](const LaunchOption&) { return true; });
            if (option == nullptr) return {};
            // The text may be handed out by address because the table is constant. The take
            // function copies the option pointer, a local that is gone when find returns, and
            // refers to the rest, which outlives the loop.
            return {.text = &option->text,
                    .take = [&, option](const std::vector<std::string_view>& values, std::string& why) {
                        // An option without a value arrives with an empty list, whose first
                        // element must not be read.
                        return take_option(*option, values.empty() ? std::string_view() : values[0], launch,
                                           window_option, why);
                    }};
        },
        // The PC takes no words of its own: the program itself reads no arguments.
        .take_word =
            [](std::string_view word, std::string& why) {
                why = "unknown option " + std::string(word);
                return false;
            },
        .unknown =
            [](std::string_view arg) {
                // Needed only for the call; the message uses the name alone.
                std::optional<std::string_view> joined;
                return "unknown option " + std::string(options::option_name(arg, joined));
            },
        .help_words = options::HelpWords::NOTED,
    };
    if (!options::read_arguments(args, loop, launch.command, error)) return false;
    // A request for help or the version skips the check of the combination, so start_folder and
    // the absolute output paths are set only for a run.
    if (launch.command != options::Command::RUN) return true;
    return check_run(launch, window_option, error);
}

// Both headings are 12 characters long, the same as USAGE_INDENT, which lines up the two runs and
// their continued lines; a change to one concerns all three.
std::string launch_usage() {
    const std::vector<std::string> window = usage_parts(&LaunchOption::window);
    const std::vector<std::string> headless = usage_parts(&LaunchOption::headless);
    return options::usage_line("usage: sparn", window, USAGE_INDENT, USAGE_WIDTH) + "\n" +
           options::usage_line("       sparn", headless, USAGE_INDENT, USAGE_WIDTH) +
           "\n       sparn --help | --version\n" + std::string(WORKING_FOLDER);
}

std::string launch_help() {
    // Each option is described once. One that both runs take goes under "every run", even if the
    // window has it only under --play, as with --png-shape.
    std::string text = launch_usage() + "\noptions of every run:\n";
    // Collected apart, since the loop meets both groups mixed and this section must follow the
    // complete first one.
    std::string window = "\noptions of the window:\n";
    for (const LaunchOption* option : in_usage_order(&LaunchOption::window))
        (option->headless == Shown::NOT ? window : text) += options::option_help(option->text);
    text += window + "\noptions of headless runs:\n";
    for (const LaunchOption* option : in_usage_order(&LaunchOption::headless)) {
        // Those shared with the window were described above; what remains is --headless, --keys,
        // --dump and --png.
        if (option->window == Shown::NOT) text += options::option_help(option->text);
    }
    // These two have no row in the table, because the argument reader handles them itself, so
    // their help is written here.
    return text + "\n" + options::item_help("-h, --help", "this text") +
           options::item_help("--version", "the version of sparn");
}

}  // namespace launcher
