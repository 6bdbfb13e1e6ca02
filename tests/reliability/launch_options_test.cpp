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
    std::ofstream("outside.keys") << "<Space>\n{snap:../outside/notes}\n";
    const std::vector<OptionCase> cases = {
        {"--headless --keys good.keys --record out.keys", "window options, not headless ones"},
        {"--headless --keys good.keys --play good.keys", "window options, not headless ones"},
        {"--speed 2", "--speed belongs to --play"},
        {"--play good.keys --speed 0", "--speed is a number from 0.1 to 100"},
        {"--play good.keys --speed fast", "--speed is a number from 0.1 to 100"},
        {"--play missing.keys", "cannot open the key script missing.keys"},
        {"--play bad.keys", "bad.keys, line 2: unknown key <Nope>"},
        {"--record good.keys", "good.keys exists; a recording never replaces a file"},
        {"--png-shape 4:3", "--png-shape belongs to --headless runs and to --play"},
        {"--play good.keys --png-shape square", "--png-shape is screen or 4:3, not square"},
        // --play takes --png-shape: the script is read, and its error found.
        {"--play bad.keys --png-shape 4:3", "bad.keys, line 2: unknown key <Nope>"},
        {"--dump end.txt", "--keys, --dump and --png belong to --headless runs"},
        // A played script's snapshots stay in the folder of the run, as a headless run's do.
        {"--play outside.keys", "outside.keys, line 2: {snap:../outside/notes}: a snapshot is named by a plain name"},
        {"--frobnicate", "unknown option --frobnicate"},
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
    // The version, as the title screen and the tools give it.
    const std::string version = std::string(SPARN_BINARY) + " --version >console.txt 2>&1";
    const int status = std::system(version.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in("console.txt");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "sparn 1.3\n");
    std::ifstream kept("good.keys");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "<Space>\n");
}

}  // namespace
