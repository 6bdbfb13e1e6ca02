/*
 * Checks that keys written by KeyScriptLine come back unchanged from the parser. Each case feeds
 * its steps to a line, takes the finished text with a note, compares it with the expected
 * spelling, then parses that same text and compares the events with the steps one by one. The
 * exact spelling and the round trip are separate checks: the first keeps recordings readable, the
 * second keeps them replayable. Two further tests cover keys that cannot make the trip whole,
 * because their scan code is lost or no token exists for them.
 */
#include "platform/common/key_script_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/key_script.h"

namespace {

using pc::Key;
using pc::KeyScriptLine;
using pc::Lock;
using pc::ScriptEvent;
using pc::ScriptEventKind;

// What a recorded line holds, in order.
struct Step {
    // Says which of the other fields counts. The rest hold fillers, which the comparison never
    // looks at.
    enum Kind { KEY, TOGGLE, SNAP } kind = KEY;
    Key key{};
    Lock lock = Lock::CAPS;
    std::string name;
};

Step key(uint8_t scan, uint8_t ch) {
    // The values follow the order of the fields in Step, here and in the two helpers below, so
    // reordering the fields means changing all three.
    return Step{Step::KEY, Key{scan, ch}, Lock::CAPS, ""};
}
Step toggle(Lock lock) {
    return Step{Step::TOGGLE, Key{}, lock, ""};
}
Step snap(std::string name) {
    return Step{Step::SNAP, Key{}, Lock::CAPS, std::move(name)};
}

// The keys of a US keyboard that type text.
std::vector<Step> typed(std::string_view text) {
    std::vector<Step> steps;
    // Knows only the characters used in the cases below; a new one needs its own entry. Capital
    // and small letters share a key, so 'A' and 'a' are both 0x1E.
    for (char c : text) {
        uint8_t scan = 0;
        switch (c) {
            case ' ':
                scan = 0x39;
                break;
            case 'L':
                scan = 0x26;
                break;
            case 'A':
                scan = 0x1E;
                break;
            case 'N':
                scan = 0x31;
                break;
            case 'D':
                scan = 0x20;
                break;
            case 'R':
                scan = 0x13;
                break;
            case 'E':
                scan = 0x12;
                break;
            case 'a':
                scan = 0x1E;
                break;
            case 'b':
                scan = 0x30;
                break;
            case 'x':
                scan = 0x2D;
                break;
            // A shifted character has the scan code of the key it sits on: '"' that of the
            // apostrophe, '#' that of the 3, '<' that of the comma.
            case '"':
                scan = 0x28;
                break;
            case '\\':
                scan = 0x2B;
                break;
            case '#':
                scan = 0x04;
                break;
            case '<':
                scan = 0x33;
                break;
            case '{':
                scan = 0x1A;
                break;
            case '1':
                scan = 0x02;
                break;
            case '.':
                scan = 0x34;
                break;
            // Fails the test but does not stop it. The step is still added, with scan code 0, so
            // the count of steps stays that of the text.
            default:
                ADD_FAILURE() << "no scan code for " << c;
        }
        steps.push_back(key(scan, static_cast<uint8_t>(c)));
    }
    return steps;
}

// Lets a case mix typed text with single keys: typed("LANDRED") and Enter become one list of 8
// steps.
std::vector<Step> join(std::vector<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct WriterCase {
    const char* what;
    std::vector<Step> steps;
    std::string line;  // as written, without the line end
};

TEST(KeyScriptWriter, EveryKeyKindIsWrittenAsATokenTheParserReadsBackTheSame) {
    // Text between other keys forms a run, written bare if it can be and in quotes if it holds a
    // blank or a character such as '#', '<' or '{'. Blanks at the ends of a run become <Space>: "
    // x1. " gives two of them, the bare word, and one more. Both halves of a key choose its token:
    // 0F/09 is <Tab> but 0F/00 is <Shift-Tab>. The function keys count up within each group:
    // Shift-F1 is 0x54, so 0x55 is <Shift-F2>.
    const std::vector<WriterCase> cases = {
        {"arrows and paging keys",
         {key(0x48, 0), key(0x50, 0), key(0x4B, 0), key(0x4D, 0), key(0x47, 0), key(0x4F, 0), key(0x49, 0),
          key(0x51, 0), key(0x52, 0), key(0x53, 0)},
         "<Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del>"},
        {"function keys alone and with Shift, Ctrl, Alt",
         {key(0x3B, 0), key(0x44, 0), key(0x55, 0), key(0x67, 0), key(0x6A, 0), key(0x0F, 0)},
         "<F1> <F10> <Shift-F2> <Ctrl-F10> <Alt-F3> <Shift-Tab>"},
        {"keys with control characters",
         {key(0x1C, 13), key(0x01, 27), key(0x0F, 9), key(0x0E, 8), key(0x1E, 1), key(0x2C, 26)},
         "<Enter> <Esc> <Tab> <Backspace> <Ctrl-A> <Ctrl-Z>"},
        {"a word", join({typed("LANDRED"), {key(0x1C, 13)}}), "LANDRED <Enter>"},
        {"text with blanks and quotes", typed("a \"b\" \\ x"), "\"a \\\"b\\\" \\\\ x\""},
        {"characters the parser reads as tokens",
         join({typed("a#b"), {key(0x1C, 13)}, typed("<x"), {key(0x0F, 9)}, typed("{x")}),
         "\"a#b\" <Enter> \"<x\" <Tab> \"{x\""},
        {"blanks at either end are the Space key", typed("  x1. "), "<Space> <Space> x1. <Space>"},
        {"blanks alone", typed("  "), "<Space> <Space>"},
        {"a character of code page 437 from the keypad", {key(0, 0x82), key(0, 0xE1)}, "\xC3\xA9\xC3\x9F"},
        {"the lock keys",
         {toggle(Lock::CAPS), key(0x4B, 0), toggle(Lock::CAPS), toggle(Lock::SCROLL)},
         "{caps} <Left> {caps} {scroll}"},
        {"a snapshot between keys", join({typed("ab"), {snap("shot_1")}, typed("x")}), "ab {snap:shot_1} x"},
    };
    for (const WriterCase& c : cases) {
        KeyScriptLine line;
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::KEY:
                    // Only keys can be refused, so only this call has a result to check.
                    EXPECT_TRUE(line.add_key(step.key)) << c.what;
                    break;
                case Step::TOGGLE:
                    line.add_toggle(step.lock);
                    break;
                case Step::SNAP:
                    line.add_snap(step.name);
                    break;
            }
        }
        // Two blanks and '#' set the note apart from the last token, and the line end comes with
        // the text.
        std::string text = line.take("a note");
        EXPECT_EQ(text, c.line + "  # a note\n") << c.what;
        // Taking the text also empties the line, which leaves it ready for the next one.
        EXPECT_TRUE(line.empty()) << c.what;

        std::vector<ScriptEvent> events;
        pc::ScriptError error;
        // Parses the text with its note still on, which also shows that the note adds no events.
        ASSERT_TRUE(pc::parse_key_script(text, events, error)) << c.what << ": " << error.message;
        // Asserted, because the loop uses one index for both lists. It also catches a character
        // split into its bytes: the four bytes of the code page 437 case must give two keys.
        ASSERT_EQ(events.size(), c.steps.size()) << c.what;
        for (size_t i = 0; i < events.size(); ++i) {
            const Step& step = c.steps[i];
            const ScriptEvent& event = events[i];
            // Goes by the kind that was written, so an event of another kind fails on its first
            // check.
            switch (step.kind) {
                case Step::KEY:
                    EXPECT_EQ(event.kind, ScriptEventKind::KEY) << c.what << ", step " << i;
                    EXPECT_EQ(event.key.scan, step.key.scan) << c.what << ", step " << i;
                    EXPECT_EQ(event.key.ch, step.key.ch) << c.what << ", step " << i;
                    break;
                case Step::TOGGLE:
                    EXPECT_EQ(event.kind, ScriptEventKind::TOGGLE) << c.what << ", step " << i;
                    EXPECT_EQ(event.lock, step.lock) << c.what << ", step " << i;
                    break;
                case Step::SNAP:
                    EXPECT_EQ(event.kind, ScriptEventKind::SNAP) << c.what << ", step " << i;
                    EXPECT_EQ(event.snap_name, step.name) << c.what << ", step " << i;
                    break;
            }
        }
    }
}

TEST(KeyScriptWriter, KeysFromOtherKeyPositionsKeepTheirCharacter) {
    // The keypad's 5 and Ctrl+A on a keyboard that has A where US has Q: the
    // program reads only the character of such keys.
    KeyScriptLine line;
    // The scan code is not kept: the parser gives '5' the code 0x06, not 0x4C. So this test
    // compares only the text and makes no round trip.
    EXPECT_TRUE(line.add_key(Key{0x4C, '5'}));
    EXPECT_TRUE(line.add_key(Key{0x10, 1}));
    // With an empty note the line has no '#' part at all.
    EXPECT_EQ(line.take(""), "5 <Ctrl-A>\n");
}

TEST(KeyScriptWriter, AKeyWithoutATokenIsRefused) {
    KeyScriptLine line;
    EXPECT_FALSE(line.add_key(Key{0x99, 0}));   // no key of the US keyboard
    // The Ctrl letters give the characters 1 to 26, and 28 lies past them.
    EXPECT_FALSE(line.add_key(Key{0x2B, 28}));  // Ctrl+backslash
    // A refused key leaves nothing behind, not even a blank, so taking the line gives a bare line
    // end.
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(line.take(""), "\n");
}

}  // namespace
