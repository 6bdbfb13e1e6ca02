// The recorder's and player's options as the launcher checks them, before any
// window opens: a run without a display shows that none was needed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "reliability/scratch_folder.h"

namespace {

struct OptionCase {
    std::string options;
    std::string said;
};

TEST(LaunchOptions, RecordAndPlayOptionsAreCheckedBeforeTheWindowOpens) {
    reliability::ScratchFolder folder;
    std::ofstream("bad.keys") << "<Space>\n<Nope>\n";
    std::ofstream("good.keys") << "<Space>\n";
    const std::vector<OptionCase> cases = {
        {"--headless --keys good.keys --record out.keys", "window options, not headless ones"},
        {"--headless --keys good.keys --play good.keys", "window options, not headless ones"},
        {"--speed 2", "--speed belongs to --play"},
        {"--play good.keys --speed 0", "--speed is a number from 0.1 to 100"},
        {"--play good.keys --speed fast", "--speed is a number from 0.1 to 100"},
        {"--play missing.keys", "cannot open the key script missing.keys"},
        {"--play bad.keys", "bad.keys, line 2: unknown key <Nope>"},
        {"--record good.keys", "good.keys exists; a recording never replaces a file"},
    };
    for (const OptionCase& c : cases) {
        std::string command =
            std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + SPARN_BINARY + " " + c.options + " >console.txt 2>&1";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.options;
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.options;
        std::ifstream in("console.txt");
        std::string console((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(console.find(c.said), std::string::npos) << c.options << ": " << console;
    }
    EXPECT_FALSE(std::ifstream("out.keys").good()) << "a refused run made its recording";
    std::ifstream kept("good.keys");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "<Space>\n");
}

}  // namespace
