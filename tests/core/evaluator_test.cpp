// Tests of the expression evaluator: values of expressions (precedence,
// signs, functions, factorial, hexadecimal, constants), its exact error
// texts, its arithmetic faults and the general number format it writes.
#include "app/core/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "app/core/errors.h"
#include "tests/support/comma_locale.h"

namespace vardo {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kE = std::numbers::e_v<long double>;

// Returns the message of the exception of class E that evaluating `entry`
// raises, or "no error" / "other error".
template <class E>
std::string Failure(const std::string& entry, char separator = '.') {
  try {
    EvaluateExpression(entry, separator);
  } catch (const E& e) {
    return e.message();
  } catch (...) {
    return "other error";
  }
  return "no error";
}

struct ValueCase {
  const char* entry;
  long double value;
};

class Values : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Values, Evaluate) {
  const ValueCase& c = GetParam();
  SCOPED_TRACE(c.entry);
  long double value = EvaluateExpression(c.entry);
  // Intermediate results are written with 18 significant digits, so a value
  // built from several steps may differ from the exact one in the 18th digit.
  EXPECT_LE(std::fabs(value - c.value), 1e-16L * std::max(1.0L, std::fabs(c.value)))
      << static_cast<double>(value);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, Values,
    ::testing::Values(ValueCase{"2+3*4", 14}, ValueCase{"(2+3)*4", 20},
                      // "^" reduces left to right: (2^3)^2
                      ValueCase{"2^3^2", 64}, ValueCase{"2*3^2", 18}, ValueCase{"7%3", 1},
                      ValueCase{"-7%3", -1}, ValueCase{"7.9%3.9", 1},  // 7 % 3
                      ValueCase{"2*3%4", 2}, ValueCase{"7%3*2", 2},    // one pass, left to right
                      ValueCase{"10-2-3", 5}, ValueCase{"8/4/2", 1}, ValueCase{"1&0", 0}, ValueCase{"1&2", 1},
                      ValueCase{"0|0", 0}, ValueCase{"0|3", 1}, ValueCase{"2=2", 1}, ValueCase{"1=2", 0},
                      // "&" binds tighter than "|", and "=" is the loosest of all
                      ValueCase{"0|1&0", 0}, ValueCase{"1|0&0", 1}, ValueCase{"1+1=2", 1},
                      ValueCase{" 2 +\t3 ", 5}));

INSTANTIATE_TEST_SUITE_P(
    Signs, Values,
    ::testing::Values(ValueCase{"-2", -2}, ValueCase{"5--3", 8}, ValueCase{"--3", 3}, ValueCase{"---3", -3},
                      ValueCase{"2^-1", 0.5L}, ValueCase{"2^-3", 0.125L}, ValueCase{"(0-2)^3", -8},
                      ValueCase{"4^0.5", 2}, ValueCase{"0^2", 0}, ValueCase{"0^0", 1}, ValueCase{"2*-3", -6},
                      ValueCase{"-2^2", 4}, ValueCase{"-(2)", -2}, ValueCase{"(1-2)-3", -4},
                      ValueCase{"1.5E-3", 0.0015L}, ValueCase{"2e-1*10", 2}, ValueCase{"pi-1", kPi - 1},
                      // after a function name that begins the entry or a parenthesised part
                      ValueCase{"sin-1", -0.841470984807896506652502321630298999L},
                      ValueCase{"2*(sin-1)", -1.682941969615793013305004643260597998L},
                      ValueCase{"0-sin(1)", -0.841470984807896506652502321630298999L}));

INSTANTIATE_TEST_SUITE_P(
    Terms, Values,
    ::testing::Values(ValueCase{"pi", kPi}, ValueCase{"-pi", -kPi}, ValueCase{"e", kE}, ValueCase{"-e", -kE},
                      ValueCase{"PI", kPi}, ValueCase{"e^1", kE},
                      ValueCase{"pi*3^2/4", 7.068583470577034786540947612378881L},
                      ValueCase{"12*0.3048", 3.6576L},
                      ValueCase{"sqrt(2)/2", 0.707106781186547524400844362104849L},
                      // a parenthesised argument is replaced by its value first: (sin 1)^2
                      ValueCase{"sin(1)^2", 0.708073418273571193498784114750381L}, ValueCase{"SQRT(16)", 4},
                      ValueCase{"sqrtsqrt16", 2}, ValueCase{"abs-3", 3}, ValueCase{"abs--3", 3},
                      ValueCase{"int-2.7", -2}, ValueCase{"frac2.75", 0.75L}, ValueCase{"round2.5", 2},
                      ValueCase{"round3.5", 4}, ValueCase{"round-2.5", -2}, ValueCase{"ceil2.1", 3},
                      ValueCase{"ceil-2.9", -2}, ValueCase{"floor-2.1", -3}, ValueCase{"ln(e)", 1},
                      ValueCase{"log1000", 3}, ValueCase{"tan1", 1.557407724654902230506974807458360L},
                      ValueCase{"cotan1", 0.642092615934330703006419974862512L},
                      ValueCase{"cos1", 0.540302305868139717400936607442977L},
                      ValueCase{"sec1", 1.850815717680925617911753241398650L},
                      ValueCase{"cosec1", 1.188395105778121216261599452374551L},
                      ValueCase{"csc1", 1.188395105778121216261599452374551L}, ValueCase{"arctan1", kPi / 4},
                      ValueCase{"arcsin1", kPi / 2}, ValueCase{"arccos0", kPi / 2},
                      ValueCase{"sinh1", 1.175201193643801456882381850595601L},
                      ValueCase{"cosh1", 1.543080634815243778477905620757062L},
                      ValueCase{"tanh1", 0.761594155955764888119458282604794L},
                      ValueCase{"arcsinh1", 0.881373587019543025232609324979792L},
                      ValueCase{"arccosh2", 1.316957896924816708625046347618000L},
                      ValueCase{"arctanh0.5", 0.549306144334054845697622618461263L}, ValueCase{"3!", 6},
                      ValueCase{"0!", 1}, ValueCase{"5!", 120}, ValueCase{"-3!", -6}, ValueCase{"3!!", 720},
                      ValueCase{"4!/2", 12}, ValueCase{"sin0!", 0.841470984807896506652502321630298999L},
                      ValueCase{"$FF", 255}, ValueCase{"$1A", 26}, ValueCase{"$ff", 255}, ValueCase{"$0", 0},
                      // sixteen digits read as a 64-bit two's-complement integer
                      ValueCase{"$FFFFFFFFFFFFFFFF", -1}, ValueCase{"(1)", 1}, ValueCase{"((2))", 2},
                      ValueCase{"7.", 7}, ValueCase{".5", 0.5L}));

// An entry and the message of the exception it raises.
struct ErrorCase {
  const char* entry;
  const char* message;
};

class Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, RaiseEAssignErrorWithTheExactText) {
  EXPECT_EQ(Failure<EAssignError>(GetParam().entry), GetParam().message) << GetParam().entry;
}

constexpr const char* kBlank = "Entry could not be evaluated:\rentry cannot be blank";
constexpr const char* kParentheses = "Entry could not be evaluated:\r() (parentheses) do not match";
constexpr const char* kInvalid = "Entry could not be evaluated:\rinvalid expression";
constexpr const char* kFactorial = "Entry could not be evaluated:\r! (factoral) applicable to integers only";
constexpr const char* kHex = "Entry could not be evaluated:\rinvalid use of $ (hex function)";
constexpr const char* kCharacters = "Entry could not be evaluated:\rinvalid character(s) in expression";

INSTANTIATE_TEST_SUITE_P(
    Entries, Errors,
    ::testing::Values(ErrorCase{"", kBlank}, ErrorCase{" \t ", kBlank}, ErrorCase{"()", kBlank},
                      ErrorCase{"1)", kParentheses}, ErrorCase{"(1))", kParentheses},
                      // "(" without ")" stays in the text
                      ErrorCase{"((1)", kCharacters}, ErrorCase{"(", kCharacters}, ErrorCase{"5+", kInvalid},
                      ErrorCase{"+5", kInvalid}, ErrorCase{"2**3", kInvalid}, ErrorCase{"*", kInvalid},
                      ErrorCase{"2.5!", kFactorial}, ErrorCase{"pi!", kFactorial}, ErrorCase{"$G", kHex},
                      ErrorCase{"$", kHex}, ErrorCase{"$1G", kHex}, ErrorCase{"$12345678901234567", kHex},
                      // a sign after a function name inside the entry is a subtraction,
                      // leaving "sin" without argument; a sign before a function fails
                      ErrorCase{"2*sin-1", kCharacters}, ErrorCase{"-sin(1)", kCharacters},
                      // "-" after "e" is a sign, so e-1 is one operand
                      ErrorCase{"e-1", kCharacters}, ErrorCase{"abc", kCharacters},
                      ErrorCase{"1,5", kCharacters},
                      // only "-" follows "E" as a sign: "1E" and "5" are operands
                      ErrorCase{"1E+5", kCharacters}, ErrorCase{"1E5000", kCharacters},
                      ErrorCase{"sin", kCharacters}, ErrorCase{"inf", kCharacters}));

class Faults : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Faults, RaiseEMathError) {
  EXPECT_EQ(Failure<EMathError>(GetParam().entry), GetParam().message) << GetParam().entry;
}

constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kOverflow = "Floating point overflow";
constexpr const char* kInvalidOp = "Invalid floating point operation";

INSTANTIATE_TEST_SUITE_P(
    Entries, Faults,
    ::testing::Values(
        ErrorCase{"1/0", kZeroDivide}, ErrorCase{"0/0", kInvalidOp}, ErrorCase{"7%0", "Division by zero"},
        ErrorCase{"7%0.5", "Division by zero"}, ErrorCase{"sqrt(0-1)", kInvalidOp},
        ErrorCase{"ln0", kZeroDivide}, ErrorCase{"log(0-1)", kInvalidOp}, ErrorCase{"cotan0", kZeroDivide},
        ErrorCase{"csc0", kZeroDivide}, ErrorCase{"arctanh1", kZeroDivide}, ErrorCase{"arcsin2", kInvalidOp},
        ErrorCase{"arccosh0", kInvalidOp}, ErrorCase{"0^(0-1)", kZeroDivide},
        ErrorCase{"(0-8)^(1/3)", kInvalidOp}, ErrorCase{"1E4000*1E4000", kOverflow},
        ErrorCase{"10^5000", kOverflow}, ErrorCase{"0.5^-20000", kOverflow}, ErrorCase{"2^1E6", kOverflow},
        ErrorCase{"cosh100000", kOverflow}, ErrorCase{"2000!", kOverflow}, ErrorCase{"1E30!", kOverflow},
        // results that do not fit the integer result of ceil, floor, round or "%"
        ErrorCase{"ceil3E9", kInvalidOp}, ErrorCase{"floor(0-3E9)", kInvalidOp},
        ErrorCase{"round1E19", kInvalidOp}, ErrorCase{"1E19%2", kInvalidOp}));

TEST(Evaluator, LargestRemainderOperandsDoNotOverflow) {
  // -2^63 % -1 would overflow a 64-bit division; the remainder is 0.
  EXPECT_EQ(EvaluateExpression("-9223372036854775808%-1"), 0);
  // 1754! is the largest factorial a long double holds. The product of 1754
  // factors and the library's gamma function round differently in the last
  // bits (and differently again when the compiler folds the constant), so
  // they agree to a relative 1e-15, not bit for bit.
  const long double largest = EvaluateExpression("1754!");
  EXPECT_NEAR(static_cast<double>(largest / std::tgamma(1755.0L)), 1.0, 1e-15);
}

TEST(Evaluator, IntermediateResultsKeep18SignificantDigits) {
  // (1/3) is written back as 0.333333333333333333, so times 3 is not 1.
  EXPECT_EQ(EvaluateExpression("(1/3)*3"), 0.999999999999999999L);
  EXPECT_NE(EvaluateExpression("(1/3)*3"), 1.0L);
}

TEST(Evaluator, ReadsDecimalsWithTheUsersSeparator) {
  EXPECT_EQ(EvaluateExpression("1,5*2", ','), 3);
  // the inner result 4.5 is written back as "4,5" and read again
  EXPECT_EQ(EvaluateExpression("(1,5*3)/2", ','), 2.25L);
  EXPECT_EQ(EvaluateExpression("-1,5E-3", ','), -0.0015L);
  EXPECT_EQ(Failure<EAssignError>("1.5", ','), kCharacters);
}

TEST(Evaluator, PointSeparatorHoldsUnderACommaLocale) {
  testing::CommaLocale german;
  ASSERT_EQ(testing::CommaLocale::CDecimalPoint(), ',');
  EXPECT_EQ(EvaluateExpression("1.5*2"), 3);
  EXPECT_EQ(EvaluateExpression("(0.1+0.2)*10"), 3);
  EXPECT_EQ(FormatGeneral(2.5L), "2.5");
}

struct FormatCase {
  long double value;
  char separator;
  const char* text;
};

class Format : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Format, GeneralWith18Digits) {
  EXPECT_EQ(FormatGeneral(GetParam().value, GetParam().separator), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Format,
    ::testing::Values(FormatCase{0, '.', "0"}, FormatCase{-0.0L, '.', "0"}, FormatCase{14, '.', "14"},
                      FormatCase{0.5L, '.', "0.5"}, FormatCase{-2.25L, '.', "-2.25"},
                      FormatCase{0.1L, '.', "0.1"}, FormatCase{100, '.', "100"},
                      FormatCase{1e-5L, '.', "0.00001"}, FormatCase{1e-6L, '.', "1E-6"},
                      FormatCase{-1.5e-7L, ',', "-1,5E-7"}, FormatCase{1.5e20L, '.', "1.5E20"},
                      FormatCase{123456789012345678.0L, '.', "123456789012345678"},
                      FormatCase{1e18L, '.', "1E18"}, FormatCase{1.0L / 3, '.', "0.333333333333333333"},
                      FormatCase{2.0L / 3, '.', "0.666666666666666667"}, FormatCase{1.5L, ',', "1,5"},
                      FormatCase{3.048L, '.', "3.048"}));

}  // namespace
}  // namespace vardo
