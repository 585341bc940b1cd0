// Tests of the rounding of converted values to the precision of their input.
#include "app/core/shown_number.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/evaluator.h"
#include "app/core/units.h"

namespace vardo {
namespace {

struct ShownCase {
  const char* name;
  const char* tag;
  int from;           // system the engineer typed the value in
  long double typed;  // the value as typed
  const char* shown;  // what the other system shows
};

class ShownAfterSwitch : public ::testing::TestWithParam<ShownCase> {};

// The value typed in one system, converted as a switch of units does, shows
// in the other system as an engineer would write it.
TEST_P(ShownAfterSwitch, RoundsToTheInputsPrecision) {
  const ShownCase& c = GetParam();
  const int to = c.from == kEnglishUnits ? kSIUnits : kEnglishUnits;
  const long double converted = c.typed * TagFactor(c.tag, c.from, to);
  std::optional<long double> shown = ShownValue(converted, c.tag, to);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(FormatGeneral(*shown), c.shown);
  // Switched back, the full value shows as typed.
  const long double back = converted * TagFactor(c.tag, to, c.from);
  EXPECT_EQ(FormatGeneral(ShownValue(back, c.tag, c.from).value_or(back)), FormatGeneral(c.typed));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShownAfterSwitch,
    ::testing::Values(
        // 1 lbs/in^2 is 6.894757 kN/m^2: the input's step has its leading
        // digit in the units, shown to the tenths.
        ShownCase{"ConcreteModulus", "F/L²", kEnglishUnits, 3600000, "24821128.4"},
        // 0.3048 m per ft exactly: 3 ft is 0.9144 m, four digits, shown as they are.
        ShownCase{"ExactLength", "L2", kEnglishUnits, 3, "0.9144"},
        ShownCase{"ExactDepth", "L2", kEnglishUnits, 12.5L, "3.81"},
        // 0.9 m steps by 0.1 m = 0.328 ft: shown to hundredths of a foot (2.9527559 ft).
        ShownCase{"MetresInFeet", "L2", kSIUnits, 0.9L, "2.95"},
        // 100 tons / 0.1124044745 tons per kN is 889.6443 kN to a part in
        // 10^9: seven digits, shown as they are.
        ShownCase{"DesignLoad", "F2", kEnglishUnits, 100, "889.6443"},
        // 1 kN/m^2 is 0.14503774 lbs/in^2: 24000 kN/m^2 (3480.9057 lbs/in^2) to the hundredths.
        ShownCase{"ModulusFromSI", "F/L²", kSIUnits, 24000, "3480.91"},
        // A negative value keeps its sign.
        ShownCase{"Negative", "L2", kSIUnits, -1.5L, "-4.92"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ShownValue, NothingWhenTheTagConvertsNothing) {
  EXPECT_FALSE(ShownValue(24821128.3973258045L, "", kSIUnits));
  EXPECT_FALSE(ShownValue(24821128.3973258045L, "deg", kSIUnits));
  EXPECT_FALSE(ShownValue(24821128.3973258045L, "F/L²", kSymbolicUnits));
  EXPECT_FALSE(ShownValue(0, "L2", kSIUnits));
}

TEST(ShownValue, NothingWhenLongInBothSystems) {
  // One third of a metre is long in feet too: no input to round to.
  EXPECT_FALSE(ShownValue(1.0L / 3, "L2", kSIUnits));
}

TEST(ShownValue, WrittenDigitsIgnoreTheFactorsNoise) {
  EXPECT_EQ(WrittenDigits(3600000), 2);
  EXPECT_EQ(WrittenDigits(0.9144000000037L), 4);
  EXPECT_EQ(WrittenDigits(24821128.3973258045L), 9);  // 24821128.4 is within 1.1E-10
  EXPECT_EQ(WrittenDigits(1.0L / 3), 10);             // ten digits reach a part in 10^9
}

}  // namespace
}  // namespace vardo
