// The page's key presses as BIOS keys: position gives the scan code, the user's
// layout the character; the lock stand-ins; keys the PC lacks mean nothing.
#include "platform/web/page_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pc {
namespace {

// One row of the table: the press as the page reports it and what it should mean. The braces of a
// press hold the position's code, the key's text, then the flags in the order shift, ctrl, alt,
// meta; flags left out are false.
struct PressCase {
    const char* name;
    PageKeyPress press;
    PageKeyMeaning meaning;
    // Compared only where the meaning is KEY, so the lock and NOTHING rows leave it empty.
    Key key;  // for KEY
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PressCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PressCase& one, std::ostream* out) {
    *out << one.name;
}

class PageKeys : public ::testing::TestWithParam<PressCase> {};

TEST_P(PageKeys, MeanTheBiosKey) {
    const PressCase& one = GetParam();
    const PageKey got = page_key_meaning(one.press);
    // A wrong meaning ends the case here, so the scan code and character are not compared when
    // they have no sense.
    ASSERT_EQ(got.meaning, one.meaning);
    if (one.meaning != PageKeyMeaning::KEY) return;
    EXPECT_EQ(got.key.scan, one.key.scan);
    EXPECT_EQ(got.key.ch, one.key.ch);
}

// GoogleTest builds the test's full name from this, so the names within one suite must be unique
// and made of letters, digits and underscores only.
std::string case_name(const ::testing::TestParamInfo<PressCase>& one) {
    return one.param.name;
}

constexpr bool SHIFT = true;

// Keys that type a character: the scan code follows the position and the character follows the
// key's text, turned from UTF-8 into one code page byte, so C3 A9 (é) gives 0x82. Ctrl and Alt
// together are AltGr and must not turn the "@" into a control code. Numpad8 keeps scan code 0x48,
// the one ArrowUp has below; only the character tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Typed, PageKeys,
    ::testing::Values(PressCase{"Letter", {"KeyA", "a"}, PageKeyMeaning::KEY, {0x1E, 'a'}},
                      PressCase{"ShiftedLetter", {"KeyA", "A", SHIFT}, PageKeyMeaning::KEY, {0x1E, 'A'}},
                      PressCase{"ShiftedDigit", {"Digit1", "!", SHIFT}, PageKeyMeaning::KEY, {0x02, '!'}},
                      PressCase{"DigitZero", {"Digit0", "0"}, PageKeyMeaning::KEY, {0x0B, '0'}},
                      PressCase{"Space", {"Space", " "}, PageKeyMeaning::KEY, {0x39, ' '}},
                      // An AZERTY keyboard types "a" where a US one has Q: the character is the
                      // layout's, the scan code the position's.
                      PressCase{"OtherLayout", {"KeyQ", "a"}, PageKeyMeaning::KEY, {0x10, 'a'}},
                      PressCase{"AccentedLetter", {"Digit2", "\xC3\xA9"}, PageKeyMeaning::KEY, {0x03, 0x82}},
                      PressCase{"AltGrCharacter", {"KeyQ", "@", false, true, true}, PageKeyMeaning::KEY, {0x10, '@'}},
                      PressCase{"KeypadDigitWithNumLock", {"Numpad8", "8"}, PageKeyMeaning::KEY, {0x48, '8'}}),
    case_name);

// Keys whose text is a name, and letters with Ctrl. Character 0 marks keys without one, so
// programs go by the scan code. Function keys change their scan code with the modifier: F1 is
// 0x3B, with Shift 0x54; F10 is 0x44, with Ctrl 0x67. A Ctrl letter takes its code from the typed
// character, not the position: "a" typed at KeyQ gives 1 with scan code 0x10.
INSTANTIATE_TEST_SUITE_P(
    Named, PageKeys,
    ::testing::Values(PressCase{"Enter", {"Enter", "Enter"}, PageKeyMeaning::KEY, {0x1C, 13}},
                      PressCase{"KeypadEnter", {"NumpadEnter", "Enter"}, PageKeyMeaning::KEY, {0x1C, 13}},
                      PressCase{"Escape", {"Escape", "Escape"}, PageKeyMeaning::KEY, {0x01, 27}},
                      PressCase{"Backspace", {"Backspace", "Backspace"}, PageKeyMeaning::KEY, {0x0E, 8}},
                      PressCase{"Tab", {"Tab", "Tab"}, PageKeyMeaning::KEY, {0x0F, 9}},
                      PressCase{"ShiftTab", {"Tab", "Tab", SHIFT}, PageKeyMeaning::KEY, {0x0F, 0}},
                      PressCase{"Up", {"ArrowUp", "ArrowUp"}, PageKeyMeaning::KEY, {0x48, 0}},
                      PressCase{"KeypadWithoutNumLock", {"Numpad3", "PageDown"}, PageKeyMeaning::KEY, {0x51, 0}},
                      PressCase{"Delete", {"Delete", "Delete"}, PageKeyMeaning::KEY, {0x53, 0}},
                      PressCase{"F1", {"F1", "F1"}, PageKeyMeaning::KEY, {0x3B, 0}},
                      PressCase{"F10", {"F10", "F10"}, PageKeyMeaning::KEY, {0x44, 0}},
                      PressCase{"ShiftF1", {"F1", "F1", SHIFT}, PageKeyMeaning::KEY, {0x54, 0}},
                      PressCase{"CtrlF10", {"F10", "F10", false, true}, PageKeyMeaning::KEY, {0x67, 0}},
                      PressCase{"AltF2", {"F2", "F2", false, false, true}, PageKeyMeaning::KEY, {0x69, 0}},
                      PressCase{"CtrlLetter", {"KeyC", "c", false, true}, PageKeyMeaning::KEY, {0x2E, 3}},
                      PressCase{"CtrlLetterOtherLayout", {"KeyQ", "a", false, true}, PageKeyMeaning::KEY, {0x10, 1}}),
    case_name);

// Ctrl+F11 and Ctrl+F12 stand in for Caps Lock and Scroll Lock, and must give the same meanings as
// the real keys.
INSTANTIATE_TEST_SUITE_P(
    Locks, PageKeys,
    ::testing::Values(PressCase{"CapsLock", {"CapsLock", "CapsLock"}, PageKeyMeaning::CAPS_LOCK, {}},
                      PressCase{"ScrollLock", {"ScrollLock", "ScrollLock"}, PageKeyMeaning::SCROLL_LOCK, {}},
                      PressCase{"CtrlF11", {"F11", "F11", false, true}, PageKeyMeaning::CAPS_LOCK, {}},
                      PressCase{"CtrlF12", {"F12", "F12", false, true}, PageKeyMeaning::SCROLL_LOCK, {}}),
    case_name);

// Presses that must not reach the PC. The euro sign comes with AltGr but has no byte in the code
// page, a Ctrl digit has no control code, and F11 counts as a lock only with Ctrl alone: plain F11
// and Shift+Ctrl+F11 both mean nothing.
INSTANTIATE_TEST_SUITE_P(
    Nothing, PageKeys,
    ::testing::Values(PressCase{"ShiftAlone", {"ShiftLeft", "Shift", SHIFT}, PageKeyMeaning::NOTHING, {}},
                      PressCase{"DeadKey", {"BracketLeft", "Dead"}, PageKeyMeaning::NOTHING, {}},
                      PressCase{
                          "NotInTheCodePage", {"KeyE", "\xE2\x82\xAC", false, true, true}, PageKeyMeaning::NOTHING, {}},
                      PressCase{"MetaShortcut", {"KeyC", "c", false, false, false, true}, PageKeyMeaning::NOTHING, {}},
                      PressCase{"F11ForTheBrowser", {"F11", "F11"}, PageKeyMeaning::NOTHING, {}},
                      PressCase{"ShiftCtrlF11", {"F11", "F11", SHIFT, true}, PageKeyMeaning::NOTHING, {}},
                      PressCase{"CtrlDigit", {"Digit1", "1", false, true}, PageKeyMeaning::NOTHING, {}}),
    case_name);

TEST(PageKeys, ScanCodesOfPositionsOnAUsKeyboard) {
    const struct {
        const char* code;
        // 0 says that the position has no scan code.
        uint8_t scan;
    } positions[] = {
        {"KeyZ", 0x2C},    {"Digit9", 0x0A}, {"Minus", 0x0C},       {"Backquote", 0x29}, {"IntlBackslash", 0x56},
        {"Numpad0", 0x52}, {"Slash", 0x35},  {"MediaPlayPause", 0}, {"Key", 0},          {"Keya", 0}};
    // The last two codes check the letter after "Key": it must be there and be a capital, so "Key"
    // and "Keya" both give 0.
    for (const auto& position : positions) EXPECT_EQ(us_scan_code_at(position.code), position.scan) << position.code;
}

}  // namespace
}  // namespace pc
