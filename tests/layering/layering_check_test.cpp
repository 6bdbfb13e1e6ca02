// The layering check: a clean tree passes; one wrong include, one forbidden use,
// one call of pc::machine() where the table does not allow it, or one wrong line
// of the table, fails with the file and line that hold it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The status is the checker's exit code: 0 for a clean tree, 1 for faults in the tree and 2 for a
// table it refuses. It stays -1 when the checker could not be started or did not exit by itself,
// so that case matches none of the expected codes.
struct CheckResult {
    int status = -1;
    std::string output;
};

// A copy of the clean fixture tree in the temporary folder, removed again by the test.
class LayeringTree {
public:
    // The process number keeps test programs running side by side out of each other's folders;
    // within one process the name has to do that, so no two trees alive at once may share it.
    explicit LayeringTree(const std::string& name)
        : root_(fs::path(::testing::TempDir()) / ("sparn_layering_" + std::to_string(::getpid()) + "_" + name)) {
        // A folder left by an earlier process with the same number would make the copy fail, since
        // fs::copy reports an error for a file that already exists unless told otherwise.
        fs::remove_all(root_);
        fs::copy(fs::path(LAYERING_FIXTURES) / "clean", root_, fs::copy_options::recursive);
    }
    // Runs also when an ASSERT leaves the test early, because a failed ASSERT is a plain return.
    ~LayeringTree() { fs::remove_all(root_); }
    // Two objects with the same root_ would each remove the folder, the first while the other
    // still needs it.
    LayeringTree(const LayeringTree&) = delete;
    LayeringTree& operator=(const LayeringTree&) = delete;

    // Appends the lines to the file at relative (from the tree's root), making it if need be.
    void write(const std::string& relative, const std::vector<std::string>& lines) {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::app);
        for (const std::string& line : lines) out << line << '\n';
    }

    CheckResult check() const {
        // The command goes through the shell, so the quotes keep a path with blanks in one piece,
        // and 2>&1 brings the error stream into the same pipe as the normal output.
        const std::string command = "\"" + std::string(LAYERING_CHECK) + "\" \"" + (root_ / "src").string() + "\" \"" +
                                    (root_ / "LAYERS").string() + "\" 2>&1";
        CheckResult result;
        std::FILE* pipe = ::popen(command.c_str(), "r");
        // Returns with status -1 and no output, which fails the caller's check of the status.
        if (pipe == nullptr) return result;
        char buffer[512];
        // Reads until the pipe is closed before waiting for the checker: one with much to say
        // would otherwise block on a full pipe. The bytes are appended with their count because
        // fread puts no zero at the end.
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, got);
        const int raw = ::pclose(pipe);
        // pclose gives a wait status, not the exit code: on Linux an exit with 1 arrives as 256. A
        // checker the shell cannot find shows up as 127, with the shell's message in the output.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return result;
    }

private:
    fs::path root_;
};

// The other tests build on this one: they add one thing to the same tree and put each fault down
// to it, which holds only while the tree has none of its own.
TEST(LayeringCheck, TheCleanTreePasses) {
    LayeringTree tree("clean");
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "");
}

// One file added to the clean tree, and the fault it must be named for.
struct WrongInclude {
    // Names both the test and the temporary folder, so it is made of letters and digits and is
    // used once.
    const char* name;
    // Path below src. It should be a file the fixture lacks; otherwise the lines are appended to
    // it and the line number in expected is off.
    const char* file;
    std::vector<std::string> lines;
    const char* expected;  // after the tree's folder
};

// gtest calls this to show the parameter in its messages; without it a struct is printed as raw
// bytes.
void PrintTo(const WrongInclude& wrong, std::ostream* out) {
    *out << wrong.file;
}

class WrongIncludes : public ::testing::TestWithParam<WrongInclude> {};

// A fault in the tree must end the check with 1, not with 2, which is kept for a table that cannot
// be used.
TEST_P(WrongIncludes, FailWithFileAndLine) {
    const WrongInclude& wrong = GetParam();
    LayeringTree tree(wrong.name);
    tree.write(std::string("src/") + wrong.file, wrong.lines);
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 1) << result.output;
    // The text before "/src/" is the temporary folder and differs from run to run, so the message
    // is searched for from there on. The line break at the end makes it match to its last
    // character.
    EXPECT_NE(result.output.find(std::string("/src/") + wrong.expected + "\n"), std::string::npos) << result.output;
    // A second fault caused by the same file would raise this count and fail the test.
    EXPECT_NE(result.output.find("1 fault(s) break the layering"), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(
    LayeringCheck, WrongIncludes,
    ::testing::Values(
        WrongInclude{"SdlInUi",
                     "ui/colours.cpp",
                     {"#include \"ui/screen.h\"", "", "#include <SDL.h>"},
                     "ui/colours.cpp:3: SDL headers belong to platform/window only: <SDL.h>"},
        WrongInclude{"SdlSubfolderInTheCore",
                     "platform/beep.h",
                     {"#pragma once", "#  include <SDL2/SDL_audio.h>"},
                     "platform/beep.h:2: SDL headers belong to platform/window only: <SDL2/SDL_audio.h>"},
        WrongInclude{"ShellInImage",
                     "image/load.cpp",
                     {"#include \"image/image_store.h\"", "#include \"shell/menu.h\""},
                     "image/load.cpp:2: image may not include shell/menu.h: no image -> shell in the layering table"},
        WrongInclude{"SystemInTheCore",
                     "platform/console.cpp",
                     {"#include \"platform/machine.h\"", "#include \"ui/screen.h\""},
                     "platform/console.cpp:2: the PC includes nothing of the system: ui/screen.h (ui)"},
        WrongInclude{"SystemInAFrontend",
                     "platform/headless/dump.cpp",
                     {"#include \"image/image_store.h\""},
                     "platform/headless/dump.cpp:1: the PC includes nothing of the system: image/image_store.h "
                     "(image)"},
        WrongInclude{"WindowIncludesHeadless",
                     "platform/window/keys.cpp",
                     {"#include <SDL.h>", "#include \"platform/headless/headless_frontend.h\""},
                     "platform/window/keys.cpp:2: the frontends include nothing of each other: "
                     "platform/headless/headless_frontend.h"},
        WrongInclude{"HeadlessIncludesWindow",
                     "platform/headless/keys.cpp",
                     {"#include \"platform/window/window_frontend.h\""},
                     "platform/headless/keys.cpp:1: the frontends include nothing of each other: "
                     "platform/window/window_frontend.h"},
        WrongInclude{"WebIncludesWindow",
                     "platform/web/keys.cpp",
                     {"#include \"platform/window/host_keys.h\""},
                     "platform/web/keys.cpp:1: the frontends include nothing of each other: "
                     "platform/window/host_keys.h"},
        WrongInclude{"HeadlessIncludesWeb",
                     "platform/headless/page.cpp",
                     {"#include \"platform/machine.h\"", "#include \"platform/web/web_frontend.h\""},
                     "platform/headless/page.cpp:2: the frontends include nothing of each other: "
                     "platform/web/web_frontend.h"},
        WrongInclude{"EmscriptenInTheCore",
                     "platform/timer.cpp",
                     {"#include <emscripten/html5.h>"},
                     "platform/timer.cpp:1: emscripten headers belong to platform/web only: <emscripten/html5.h>"},
        WrongInclude{"EmscriptenInTheWindow",
                     "platform/window/page.cpp",
                     {"#include <SDL.h>", "#include <emscripten.h>"},
                     "platform/window/page.cpp:2: emscripten headers belong to platform/web only: <emscripten.h>"},
        WrongInclude{"FrontendInTheSystem",
                     "ui/keys.cpp",
                     {"#include \"platform/headless/headless_frontend.h\""},
                     "ui/keys.cpp:1: ui may not include platform/headless/headless_frontend.h: no ui -> "
                     "platform/headless in the layering table"},
        WrongInclude{"SidewaysTheWrongWay",
                     "view/zoom.cpp",
                     {"#include \"view/display.h\"", "#include \"contrast/stretch.h\""},
                     "view/zoom.cpp:2: view may not include contrast/stretch.h: no view -> contrast in the layering "
                     "table"},
        WrongInclude{"UpwardInAngleBrackets",
                     "ui/menu.h",
                     {"#pragma once", "", "#include <image/image_store.h>"},
                     "ui/menu.h:3: ui may not include image/image_store.h: no ui -> image in the layering table"},
        // The tools reach ui and the PC through contrast, but the table forbids both.
        WrongInclude{"ForbiddenFolder",
                     "tools/export.cpp",
                     {"#include \"contrast/line_math.h\"", "#include \"ui/screen.h\""},
                     "tools/export.cpp:2: tools may never use ui: ui/screen.h (tools -/-> ui in the layering table)"},
        WrongInclude{"ForbiddenFolderInsideTheForbiddenOne",
                     "tools/keys.cpp",
                     {"#include \"platform/headless/headless_frontend.h\""},
                     "tools/keys.cpp:1: tools may never use platform: platform/headless/headless_frontend.h (tools "
                     "-/-> platform in the layering table)"},
        WrongInclude{"ForbiddenThroughAnAllowedHeader",
                     "tools/stretch.cpp",
                     {"#include \"platform/facts/colours.h\"", "#include \"contrast/stretch.h\""},
                     "tools/stretch.cpp:2: tools may never use platform: contrast/stretch.h leads to "
                     "platform/machine.h (tools -/-> platform in the layering table)"},
        WrongInclude{"MachineOutsideTheList",
                     "view/zoom.cpp",
                     {"#include \"view/display.h\"", "", "void zoom() { pc::machine().video.set_mode(0x10); }"},
                     "view/zoom.cpp:3: view may not call pc::machine(): no view -> pc::machine() in the layering "
                     "table"},
        WrongInclude{"MachineSpacedOut",
                     "image/load.cpp",
                     {"#include \"image/image_store.h\"", "auto& dos = ::pc :: machine ( ).dos;"},
                     "image/load.cpp:2: image may not call pc::machine(): no image -> pc::machine() in the layering "
                     "table"},
        WrongInclude{"MachineUnqualifiedInAFrontend",
                     "platform/headless/keys.cpp",
                     {"namespace pc {", "void keys() { machine().keyboard.clear(); }", "}"},
                     "platform/headless/keys.cpp:2: platform/headless may not call pc::machine(): no "
                     "platform/headless -> pc::machine() in the layering table"},
        WrongInclude{"FolderNotInTheTable",
                     "filters/blur.cpp",
                     {"#include \"image/image_store.h\""},
                     "filters/blur.cpp:1: filters has no line in the layering table"}),
    [](const ::testing::TestParamInfo<WrongInclude>& one) { return std::string(one.param.name); });

// The file in ui is written first, yet the one in image must be reported first, so the order does
// not follow the making of the files. Within a file the faults follow the lines.
TEST(LayeringCheck, NamesEveryFaultInOrder) {
    LayeringTree tree("every_fault");
    // Two faults in one file: the check must go on after the first one.
    tree.write("src/ui/a.cpp", {"#include \"shell/menu.h\"", "#include \"view/display.h\""});
    tree.write("src/image/b.cpp", {"#include <SDL.h>"});
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 1);
    const size_t b = result.output.find("/src/image/b.cpp:1: ");
    const size_t a1 = result.output.find("/src/ui/a.cpp:1: ");
    const size_t a2 = result.output.find("/src/ui/a.cpp:2: ");
    // Presence has to be settled before the order: npos is the largest size_t, so a missing second
    // fault would still pass as coming after the first.
    ASSERT_NE(b, std::string::npos) << result.output;
    ASSERT_NE(a1, std::string::npos) << result.output;
    ASSERT_NE(a2, std::string::npos) << result.output;
    EXPECT_LT(b, a1);
    EXPECT_LT(a1, a2);
    EXPECT_NE(result.output.find("3 fault(s) break the layering"), std::string::npos) << result.output;
}

// Counts in the fixture, not in the copy, so the result is the same before and after a line is
// added to the copy. The fixture's table must end with a line break, or the added line would be
// joined to its last one.
int clean_table_lines() {
    std::ifstream in(fs::path(LAYERING_FIXTURES) / "clean" / "LAYERS");
    int count = 0;
    for (std::string line; std::getline(in, line);) ++count;
    return count;
}

// One line added to the clean tree's table, and the fault it must be named for.
struct WrongUse {
    // Used for the test and its folder, just as in WrongInclude.
    const char* name;
    // Goes into the table exactly as written here, the only change made to the tree.
    const char* line;
    const char* expected;  // after "LAYERS:N: ", N being the added line
};

// Shows the table line in gtest's messages; both suites built on WrongUse share it.
void PrintTo(const WrongUse& wrong, std::ostream* out) {
    *out << wrong.line;
}

class WrongUses : public ::testing::TestWithParam<WrongUse> {};

// A table that breaks a rule is refused with 2 and the number of the offending line. The text is
// matched without a line break after it, because several messages go on with something that
// varies, such as the path after "no colour under ".
TEST_P(WrongUses, RefuseTheTableWithItsLine) {
    const WrongUse& wrong = GetParam();
    LayeringTree tree(wrong.name);
    tree.write("LAYERS", {wrong.line});
    const CheckResult result = tree.check();
    EXPECT_EQ(result.status, 2) << result.output;
    const std::string at = "/LAYERS:" + std::to_string(clean_table_lines() + 1) + ": ";
    EXPECT_NE(result.output.find(at + wrong.expected), std::string::npos) << result.output;
}

// Some rules stand above the table, and no line can lift them: the PC uses nothing of the system,
// and the frontends use nothing of each other. The other lines clash with the table or the tree.
// As shell already reaches ui, "ui -> shell" would close a circle; "tools -/-> contrast"
// contradicts a line that allows it; and colour is no folder of the tree. For pc::machine() the
// table only lists who may call it, so the arrow with a stroke is refused there.
INSTANTIATE_TEST_SUITE_P(
    LayeringCheck, WrongUses,
    ::testing::Values(
        WrongUse{"CoreUsesTheSystem", "platform -> ui", "the PC uses nothing of the system: platform -> ui"},
        WrongUse{"FrontendUsesFrontend", "platform/headless -> platform/window",
                 "the frontends use nothing of each other: platform/headless -> platform/window"},
        WrongUse{"WebUsesHeadless", "platform/web -> platform/headless",
                 "the frontends use nothing of each other: platform/web -> platform/headless"},
        WrongUse{"Circle", "ui -> shell", "ui -> shell closes a circle: shell already reaches ui"},
        WrongUse{"NoSuchFolder", "view -> colour", "no colour under "},
        WrongUse{"NoArrow", "view uses image", "expected \"FOLDER -> FOLDER\""},
        WrongUse{"ForbiddenAndUsed", "tools -/-> contrast", "tools -/-> contrast contradicts line "},
        WrongUse{"ForbiddenNoSuchFolder", "tools -/-> colour", "no colour under "},
        WrongUse{"MachineForNoSuchFolder", "colour -> pc::machine()", "no colour under "},
        WrongUse{"MachineForbidden", "view -/-> pc::machine()", "who may call pc::machine() is listed, not forbidden"}),
    [](const ::testing::TestParamInfo<WrongUse>& one) { return std::string(one.param.name); });

// Takes the same kind of parameter as WrongUses, but its lines are well formed and break no rule
// of the table; they are wrong only because nothing in the tree makes use of them.
class UnusedUses : public ::testing::TestWithParam<WrongUse> {};

// A line that no include needs is a fault of the tree, named at the table's line.
TEST_P(UnusedUses, FailWithTheTableLine) {
    const WrongUse& unused = GetParam();
    LayeringTree tree(unused.name);
    tree.write("LAYERS", {unused.line});
    const CheckResult result = tree.check();
    // 1 and not 2: the table itself is accepted, and the line turns out to be unneeded only when
    // it is held against the includes and calls of the tree.
    EXPECT_EQ(result.status, 1) << result.output;
    const std::string at = "/LAYERS:" + std::to_string(clean_table_lines() + 1) + ": ";
    // The message is matched up to the end of its line, since nothing in it varies but the folder
    // in front.
    EXPECT_NE(result.output.find(at + unused.expected + "\n"), std::string::npos) << result.output;
    // The unused line must be the only thing reported, so allowing more than is needed may not
    // upset the lines already there.
    EXPECT_NE(result.output.find("1 fault(s) break the layering"), std::string::npos) << result.output;
}

// The three lines cover a single file, a folder and the right to call pc::machine(), each of which
// has to be needed by something. Being allowed twice does not help: a line that another one
// already covers is reported as well.
INSTANTIATE_TEST_SUITE_P(LayeringCheck, UnusedUses,
                         ::testing::Values(
                             // main.cpp includes nothing of image.
                             WrongUse{"UseNobodyNeeds", "main.cpp -> image",
                                      "unused: no include of main.cpp needs main.cpp -> image; remove the line"},
                             // shell includes nothing of image; contrast -> image would allow it anyway.
                             WrongUse{"UseAnotherLineCovers", "shell -> image",
                                      "unused: no include of shell needs shell -> image; remove the line"},
                             WrongUse{"MachineNobodyCalls", "view -> pc::machine()",
                                      "unused: no file of view calls pc::machine(); remove the line"}),
                         [](const ::testing::TestParamInfo<WrongUse>& one) { return std::string(one.param.name); });

}  // namespace
