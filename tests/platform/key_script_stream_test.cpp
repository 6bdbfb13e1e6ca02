// Key scripts read as they arrive: the same events as a whole-script parse,
// errors at their own line, and a headless run that starts before its keys end.
#include "platform/headless/key_script_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string describe(const pc::ScriptEvent& event) {
    switch (event.kind) {
        case pc::ScriptEventKind::KEY:
            return "key " + std::to_string(event.key.scan) + "/" + std::to_string(event.key.ch);
        case pc::ScriptEventKind::TOGGLE:
            return event.lock == pc::Lock::CAPS ? "caps" : "scroll";
        case pc::ScriptEventKind::SNAP:
            break;
        case pc::ScriptEventKind::SHAPE:
            return event.shape == pc::PictureShape::MONITOR ? "shape 4:3" : "shape screen";
    }
    return "snap:" + event.snap_name;
}

struct Streamed {
    std::vector<std::string> events;
    pc::ScriptError error;
};

Streamed stream_of(const std::string& script) {
    std::FILE* file = ::fmemopen(const_cast<char*>(script.data()), script.size(), "rb");
    pc::KeyScriptStream stream;
    stream.read_from(file);
    Streamed streamed;
    pc::ScriptEvent event;
    while (stream.next(event, streamed.error)) streamed.events.push_back(describe(event));
    std::fclose(file);
    return streamed;
}

std::vector<std::string> whole_parse(const std::string& script) {
    std::vector<pc::ScriptEvent> events;
    pc::ScriptError error;
    EXPECT_TRUE(pc::parse_key_script(script, events, error)) << error.message;
    std::vector<std::string> described;
    for (const pc::ScriptEvent& event : events) described.push_back(describe(event));
    return described;
}

std::string repeated(const std::string& text, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

TEST(KeyScriptStream, GivesTheEventsOfAWholeParse) {
    const std::string scripts[] = {
        "<Space> abc <Enter>\n{caps} \"x y\" {snap:one}\n",
        // Quoted text over several lines, with escapes and characters that look like comments.
        "\"first\nsecond # not a comment\n\\\" \\\\ <Tab>\" <Esc>\n# \"a comment with a quote\n<Down>",
        "\"a\r\nb\" c\r\n",
        // Lines far longer than a piece, cut at blanks.
        repeated("<Down> ab ", 2'000) + "\n" + repeated("x", 9'000) + " <Up>",
        // Quoted text longer than a piece is never cut.
        "\"" + repeated("q w ", 3'000) + "\" <Enter>",
        "",
        "   \n# only a comment",
        // Quotes and '#' inside a snapshot name or a key name are the token's, not quoted text or a comment.
        "{snap:a\"b#c} \"x\ny\" <Down>#comment \"\n\"q\"r {snap:\"} z",
        "c]ps {snap:\"$\"\":a}e\n\n<Down> \"two\nlines\" #om\"caps} <F10>\n",
        // A comment longer than a piece may grow.
        "# " + repeated("long comment ", 100'000) + "\n<Down>",
        // Words and quoted text of any characters, far longer than a piece, are cut
        // between two characters and type the same keys.
        repeated("\xC3\xA9", 9'000) + " <Up>\n" + repeated("\xE2\x95\x94", 5'000) + "x",
        "\"" + repeated("\xC3\xA9 \\\" \\\\ ", 3'000) + "\" <Enter>",
        "<Down>\n\"" + repeated("a\r\nb", 3'000) + "\"\n<Up>",
        "\"" + repeated("x", 5'000) + "\" \"" + repeated("y", 5'000) + "\"",
        "# " + repeated("caf\xC3\xA9 ", 2'000) + "\n<Down>",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script.substr(0, 60));
        const Streamed streamed = stream_of(script);
        EXPECT_EQ(streamed.error.message, "");
        EXPECT_EQ(streamed.events, whole_parse(script));
    }
}

TEST(KeyScriptStream, ReportsAnErrorAtItsLineInTheWholeScript) {
    // events_before: the events of the pieces before the one that holds the
    // error; where none is given, the streamed events are only the first ones
    // of the whole parse.
    struct Case {
        std::string script;
        int line;
        std::optional<size_t> events_before;
    };
    const Case cases[] = {
        {"<Down>\n<Down>\n<Nokey>\n<Down>", 3, 2},
        {"\"two\nlines\" <Up>\n\n<Up> ab\"c", 4, 10},
        {repeated("<Down> ", 2'000) + "\n<Down> {bad}", 2, 2'000},
        {"<Down>\n\"never closed\n<Up>\n", 2, 1},
        // Quoted text cut into pieces that never closes: the line where it opened.
        {"<Down>\n\"" + repeated("q\n", 6'000), 2, std::nullopt},
        // A key glued to a long word, or a bad byte after it: the word's first
        // piece has typed its keys.
        {repeated("x", 5'000) + "<Enter>", 1, 4'096},
        {"<Down>\n" + repeated("x", 5'000) + "\xFF", 2, 4'097},
        // Bytes that are not UTF-8 anywhere, a character cut off at the end.
        {"<Down>\n<Up> \xC3", 2, 1},
        {"<Down>\n# caf\xE9\n<Up>", 2, 1},
        {"<Down>\n\"" + repeated("\xC3\xA9", 3'000) + "\xC3(\"", 2, std::nullopt},
        {"<Down>\n<F1\xFF>", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 60));
        const Streamed streamed = stream_of(c.script);
        pc::ScriptError whole_error;
        std::vector<pc::ScriptEvent> events;
        ASSERT_FALSE(pc::parse_key_script(c.script, events, whole_error));
        EXPECT_EQ(streamed.error.line, c.line);
        EXPECT_EQ(streamed.error.message, whole_error.message);
        if (c.events_before) {
            EXPECT_EQ(streamed.events.size(), *c.events_before);
        }
        std::vector<std::string> first;
        for (size_t i = 0; i < streamed.events.size() && i < events.size(); ++i) {
            first.push_back(describe(events[i]));
        }
        EXPECT_EQ(streamed.events, first);
    }
}

TEST(KeyScriptStream, AHeadlessRunStartsWhileItsKeysArriveOnStandardInput) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("sparn_stdin_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    int keys[2];
    ASSERT_EQ(::pipe(keys), 0);
    std::vector<std::string> words{SPARN_BINARY, "--headless", "--keys", "-", "--data", SPARN_BUILD_DATA_DIR};
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(120);
        ::dup2(keys[0], 0);
        ::close(keys[1]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execv(args[0], args.data());
        ::_exit(123);
    }
    ::close(keys[0]);
    // The title, a walk through the main menu and a snapshot; the input stays open.
    const std::string first = "<Space>\n" + repeated("<Down>\n", 500) + "{snap:menu} <Down>\n";
    ASSERT_EQ(::write(keys[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(folder / "menu.txt") && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool ran_before_the_end = fs::exists(folder / "menu.txt");
    // Esc in the main menu ends the program.
    const std::string last = "<Esc>\n";
    ASSERT_EQ(::write(keys[1], last.data(), last.size()), static_cast<ssize_t>(last.size()));
    ::close(keys[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(ran_before_the_end);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    fs::remove_all(folder);
}

}  // namespace
