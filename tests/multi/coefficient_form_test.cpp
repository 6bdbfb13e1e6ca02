// The coefficient form of image arithmetic: its keys and what Enter reads.
#include "multi/coefficient_form.h"

#include <gtest/gtest.h>

#include "support/test_machine.h"

namespace {

// Keys are queued on pc before run() is called. The starting 9, 9, 9 and -1 differ from what the
// form should leave, so a form that wrote nothing back could not pass the comparisons.
struct FormRun {
    test_support::TestPc pc;
    multi::Coefficients coefficients{9, 9, 9};
    int status = -1;
    void run() {
        // The run also ends when the form asks for one key more than was queued, which turns a
        // missing key into a failed expectation instead of a hang.
        const int end = test_support::run_until_end([&] { status = multi::coefficient_form(coefficients); });
        EXPECT_EQ(end, test_support::RETURNED) << "the form waited for a key the test did not give";
    }
};

TEST(CoefficientForm, ShowsItsTextsAndStartsFrom1And2And3) {
    FormRun form;
    form.pc.press("Enter");
    form.run();
    EXPECT_EQ(form.pc.row_text(6).substr(20, 37), "Output = a*A + b*B + c;  Enter a,b,c:");
    // Three fields of five characters with one separator between neighbours give 5+1+5+1+5 = 17.
    // The literal is split after each \xBA because a hex escape takes in every hex digit that
    // follows, so "\xBA2" would be one escape.
    EXPECT_EQ(form.pc.row_text(10).substr(31, 17),
              "1    \xBA"
              "2    \xBA"
              "3    ");
    EXPECT_EQ(form.pc.attr(10, 31), 46);
    EXPECT_EQ(form.status, multi::FORM_ACCEPTED);
    EXPECT_EQ(form.coefficients.a, 1.0);
    EXPECT_EQ(form.coefficients.b, 2.0);
    EXPECT_EQ(form.coefficients.c, 3.0);
}

TEST(CoefficientForm, KeysTypeOverTheFieldsAndEnterReadsThem) {
    struct Case {
        const char* name;
        const char* keys;  // \t is Tab
        double a;
        double b;
        double c;
    };
    // Typing starts at the first place of a, over the 1, 2 and 3 already shown, and untouched
    // fields keep those values. A field holds five characters: the 6 of "123456" lands on the 1
    // and leaves 62345.
    const std::array<Case, 5> cases{{
        {"averaging", "0.5\t0.5\t0", 0.5, 0.5, 0},
        {"difference", "1\t-1\t128", 1, -1, 128},
        {"a sixth digit replaces the first", "123456", 62345, 2, 3},
        {"Tab goes round to a", "\t\t\t7", 7, 2, 3},
        {"a blank ends the number", "4 9", 4, 2, 3},
    }};
    for (const Case& c : cases) {
        FormRun form;
        for (const char* k = c.keys; *k != '\0'; ++k) {
            if (*k == '\t') {
                form.pc.press("Tab");
            } else {
                form.pc.type(std::string(1, *k));
            }
        }
        form.pc.press("Enter");
        form.run();
        EXPECT_EQ(form.status, multi::FORM_ACCEPTED) << c.name;
        EXPECT_EQ(form.coefficients.a, c.a) << c.name;
        EXPECT_EQ(form.coefficients.b, c.b) << c.name;
        EXPECT_EQ(form.coefficients.c, c.c) << c.name;
    }
}

TEST(CoefficientForm, OtherKeysRingTheBellAndEscCancels) {
    FormRun form;
    form.pc.type("x+");
    form.pc.press("Left");
    form.pc.press("Esc");
    form.run();
    EXPECT_EQ(form.status, multi::FORM_CANCELLED);
    // One bell each for x, + and Left; Esc adds none.
    EXPECT_EQ(form.pc.machine.bells(), 3u);
    EXPECT_EQ(form.pc.row_text(10).substr(31, 1), "1") << "refused keys change no field";
}

TEST(FieldValue, DecimalNumbersUpToTheFirstOtherCharacter) {
    struct Case {
        const char* field;
        double value;
    };
    // Leading blanks are skipped, and a sign or point without digits counts as 0. The expected
    // fractions are exact in binary, so plain equality works.
    const std::array<Case, 8> cases{{
        {"  1.5", 1.5},
        {"-0.25", -0.25},
        {"     ", 0},
        {"-    ", 0},
        {".    ", 0},
        {"2.5.1", 2.5},
        {"1-2  ", 1},
        {" -.5 ", -0.5},
    }};
    for (const Case& c : cases) EXPECT_EQ(multi::field_value(c.field), c.value) << '"' << c.field << '"';
}

}  // namespace
