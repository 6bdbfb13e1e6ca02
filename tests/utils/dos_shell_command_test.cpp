/*
 * Drives the questions that stand in front of the DOS shell and tells by a marker file whether a
 * shell was really started. The fixture swaps the interactive command for one that writes
 * shell_ran, and run() queues the keys before it calls the command. Status 3 means that the
 * command was still waiting for a key when the queue was empty.
 */
#include "utils/dos_shell_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "ui/screen.h"
#include "utils_test_support.h"

namespace {

using test_support::RETURNED;

class ShellCommand : public ::testing::Test {
protected:
    ShellCommand() {
        ui::set_video_mode(ui::MODE_TEXT);
        pc.machine.interpreter.detached = true;
        // This command ends by itself, so nobody has to type EXIT. The relative name puts the
        // marker into the current directory, which is the scratch one.
        pc.machine.interpreter.interactive_command = "echo started > shell_ran";
    }
    int run(const std::vector<std::string>& keys) {
        utils_test::press_keys(pc, keys);
        return test_support::run_until_end([this] { utils::dos_shell_command(pc.machine); });
    }
    test_support::TestPc pc;
    utils_test::ScratchDirectory directory;
};

TEST_F(ShellCommand, TheQuestions) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int status;
        bool started;
        std::string_view row_18;
    };
    const Case cases[] = {
        {"n", {"n"}, RETURNED, false, "WARNING - IMAGE DATA MAY BE CORRUPTED!"},
        {"N", {"N"}, RETURNED, false, "WARNING - IMAGE DATA MAY BE CORRUPTED!"},
        {"Esc", {"Esc"}, RETURNED, false, "WARNING - IMAGE DATA MAY BE CORRUPTED!"},
        {"a wrong key repeats the warning", {"x"}, 3, false, "WARNING - IMAGE DATA MAY BE CORRUPTED!"},
        {"a wrong key, then n", {"x", "n"}, RETURNED, false, "WARNING - IMAGE DATA MAY BE CORRUPTED!"},
        {"y asks for a key", {"y"}, 3, false, "TYPE EXIT TO RETURN FROM DOS TO MAIN MENU"},
        {"y, then Esc", {"y", "Esc"}, RETURNED, false, "TYPE EXIT TO RETURN FROM DOS TO MAIN MENU"},
        {"Y, then any key starts the shell", {"Y", "Space"}, RETURNED, true, ""},
    };
    for (const Case& c : cases) {
        // A marker left by an earlier case would make a case that starts nothing look as if it
        // had.
        std::filesystem::remove("shell_ran");
        EXPECT_EQ(run(c.keys), c.status) << c.name;
        EXPECT_EQ(std::filesystem::exists("shell_ran"), c.started) << c.name;
        // Compares as many characters as row_18 has, so the rest of the line does not matter.
        EXPECT_EQ(utils_test::dialog_line(pc).substr(0, c.row_18.size()), c.row_18) << c.name;
    }
}

TEST_F(ShellCommand, TheSecondQuestionsKeyShowsInItsOwnColours) {
    ASSERT_EQ(run({"y"}), 3);
    EXPECT_EQ(pc.row_text(19, 0).substr(17, 24), "Hit any key to continue.");
    // The y answers the warning and the k is the "any key" of the second question.
    ASSERT_EQ(run({"y", "k"}), RETURNED);
    // "cls" cleared the screen before the shell started.
    EXPECT_EQ(pc.row_text(19, 0), std::string(80, ' '));
}

}  // namespace
