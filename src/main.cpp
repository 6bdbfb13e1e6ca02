// The launcher: the emulated PC's settings from the command line, the PC with
// its frontend, and the system run on it. The system itself reads no arguments.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launcher/launch_options.h"
#include "launcher/user_folder.h"
#include "platform/headless/headless_frontend.h"
#include "platform/headless/key_script.h"
#include "platform/headless/key_script_stream.h"
#include "platform/machine.h"
#include "platform/termination_cleanup.h"
#include "shell/program.h"
#ifdef SPARN_WITH_WINDOW
#include "platform/window/window_frontend.h"
#endif

namespace {

using launcher::LaunchOptions;

constexpr int STATUS_USAGE = 2;

// A script played in the window is held whole, to show its lines; a larger file
// is refused before it is read.
constexpr std::uintmax_t MAX_PLAYED_SCRIPT_BYTES = std::uintmax_t{1} << 20;

bool is_directory(const std::string& path) {
    // With an error code, a path that is missing or cannot be examined simply counts as no
    // directory; the other overload would throw.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The program's own file, wherever it was started from; argv[0] only where /proc is missing.
std::filesystem::path own_program(const char* argv0) {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) program = std::filesystem::absolute(argv0, error);
    return program;
}

// An installed sparn keeps its data in share/sparn beside its bin directory.
// Only the sparn the build made, in src/ beside the build's data/, uses the build's data.
std::string default_data_directory(const char* argv0) {
    // Two steps up from the program file: /usr/bin/sparn gives the prefix /usr and the installed
    // data directory /usr/share/sparn.
    const auto prefix = own_program(argv0).parent_path().parent_path();
    const auto installed = prefix / "share" / "sparn";
    if (is_directory(installed.string())) return installed.string();
    std::error_code error;
    // Compares the directories themselves, not their spelling, so links and relative parts do not
    // matter. A missing directory sets error and counts as no match, which leaves the installed
    // path as the answer even if it does not exist.
    if (std::filesystem::equivalent(prefix / "data", SPARN_DEFAULT_DATA_DIR, error)) return SPARN_DEFAULT_DATA_DIR;
    return installed.string();
}

// An installed sparn started where there are no images (from the desktop
// entry, in the home folder) works in ~/sparn, among copies of its samples and
// exercises. A drive C: of the user's, --data or a build tree's sparn keep the
// current directory.
void enter_user_folder(const LaunchOptions& options, const char* argv0) {
    const auto prefix = own_program(argv0).parent_path().parent_path();
    const auto share = prefix / "share";
    const bool c_given =
        std::any_of(options.drives.begin(), options.drives.end(), [](const auto& drive) { return drive.first == 'C'; });
    const char* home = std::getenv("HOME");
    std::error_code error;
    if (c_given || !options.data_directory.empty() || home == nullptr || *home == '\0' ||
        !is_directory((share / "sparn").string()) || launcher::holds_images(std::filesystem::current_path(error)))
        return;
    launcher::UserFolder folder;
    std::string reason;
    if (!launcher::prepare_user_folder(home, {share / "sparn" / "samples", share / "doc" / "sparn" / "examples"},
                                       folder, reason)) {
        std::fprintf(stderr, "sparn: %s; staying in the current directory\n", reason.c_str());
        return;
    }
    std::filesystem::current_path(folder.path, error);
    if (!folder.copied.empty())
        std::fprintf(stderr, "sparn: working in %s, with copies of the samples and exercises\n", folder.path.c_str());
}

void set_up_pc(pc::Machine& machine, const LaunchOptions& options, const char* argv0) {
    enter_user_folder(options, argv0);
    std::error_code error;
    machine.dos.map_drive('C', std::filesystem::current_path(error).string());
    for (const auto& [letter, directory] : options.drives) machine.dos.map_drive(letter, directory);
    machine.dos.set_data_directory(options.data_directory.empty() ? default_data_directory(argv0)
                                                                  : options.data_directory);
    // The DOS shell's interactive interpreter, or the command a test names instead.
    machine.interpreter.interactive_command = options.shell_command;
    machine.interpreter.detached = options.headless;
}

// The host sees the low byte of the status, so -1 arrives as 255.
int host_status(int status) {
    return static_cast<int>(static_cast<unsigned>(status) & 0xFFu);
}

// Reads and parses a whole key script; false after saying why. A window plays
// its script whole, as it shows the lines it plays.
[[maybe_unused]] bool read_script(const std::string& path, std::vector<pc::ScriptEvent>& events, std::string& script) {
    std::error_code size_error;
    if (const auto bytes = std::filesystem::file_size(path, size_error);
        !size_error && bytes > MAX_PLAYED_SCRIPT_BYTES) {
        std::fprintf(stderr, "sparn: %s is larger than a key script to play can be (1 MiB)\n", path.c_str());
        return false;
    }
    std::string message;
    if (!pc::read_key_script_file(path, script, message)) {
        std::fprintf(stderr, "sparn: %s\n", message.c_str());
        return false;
    }
    pc::ScriptError error;
    if (!pc::parse_key_script(script, events, error)) {
        std::fprintf(stderr, "sparn: %s, line %d: %s\n", path.c_str(), error.line, error.message.c_str());
        return false;
    }
    return true;
}

// A script file is read through once before the run, so that a malformed one
// never starts it; standard input and pipes are taken as their keys arrive.
bool check_script_file(const std::string& path) {
    std::error_code error;
    if (path == "-" || !std::filesystem::is_regular_file(path, error)) return true;
    pc::KeyScriptStream stream;
    std::string message;
    if (!stream.open(path, message)) {
        std::fprintf(stderr, "sparn: %s\n", message.c_str());
        return false;
    }
    pc::ScriptEvent event;
    pc::ScriptError script_error;
    while (stream.next(event, script_error)) {
    }
    if (script_error.message.empty()) return true;
    std::fprintf(stderr, "sparn: %s, line %d: %s\n", path.c_str(), script_error.line, script_error.message.c_str());
    return false;
}

int run_headless(const LaunchOptions& options, const char* argv0) {
    if (!check_script_file(options.keys_path)) return STATUS_USAGE;
    auto stream = std::make_unique<pc::KeyScriptStream>();
    std::string message;
    if (!stream->open(options.keys_path, message)) {
        std::fprintf(stderr, "sparn: %s\n", message.c_str());
        return STATUS_USAGE;
    }
    pc::HeadlessFrontend frontend(std::move(stream), options.keys_path, options.dump_path, options.png_path,
                                  options.png_shape);
    frontend.set_snapshots(options.start_folder,
                           options.png_shape_given ? std::optional(options.png_shape) : std::nullopt);
    pc::Machine machine(options.adapter, frontend);
    set_up_pc(machine, options, argv0);
    int status = shell::run_on_machine(machine);
    frontend.finish(machine);
    // A test must never pass on a dump or picture that was not written.
    if (!frontend.files_ok()) return STATUS_USAGE;
    return host_status(status);
}

int run_window(const LaunchOptions& options, const char* argv0) {
#ifdef SPARN_WITH_WINDOW
    pc::WindowFrontend frontend;
    pc::WindowOptions window_options;
    window_options.square_pixels = options.square_pixels;
    window_options.fullscreen = options.fullscreen;
    window_options.record_path = options.record_path;
    window_options.snapshot_folder = options.start_folder;
    std::string message;
    if (!options.play_path.empty()) {
        pc::WindowPlay play;
        std::string script;
        if (!read_script(options.play_path, play.events, script)) return STATUS_USAGE;
        for (size_t start = 0; start < script.size();) {
            size_t end = script.find('\n', start);
            if (end == std::string::npos) end = script.size();
            play.lines.push_back(script.substr(start, end - start));
            start = end + 1;
        }
        play.name = std::filesystem::path(options.play_path).filename().string();
        play.speed = options.play_speed;
        if (options.png_shape_given) play.png_shape = options.png_shape;
        window_options.play = std::move(play);
    }
    if (!frontend.open(window_options, message)) {
        std::fprintf(stderr, "sparn: cannot open the window: %s\n", message.c_str());
        return 1;
    }
    pc::Machine machine(options.adapter, frontend);
    set_up_pc(machine, options, argv0);
    return host_status(shell::run_on_machine(machine));
#else
    (void)options;
    (void)argv0;
    std::fprintf(stderr, "sparn: this sparn was built without its window; run it with --headless --keys FILE\n");
    return STATUS_USAGE;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // The cleanup also makes a file-size limit a failed write, which the save
    // reports and cleans up after, instead of a death mid-save.
    pc::install_termination_cleanup();
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    LaunchOptions launch;
    std::string error;
    if (!launcher::parse_launch_options(args, launch, error)) {
        std::fprintf(stderr, "sparn: %s\n%s", error.c_str(), launcher::launch_usage().c_str());
        return STATUS_USAGE;
    }
    if (launch.command == options::Command::HELP) {
        std::fputs(launcher::launch_help().c_str(), stdout);
        return 0;
    }
    if (launch.command == options::Command::VERSION) {
        std::printf("sparn %s\n", SPARN_VERSION);
        return 0;
    }
    return launch.headless ? run_headless(launch, argv[0]) : run_window(launch, argv[0]);
}
