/*
 * Runs command lines through the interpreter on the real host and checks their exit codes, the
 * marker files they leave and what the frontend was told. The fixture builds a machine around a
 * counting frontend and installs it for the length of one test. A command that starts a program
 * must suspend the frontend before and resume it after, with the interrupt signal's handling
 * already restored by then. CLS is dealt with on the PC's own screen and starts nothing.
 */
#include "platform/command_interpreter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/machine.h"

namespace {

class CountingFrontend : public pc::Frontend {
public:
    void present(pc::Machine&) override {}
    // These tests queue no keys, so a wait for one ends the program with code 3 instead of
    // hanging.
    void wait_for_key(pc::Machine&) override { pc::end_program(3); }
    void bell(pc::Machine&) override {}
    void suspend(pc::Machine&) override { ++suspended; }
    void resume(pc::Machine& machine) override {
        ++resumed;
        // The interpreter restores sparn's own handling before the frontend takes over again.
        struct sigaction now {};
        // With no new action given, sigaction only reports the current one and changes nothing.
        sigaction(SIGINT, nullptr, &now);
        interrupt_ignored_at_resume = now.sa_handler == SIG_IGN;
        (void)machine;
    }
    int suspended = 0;
    int resumed = 0;
    // Starts as true, so the test that expects false also needs resume() to have run.
    bool interrupt_ignored_at_resume = true;
};

class CommandInterpreter : public ::testing::Test {
protected:
    CommandInterpreter() : machine(pc::AdapterKind::VGA, frontend) {
        pc::install(&machine);
        machine.interpreter.detached = true;
        directory = std::filesystem::temp_directory_path() / ("sparn_interpreter_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    // This body runs before the members are destroyed, so the machine is no longer installed when
    // it goes away.
    ~CommandInterpreter() override {
        pc::install(nullptr);
        std::filesystem::remove_all(directory);
    }
    // Declared before the machine, since members are built in this order and the machine's
    // constructor is given the frontend.
    CountingFrontend frontend;
    pc::Machine machine;
    std::filesystem::path directory;
};

TEST_F(CommandInterpreter, CommandRunsTheNamedCommandInPlaceOfTheShellWithTheFrontendSuspended) {
    const std::filesystem::path marker = directory / "ran";
    machine.interpreter.interactive_command = "echo here > '" + marker.string() + "'; exit 4";
    EXPECT_EQ(pc::run_interpreter_command(machine, "COMMAND"), 4);
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_EQ(frontend.suspended, 1);
    EXPECT_EQ(frontend.resumed, 1);
    EXPECT_FALSE(frontend.interrupt_ignored_at_resume);
}

TEST_F(CommandInterpreter, CommandWithoutAnOptionStartsTheUsersShell) {
    const std::filesystem::path shell = directory / "fake_shell";
    const std::filesystem::path marker = directory / "shell_ran";
    {
        // The block closes the script, so it is fully written before it is run.
        std::ofstream script(shell);
        script << "#!/bin/sh\nread line\necho \"[$line]\" > '" << marker.string() << "'\n";
    }
    std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
    const char* old = std::getenv("SHELL");
    // Copied, because setenv may invalidate the text that getenv pointed to.
    const std::string saved = old != nullptr ? old : "";
    ::setenv("SHELL", shell.c_str(), 1);
    EXPECT_EQ(pc::run_interpreter_command(machine, "command"), 0);
    old != nullptr ? ::setenv("SHELL", saved.c_str(), 1) : ::unsetenv("SHELL");
    // Detached, the shell reads no input at all.
    std::ifstream in(marker);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[]");
}

TEST_F(CommandInterpreter, TheCommandGetsTheInterruptKeyBackWhileSparnIgnoresIt) {
    // A shell that signals itself dies of it, unless it inherited the ignoring.
    EXPECT_EQ(pc::run_interpreter_command(machine, "kill -INT $$; exit 0"), -1);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_NE(now.sa_handler, SIG_IGN);
}

TEST_F(CommandInterpreter, OtherLinesGoToTheHostShellAsTheyStand) {
    EXPECT_EQ(pc::run_interpreter_command(machine, "exit 5"), 5);
    const std::filesystem::path marker = directory / "a b";
    // The blank in "a b" shows that the quotes reach the shell untouched.
    EXPECT_EQ(pc::run_interpreter_command(machine, "touch \"" + marker.string() + "\""), 0);
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST_F(CommandInterpreter, ClsClearsThePcsScreenAndStartsNothing) {
    machine.video.write_char(0, 5, 5, 'X', 0x1F);
    machine.video.set_cursor(0, 10, 10);
    EXPECT_EQ(pc::run_interpreter_command(machine, " CLS "), 0);
    EXPECT_EQ(machine.video.cell(0, 5, 5).ch, ' ');
    EXPECT_EQ(machine.video.cursor_row(0), 0);
    EXPECT_EQ(machine.video.cursor_column(0), 0);
    EXPECT_EQ(frontend.suspended, 0);
}

}  // namespace
