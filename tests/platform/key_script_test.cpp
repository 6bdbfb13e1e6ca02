/*
 * Checks the parser of key scripts with tables of scripts: well-formed ones against the events
 * they must give, malformed ones against the line and part of the message they must report. Small
 * helpers build the expected events, and describe() turns both lists into text, so a mismatch
 * prints as readable keys. Each case is parsed into fresh results and checked without stopping the
 * test, so one bad case does not hide the others. The last test covers a script file that cannot
 * be read.
 */
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::Key;
using pc::Lock;
using pc::ScriptEvent;
using pc::ScriptEventKind;

// Leaves the kind alone and so relies on a new ScriptEvent being a KEY. The helpers below set the
// kind themselves.
ScriptEvent key(uint8_t scan, uint8_t ch) {
    ScriptEvent event;
    event.key = Key{scan, ch};
    return event;
}

ScriptEvent toggle(Lock lock) {
    ScriptEvent event;
    event.kind = ScriptEventKind::TOGGLE;
    event.lock = lock;
    return event;
}

ScriptEvent shape(pc::PictureShape picture_shape) {
    ScriptEvent event;
    event.kind = ScriptEventKind::SHAPE;
    event.shape = picture_shape;
    return event;
}

ScriptEvent snap(std::string name) {
    ScriptEvent event;
    event.kind = ScriptEventKind::SNAP;
    event.snap_name = std::move(name);
    return event;
}

// Gives one word per event, each followed by a blank: Enter then Caps Lock is "key 1C/0D caps ".
// Only the field that belongs to the event's kind is shown, so differences in the unused fields do
// not count.
std::string describe(const std::vector<ScriptEvent>& events) {
    std::string text;
    // Holds only the key form, which takes 10 characters and the end mark. Snapshot names can be
    // of any length and are appended to the string directly.
    char buffer[48];
    for (const ScriptEvent& event : events) {
        switch (event.kind) {
            case ScriptEventKind::KEY:
                std::snprintf(buffer, sizeof buffer, "key %02X/%02X ", event.key.scan, event.key.ch);
                text += buffer;
                break;
            case ScriptEventKind::TOGGLE:
                text += event.lock == Lock::CAPS ? "caps " : "scroll ";
                break;
            case ScriptEventKind::SNAP:
                text += "snap:" + event.snap_name + " ";
                break;
            case ScriptEventKind::SHAPE:
                text += event.shape == pc::PictureShape::MONITOR ? "shape:4:3 " : "shape:screen ";
                break;
        }
    }
    return text;
}

// The script is a C string, so a case cannot contain a zero byte.
struct ScriptCase {
    const char* script;
    std::vector<ScriptEvent> expected;
};

TEST(KeyScript, ParsesEveryKindOfToken) {
    // A key is a scan code and a character, and both are compared. The scan code names the key,
    // whatever the case or Ctrl: 'Z' is 2C/5A and <Ctrl-Z> is 2C/1A. Tokens in brackets need no
    // blanks between them, and empty quotes give no event. In quotes, CR LF gives a single Enter,
    // not two.
    const ScriptCase cases[] = {
        {"", {}},
        {"  # only a comment\n\t\n", {}},
        {"<Enter> <Esc> <Space> <Up> <F10> <Ctrl-Z>",
         {key(0x1C, 13), key(0x01, 27), key(0x39, 32), key(0x48, 0), key(0x44, 0), key(0x2C, 26)}},
        {"aZ5", {key(0x1E, 'a'), key(0x2C, 'Z'), key(0x06, '5')}},
        {"Load.x?",
         {key(0x26, 'L'), key(0x18, 'o'), key(0x1E, 'a'), key(0x20, 'd'), key(0x34, '.'), key(0x2D, 'x'),
          key(0x35, '?')}},
        // Quotes keep blanks and '#', and know two escapes.
        {"\"a b#\"", {key(0x1E, 'a'), key(0x39, ' '), key(0x30, 'b'), key(0x04, '#')}},
        {"\"\\\"\\\\\"", {key(0x28, '"'), key(0x2B, '\\')}},
        {"\"\"", {}},
        // A line end inside quotes is Enter, also in a CR LF file.
        {"\"a\nb\"", {key(0x1E, 'a'), key(0x1C, 13), key(0x30, 'b')}},
        {"\"a\r\nb\"", {key(0x1E, 'a'), key(0x1C, 13), key(0x30, 'b')}},
        {"a # b <Enter>\r\nc", {key(0x1E, 'a'), key(0x2E, 'c')}},
        {"<Up><Down>\"x\"", {key(0x48, 0), key(0x50, 0), key(0x2D, 'x')}},
        {"{caps} {scroll} {snap:out/step-1}", {toggle(Lock::CAPS), toggle(Lock::SCROLL), snap("out/step-1")}},
        // Code page 437 characters beyond ASCII come as the keypad enters them: no scan code.
        {"\"\xC3\xA9\xE2\x95\x94\"", {key(0, 0x82), key(0, 0xC9)}},
        {"b\xC3\xA9", {key(0x30, 'b'), key(0, 0x82)}},
        // Snapshot names: plain names in the run's folder or below it.
        {"{snap:a..b} {snap:.hidden} {snap:a/b/c} {snap:~x}",
         {snap("a..b"), snap(".hidden"), snap("a/b/c"), snap("~x")}},
        {"{png-shape:4:3} {snap:a} {png-shape:screen}",
         {shape(pc::PictureShape::MONITOR), snap("a"), shape(pc::PictureShape::SCREEN)}},
        // A comment may hold any character.
        {"# caf\xC3\xA9 \xE2\x95\x94\na", {key(0x1E, 'a')}},
    };
    for (const ScriptCase& c : cases) {
        std::vector<ScriptEvent> events;
        pc::ScriptError error;
        // A failed parse is reported with its message, and the loop goes on to the next case.
        EXPECT_TRUE(pc::parse_key_script(c.script, events, error)) << c.script << ": " << error.message;
        EXPECT_EQ(describe(events), describe(c.expected)) << c.script;
    }
}

// Lines count from 1. Only a part of the message is given, so the rest of its wording can change
// without touching the table.
struct BadScript {
    const char* script;
    int line;
    const char* message_part;
};

TEST(KeyScript, RefusesMalformedScriptsWithTheirLine) {
    const BadScript cases[] = {
        {"<Entr>", 1, "unknown key <Entr>"},
        {"<enter>", 1, "unknown key"},
        {"a\n  <Enter", 2, "unclosed"},
        {"<", 1, "unclosed"},
        {"<Ctrl-A b>", 1, "unclosed"},
        {"{capslock}", 1, "unknown {capslock}"},
        {"{snap:}", 1, "unknown {snap:}"},
        {"{snap:a", 1, "unclosed"},
        {"x\n\"abc\n\ndef", 2, "no closing quote"},
        {"\"a\\n\"", 1, "escapes"},
        {"name<Enter>", 1, "inside a word"},
        {"a\nb{caps}", 2, "inside a word"},
        {"\"\xE2\x82\xAC\"", 1, "not in code page 437"},
        {"\xFF", 1, "UTF-8"},
        {"\"\xC3\"", 1, "UTF-8"},
        {"\x01", 1, "no key types"},
        // A snapshot names no file outside the folder of the run.
        {"a\n{snap:../outside/notes}", 2, "plain name"},
        {"{snap:/tmp/notes}", 1, "plain name"},
        {"{snap:sub/../../notes}", 1, "plain name"},
        {"{snap:sub/..}", 1, "plain name"},
        {"{snap:./notes}", 1, "plain name"},
        {"{snap:sub//notes}", 1, "plain name"},
        {"{snap:sub/}", 1, "plain name"},
        {"{snap:a\x01b}", 1, "plain name"},
        {"{png-shape:square}", 1, "{png-shape:screen} or {png-shape:4:3}"},
        // Whatever the token, bytes that are not UTF-8 are refused: overlong
        // forms, surrogates, code points past U+10FFFF, bytes no sequence has,
        // cut-off sequences, in words, quotes, names and comments.
        {"\xC0\x80", 1, "UTF-8"},
        {"\xE0\x80\xAF", 1, "UTF-8"},
        {"\xED\xA0\x80", 1, "UTF-8"},
        {"\xF4\x90\x80\x80", 1, "UTF-8"},
        {"\xF5\x80\x80\x80", 1, "UTF-8"},
        {"a\xC3", 1, "UTF-8"},
        {"x\n# caf\xE9\n<Enter>", 2, "UTF-8"},
        {"<Ent\xFF"
         "er>",
         1, "UTF-8"},
        {"{snap:a\xFF}", 1, "UTF-8"},
    };
    for (const BadScript& c : cases) {
        // What the list holds after a failed parse is not checked, only the result and the error.
        std::vector<ScriptEvent> events;
        pc::ScriptError error;
        EXPECT_FALSE(pc::parse_key_script(c.script, events, error)) << c.script;
        // The line must match exactly, unlike the message, which is only searched for its part.
        EXPECT_EQ(error.line, c.line) << c.script;
        EXPECT_NE(error.message.find(c.message_part), std::string::npos) << c.script << ": " << error.message;
    }
}

TEST(KeyScript, ReportsAScriptFileThatCannotBeRead) {
    std::string text;
    std::string message;
    // The message has to name the file, so that the user can tell which script was meant.
    EXPECT_FALSE(pc::read_key_script_file(::testing::TempDir() + "/no-such-script.keys", text, message));
    EXPECT_NE(message.find("no-such-script.keys"), std::string::npos);
}

}  // namespace
