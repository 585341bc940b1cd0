// Tests of the numeric entry field's logic: the exit check and its messages,
// limits and the integer flag, the display form, the label with its unit and
// the key rules.
#include "app/core/data_edit.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "app/core/errors.h"
#include "app/core/units.h"

namespace vardo {
namespace {

// A fresh model shows "0" but reports not Valid until an exit check accepts it. DisplayForm
// switches to exponent form with 18 significant digits for a value this large.
TEST(DataEdit, Defaults) {
  TDataEditModel edit;
  EXPECT_EQ(edit.Text(), "0");
  EXPECT_EQ(edit.Number(), 0);
  EXPECT_EQ(edit.MinVal(), -LDBL_MAX);
  EXPECT_EQ(edit.MaxVal(), LDBL_MAX);
  EXPECT_FALSE(edit.IntegerOnly());
  EXPECT_FALSE(edit.Hex());
  EXPECT_EQ(edit.Units(), 1);
  EXPECT_FALSE(edit.Valid());
  EXPECT_EQ(edit.DisplayForm(LDBL_MAX), "1.18973149535723177E4932");
}

struct ExitCase {
  const char* name;
  long double minVal;
  long double maxVal;
  bool integerOnly;
  const char* entry;
  const char* message;  // "" when accepted
  const char* text;     // the text after the check
};

class ExitCheck : public ::testing::TestWithParam<ExitCase> {};

// Limits and the integer flag are set before the text because limit writes move an out-of-range
// text inside. Set last, the entry reaches ExitCheck as written. A value beyond a limit is
// replaced by that limit ("45" becomes "30"). An accepted expression is replaced by its value
// ("2*3" becomes "6", "1.50" becomes "1.5"). An unusable entry keeps its text.
TEST_P(ExitCheck, MessageAndText) {
  const ExitCase& c = GetParam();
  TDataEditModel edit;
  edit.SetMinVal(c.minVal);
  edit.SetMaxVal(c.maxVal);
  edit.SetIntegerOnly(c.integerOnly);
  edit.SetText(c.entry);
  EXPECT_EQ(edit.ExitCheck(), c.message);
  EXPECT_EQ(edit.Text(), c.text);
  EXPECT_EQ(edit.Valid(), std::string(c.message).empty());
}

// These equal the default limits, so rows using them exercise no range check.
constexpr long double kLow = -LDBL_MAX;
constexpr long double kHigh = LDBL_MAX;

// Each row is named by its name field. In "Fraction" the integer flag refuses 2.5 but keeps the
// text. In "IntegralExpression" 12/4 is accepted because it evaluates to the integer 3. "Third"
// shows the 18-digit form.
INSTANTIATE_TEST_SUITE_P(
    Entries, ExitCheck,
    ::testing::Values(
        ExitCase{"AboveMax", 0, 30, false, "45", "Entry must be less than or equal to 30", "30"},
        ExitCase{"AtMax", 0, 30, false, "30", "", "30"},
        ExitCase{"BelowMin", 0.5L, 30, false, "0.25", "Entry must be greater than or equal to 0.5", "0.5"},
        ExitCase{"AtMin", 0.5L, 30, false, "1/2", "", "0.5"},
        ExitCase{"Fraction", kLow, kHigh, true, "2.5", "Entry must be an integer.", "2.5"},
        ExitCase{"NotAnIntegerExpression", kLow, kHigh, true, "abc", "Entry must be a valid integer.", "abc"},
        ExitCase{"IntegralExpression", kLow, kHigh, true, "12/4", "", "3"},
        ExitCase{"NotANumber", kLow, kHigh, false, "abc",
                 "Entry could not be evaluated:\rinvalid character(s) in expression", "abc"},
        ExitCase{"Blank", kLow, kHigh, false, "", "Entry could not be evaluated:\rentry cannot be blank", ""},
        ExitCase{"Expression", kLow, kHigh, false, "2*3", "", "6"},
        ExitCase{"TrailingZeros", kLow, kHigh, false, "1.50", "", "1.5"},
        ExitCase{"Third", kLow, kHigh, false, "(1/3)", "", "0.333333333333333333"},
        ExitCase{"IntegerLimit", 1, 10, true, "11", "Entry must be less than or equal to 10", "10"}),
    [](const auto& param) { return std::string(param.param.name); });

// An arithmetic fault is thrown as EMathError rather than returned as a message. It still turns a
// previously valid field invalid and leaves the text as typed.
TEST(DataEdit, ArithmeticFaultsPassOnAndLeaveTheFieldInvalid) {
  TDataEditModel edit;
  edit.SetText("2*3");
  EXPECT_EQ(edit.ExitCheck(), "");
  EXPECT_TRUE(edit.Valid());
  edit.SetText("1/0");
  EXPECT_THROW(edit.ExitCheck(), EMathError);
  EXPECT_FALSE(edit.Valid());
  EXPECT_EQ(edit.Text(), "1/0");
}

// SetNumber clamps into [MinVal, MaxVal], so 45 becomes 30 and -10 becomes -5. Between
// BeginLoading and EndLoading the number is stored as given.
TEST(DataEdit, NumberWriteIsLimitedExceptWhileLoading) {
  TDataEditModel edit;
  edit.SetMinVal(-5);
  edit.SetMaxVal(30);
  edit.SetNumber(45);
  EXPECT_EQ(edit.Text(), "30");
  edit.SetNumber(-10);
  EXPECT_EQ(edit.Text(), "-5");
  edit.SetNumber(12.25L);
  EXPECT_EQ(edit.Number(), 12.25L);
  edit.BeginLoading();
  edit.SetNumber(45);
  EXPECT_EQ(edit.Text(), "45");
  edit.EndLoading();
}

// Each limit write keeps MinVal <= MaxVal and pulls the text inside. A max of 2 under a min of 5
// becomes 5. A min of 9 over a max of 8 becomes 8, and the text follows to 8.
TEST(DataEdit, LimitWritesMoveTheNumberInside) {
  TDataEditModel edit;
  edit.SetText("3");
  edit.SetMinVal(5);  // 3 is below the new lower limit
  EXPECT_EQ(edit.Text(), "5");
  edit.SetMaxVal(2);  // below MinVal: becomes MinVal
  EXPECT_EQ(edit.MaxVal(), 5);
  edit.SetMaxVal(8);
  edit.SetMinVal(9);  // above MaxVal: becomes MaxVal
  EXPECT_EQ(edit.MinVal(), 8);
  EXPECT_EQ(edit.Text(), "8");
  edit.SetMinVal(0);
  edit.SetText("7.5");
  edit.SetMaxVal(6);
  EXPECT_EQ(edit.Text(), "6");
}

// A limit write whose text cannot be evaluated does not throw. The limit is still stored and the
// text is left as it was.
TEST(DataEdit, LimitWritesLeaveATextThatDoesNotEvaluate) {
  TDataEditModel edit;
  edit.SetText("abc");
  EXPECT_NO_THROW(edit.SetMinVal(1));
  EXPECT_NO_THROW(edit.SetMaxVal(2));
  EXPECT_EQ(edit.Text(), "abc");
  EXPECT_EQ(edit.MinVal(), 1);
  EXPECT_EQ(edit.MaxVal(), 2);
}

// The integer flag narrows both limits to the signed 32-bit range, so 3E9 is cut to 2147483647.
// Later limit writes beyond that range are cut the same way.
TEST(DataEdit, IntegerOnlyLimitsToThe32BitRange) {
  TDataEditModel edit;
  edit.SetText("3E9");
  edit.SetIntegerOnly(true);
  EXPECT_EQ(edit.MaxVal(), 2147483647.0L);
  EXPECT_EQ(edit.MinVal(), -2147483648.0L);
  EXPECT_EQ(edit.Text(), "2147483647");
  edit.SetMaxVal(1e20L);
  EXPECT_EQ(edit.MaxVal(), 2147483647.0L);
  edit.SetMinVal(-1e20L);
  EXPECT_EQ(edit.MinVal(), -2147483648.0L);
}

// While loading, limits are stored unchecked, even a min of 10 above a max of 5, and a max past
// the 32-bit range with the integer flag set. The text "0" is not moved either.
TEST(DataEdit, LoadingStoresLimitsAsGiven) {
  TDataEditModel edit;
  edit.BeginLoading();
  edit.SetMinVal(10);
  edit.SetMaxVal(5);
  edit.SetIntegerOnly(true);
  edit.SetMaxVal(1e20L);
  EXPECT_EQ(edit.MinVal(), 10);
  EXPECT_EQ(edit.MaxVal(), 1e20L);
  EXPECT_EQ(edit.Text(), "0");
  edit.EndLoading();
}

// Hex form pads to at least four digits after "$". Fractions round half to even: 26.5 gives $001A
// (26) and 27.5 gives $001C (28). -1 shows as 64-bit two's complement, and 1e30 is cut to the
// largest signed 64-bit value.
TEST(DataEdit, HexDisplayForm) {
  struct Case {
    long double value;
    const char* text;
  };
  TDataEditModel edit;
  edit.SetHex(true);
  for (const Case& c :
       {Case{255, "$00FF"}, Case{0, "$0000"}, Case{26.5L, "$001A"}, Case{27.5L, "$001C"},
        Case{74565, "$12345"}, Case{-1, "$FFFFFFFFFFFFFFFF"}, Case{1e30L, "$7FFFFFFFFFFFFFFF"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(edit.DisplayForm(c.value), c.text);
  }
  // The display form reads back as the same number.
  edit.SetText("$FF+1");
  // "$FF+1" evaluates to 256, and the text is rewritten in hex as $0100 because the hex flag is
  // set.
  EXPECT_EQ(edit.ExitCheck(), "");
  EXPECT_EQ(edit.Text(), "$0100");
  // -2 is written as sixteen hex digits and reads back as -2.
  edit.SetNumber(-2);
  EXPECT_EQ(edit.Number(), -2);
}

// The separator given to the constructor is used for writing, for evaluating and inside limit
// messages.
TEST(DataEdit, UsersDecimalSeparator) {
  TDataEditModel edit(',');
  edit.SetNumber(1.5L);
  EXPECT_EQ(edit.Text(), "1,5");
  edit.SetText("2,5*3");
  EXPECT_EQ(edit.ExitCheck(), "");
  EXPECT_EQ(edit.Text(), "7,5");
  edit.SetMaxVal(0.25L);
  edit.SetText("1");
  EXPECT_EQ(edit.ExitCheck(), "Entry must be less than or equal to 0,25");
}

// The label is the caption with the unit in parentheses. System 1 gives English names, system 2
// gives SI names and system 3 gives the tag itself. "deg" is the same in both systems, and an
// empty tag gives the caption alone.
TEST(DataEdit, LabelShowsCaptionAndUnit) {
  struct Case {
    const char* caption;
    const char* tag;
    int units;
    const char* label;
  };
  TDataEditModel edit;
  for (const Case& c :
       {Case{"Shaft length", "L2", 1, "Shaft length (ft)"}, Case{"Shaft length", "L2", 2, "Shaft length (m)"},
        Case{"Modulus of shaft", "F/L\u00B2", 1, "Modulus of shaft (lbs/in\u00B2)"},
        Case{"Modulus of shaft", "F/L\u00B2", 2, "Modulus of shaft (kN/m\u00B2)"},
        Case{"Modulus of shaft", "F/L\u00B2", 3, "Modulus of shaft (F/L\u00B2)"},
        Case{"Bell angle", "deg", 1, "Bell angle (deg)"}, Case{"Bell angle", "deg", 2, "Bell angle (deg)"},
        Case{"Design load", "F2", 2, "Design load (kN)"}, Case{"Bell ratio", "", 2, "Bell ratio"}}) {
    SCOPED_TRACE(c.label);
    edit.SetCaption(c.caption);
    edit.SetUnitsString(c.tag);
    edit.SetUnits(c.units);
    EXPECT_EQ(edit.LabelText(), c.label);
  }
}

// SetUnits clamps to 1..3. Each of the five writes fires OnChange once, including SetUnits(0),
// which leaves Units at 1.
TEST(DataEdit, UnitsAreLimitedAndChangesNotified) {
  TDataEditModel edit;
  int changes = 0;
  edit.OnChange = [&] { ++changes; };
  edit.SetUnits(0);
  EXPECT_EQ(edit.Units(), 1);
  edit.SetUnits(7);
  EXPECT_EQ(edit.Units(), 3);
  edit.SetEnabled(false);
  EXPECT_FALSE(edit.LabelEnabled());
  edit.SetCaption("Depth");
  edit.SetNumber(2);
  EXPECT_EQ(changes, 5);
}

// The selection is passed by reference and updated by each key, so "3" lands after "2*". Enter
// evaluates the text and selects all of "6".
TEST(DataEdit, OperatorOverTheWholeSelectedValueExtendsIt) {
  // With the whole text "2" selected, typing "*3" and Enter gives 6.
  TDataEditModel edit;
  edit.SetText("2");
  TEditSelection selection{0, 1};
  edit.TypeKey('*', selection);
  EXPECT_EQ(edit.Text(), "2*");
  edit.TypeKey('3', selection);
  EXPECT_EQ(edit.Text(), "2*3");
  EXPECT_EQ(edit.PressEnter(selection), "");
  EXPECT_EQ(edit.Text(), "6");
  EXPECT_EQ(selection.start, 0u);
  EXPECT_EQ(selection.length, 1u);  // Enter selects the whole text
}

// Each row starts from a new model and its own copy of the selection. The keys decide between
// replacing the selection and extending the selected value.
TEST(DataEdit, KeyRuleTable) {
  struct Case {
    const char* text;
    TEditSelection selection;
    char key;
    const char* result;
  };
  for (const Case& c :
       {// a sign begins a new number: it replaces the selected value
        // '+' and '-' can begin a number, so they replace the whole selection.
        Case{"12", {0, 2}, '-', "-"}, Case{"12", {0, 2}, '+', "+"},
        // an operator that cannot begin a number extends it
        Case{"12", {0, 2}, '/', "12/"}, Case{"12", {0, 2}, '*', "12*"}, Case{"12", {0, 2}, '^', "12^"},
        Case{"12", {0, 2}, '=', "12="}, Case{"12", {0, 2}, '%', "12%"}, Case{"12", {0, 2}, '!', "12!"},
        // a digit replaces the selected value
        Case{"12", {0, 2}, '5', "5"},
        // an operator over part of the text replaces that part
        Case{"12", {0, 1}, '*', "*2"}, Case{"12", {1, 0}, '*', "1*2"}}) {
    SCOPED_TRACE(std::string(c.text) + " key " + c.key);
    TDataEditModel edit;
    edit.SetText(c.text);
    TEditSelection selection = c.selection;
    edit.TypeKey(c.key, selection);
    EXPECT_EQ(edit.Text(), c.result);
  }
}

// Limit returns an empty string to accept or a reason to refuse. The refusal message starts with
// the text, plus " = value" when the text is an expression ("0.9-2 = -1.1"). The text is not
// replaced by its value.
TEST(DataEdit, AValueItsLimitRefusesStaysAsTypedAndIsNamedWithItsValue) {
  // A limit of more than zero, as a project value's rule gives it.
  TDataEditModel edit;
  edit.Limit = [](long double v) {
    return v > 0 ? std::string() : std::string("is not allowed; allowed: more than zero");
  };
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c :
       {Case{"-2", "-2 is not allowed; allowed: more than zero"},
        Case{"0.9-2", "0.9-2 = -1.1 is not allowed; allowed: more than zero"}, Case{"3", ""}}) {
    SCOPED_TRACE(c.text);
    edit.SetText(c.text);
    EXPECT_EQ(edit.ExitCheck(), c.message);
    EXPECT_EQ(edit.Valid(), *c.message == 0);
    EXPECT_EQ(edit.Text(), c.text);
  }
}

// PressEnter returns ExitCheck's message. The clamped text "30" is then selected whole, hence
// length 2.
TEST(DataEdit, EnterReportsTheExitCheckMessage) {
  TDataEditModel edit;
  edit.SetMaxVal(30);
  edit.SetText("45");
  TEditSelection selection;
  EXPECT_EQ(edit.PressEnter(selection), "Entry must be less than or equal to 30");
  EXPECT_EQ(edit.Text(), "30");
  EXPECT_EQ(selection.length, 2u);
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

// A field of the concrete modulus after a switch to SI: 3600000 lbs/in^2
// times 6.894757 kN/m^2 per lbs/in^2 is 24821128.397... kN/m^2.
class HeldValue : public ::testing::Test {
 protected:
  // The tag and the SI system are set before the number, so SetNumber can show the value rounded
  // for F/L² in SI while keeping the full value.
  HeldValue() {
    edit.SetUnitsString("F/L²");
    edit.SetUnits(kSIUnits);
    edit.SetNumber(full);
  }
  // Declared before edit, so it is initialised before the constructor body reads it.
  const long double full = 3600000 * TagFactor("F/L²", kEnglishUnits, kSIUnits);
  TDataEditModel edit;
};

TEST_F(HeldValue, ShowsRoundedAndReadsTheFullValueBack) {
  // The text shows the rounded value, but Number returns the unrounded one held behind it.
  EXPECT_EQ(edit.Text(), "24821128.4");
  EXPECT_EQ(edit.Number(), full);
  // Leaving the field unchanged keeps the full value behind the text.
  EXPECT_EQ(edit.ExitCheck(), "");
  EXPECT_EQ(edit.Text(), "24821128.4");
  EXPECT_EQ(edit.Number(), full);
}

TEST_F(HeldValue, ATypedTextIsEvaluated) {
  // A typed text is evaluated as written. Typing back exactly the shown text restores the held
  // full value.
  edit.SetText("24821128.5");
  EXPECT_EQ(edit.Number(), 24821128.5L);
  edit.SetText("24821128.4");  // typed back to the shown text: the full value again
  EXPECT_EQ(edit.Number(), full);
  edit.SetText("2.5E7");
  EXPECT_EQ(edit.ExitCheck(), "");
  EXPECT_EQ(edit.Text(), "25000000");
  EXPECT_EQ(edit.Number(), 25000000);
}

TEST_F(HeldValue, FollowsTheUnitSystemUntilTyped) {
  // The label's system changes before the number: the held value shows in
  // the new system's rounding until the dialog sets the converted number.
  edit.SetUnits(kEnglishUnits);
  // Changing the system keeps the held full value. Only SetNumber with the converted value makes
  // the text "3600000".
  EXPECT_EQ(edit.Number(), full);
  edit.SetNumber(full * TagFactor("F/L²", kSIUnits, kEnglishUnits));
  EXPECT_EQ(edit.Text(), "3600000");
  edit.SetText("7");
  // A typed text has no held value, so a system change leaves it alone.
  edit.SetUnits(kSIUnits);  // a typed text is left as typed
  EXPECT_EQ(edit.Text(), "7");
}

TEST_F(HeldValue, ALimitRefusalNamesTheShownValue) {
  edit.Limit = [](long double) { return std::string("is not allowed"); };
  // The refusal names the shown text, not the full value, and the held value survives the refusal.
  EXPECT_EQ(edit.ExitCheck(), "24821128.4 is not allowed");
  EXPECT_EQ(edit.Number(), full);
}

}  // namespace
}  // namespace vardo
