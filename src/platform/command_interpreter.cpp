// Commands run in the terminal that started sparn while the frontend is
// suspended; without a terminal (a desktop start) in the system's terminal
// emulator; headless with no terminal at all.
#include "platform/command_interpreter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/machine.h"

extern char** environ;

namespace pc {

namespace {

constexpr std::string_view TERMINAL_EMULATOR = "x-terminal-emulator";

// The sizes are compared first, which keeps std::equal from running past the end of b. The casts
// are needed because toupper is undefined for negative char values.
bool same_word(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// The result is a view into the caller's text and lives only as long as that does. A blank line
// gives an empty view.
std::string_view trimmed(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// Both directions must be a terminal: with either one redirected, an interactive command could not
// be used.
bool has_terminal() {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

// The host path of a program found on PATH, or empty.
std::string find_on_path(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    // Takes one directory per turn and returns the first one holding an executable of that name.
    // With "/usr/local/bin:/usr/bin" the second is tried only when the first has none.
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        std::string directory(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        // An empty entry in PATH stands for the current directory, by the shell's own convention.
        if (directory.empty()) directory = ".";
        std::string candidate = directory + "/" + std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::vector<std::string> interactive_shell(const InterpreterSettings& settings) {
    // The configured command goes through sh -c, so it may carry arguments; $SHELL is taken as the
    // path of a program and run without any.
    if (!settings.interactive_command.empty()) return {"/bin/sh", "-c", settings.interactive_command};
    const char* shell = std::getenv("SHELL");
    return {shell != nullptr && *shell != '\0' ? shell : "/bin/sh"};
}

// Starts argv and waits for it, with sparn deaf to the terminal's interrupt
// and quit keys meanwhile; the command itself gets their usual meaning back.
int spawn_and_wait(const std::vector<std::string>& argv, bool detached) {
    // The pointers lead into the strings of argv, which must stay unchanged until the spawn. The
    // list ends with a null pointer, as exec requires.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction old_interrupt {};
    struct sigaction old_quit {};
    // Set before the spawn, so that an interrupt key pressed as the command starts cannot end this
    // program. The old handlers are kept and put back at the end, also when the spawn fails.
    sigaction(SIGINT, &ignore, &old_interrupt);
    sigaction(SIGQUIT, &ignore, &old_quit);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // An ignored signal stays ignored across exec, so without this the command would be deaf to
    // the two keys as well. The signal mask is inherited too and is emptied for the same reason.
    // Neither setting takes effect without its flag below.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A detached command must not read the key script or the terminal.
    if (detached) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    pid_t child = 0;
    // Stays -1 when the spawn fails and when a signal ends the command; only a normal exit
    // replaces it.
    int status = -1;
    if (posix_spawnp(&child, args[0], &actions, &attributes, args.data(), environ) == 0) {
        int wait_status = 0;
        pid_t waited = -1;
        // A signal handled here can break off the wait while the command is still running, so the
        // wait is repeated.
        do {
            waited = ::waitpid(child, &wait_status, 0);
        } while (waited == -1 && errno == EINTR);
        if (waited == child && WIFEXITED(wait_status)) status = WEXITSTATUS(wait_status);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);

    sigaction(SIGINT, &old_interrupt, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    return status;
}

void clear_pc_screen(Machine& machine) {
    VideoAdapter& video = machine.video;
    // Only the text screen of mode 3 is cleared; in any other mode the picture stays.
    if (video.mode() != 3) return;
    const int page = video.display_page();
    video.scroll(page, 0, 0, TEXT_ROWS - 1, TEXT_COLUMNS - 1, 0, 0x07);
    video.set_cursor(page, 0, 0);
    machine.screen_written();
}

// No terminal and no emulator to open one: say so on the PC's screen until a key.
void report_no_terminal(Machine& machine) {
    console_write("\nThere is no terminal to run the command interpreter in:\n");
    console_write("sparn was not started from one, and x-terminal-emulator\n");
    console_write("is not installed.\n\nPress any key to go back.");
    machine.wait_key();
}

// Takes argv by value because it may put the emulator in front of it. The result is the exit
// status from spawn_and_wait, or -1 when there is nowhere to run the command.
int run_placed(Machine& machine, const InterpreterSettings& settings, std::vector<std::string> argv) {
    const bool detached = settings.detached;
    if (!detached && !has_terminal()) {
        const std::string emulator = find_on_path(TERMINAL_EMULATOR);
        if (emulator.empty()) {
            report_no_terminal(machine);
            return -1;
        }
        // The emulator runs what follows -e, so "ls" becomes x-terminal-emulator -e /bin/sh -c ls,
        // with the emulator's full path. The status returned is then the emulator's own.
        argv.insert(argv.begin(), {emulator, "-e"});
    }
    // The frontend must let go of the terminal before the command uses it. The flushes put output
    // still buffered here ahead of the command's, and resume follows even when the spawn failed.
    machine.frontend().suspend(machine);
    std::fflush(stdout);
    std::fflush(stderr);
    const int status = spawn_and_wait(argv, detached);
    machine.frontend().resume(machine);
    return status;
}

}  // namespace

int run_interpreter_command(Machine& machine, std::string_view command_line) {
    const InterpreterSettings& settings = machine.interpreter;
    const std::string_view command = trimmed(command_line);
    if (same_word(command, "cls")) {
        clear_pc_screen(machine);
        if (!settings.detached && has_terminal()) {
            // Moves the terminal's cursor to the top left and erases the display. A detached run
            // skips this, which keeps the escape codes out of its output.
            std::fputs("\x1b[H\x1b[2J", stdout);
            std::fflush(stdout);
        }
        return 0;
    }
    if (same_word(command, "COMMAND")) return run_placed(machine, settings, interactive_shell(settings));
    // The line is passed on as typed; the trimmed form serves only to recognise the two built-in
    // words.
    return run_placed(machine, settings, {"/bin/sh", "-c", std::string(command_line)});
}

}  // namespace pc
