// The value an engineer writes for a converted number.
//
// Switching a project between English and SI multiplies every value by a
// conversion factor, and the product carries all the digits of the factor:
// a concrete modulus of 3600000 lbs/in^2 becomes 24821128.3973258045 kN/m^2.
// The project keeps that full value, so that a switch back returns the value
// the engineer typed; what the engineer reads is the value rounded to the
// precision of the input it came from: the step of the input's last digit,
// converted, with one digit more (24821128.4: a step of 1 lbs/in^2 is about
// 7 kN/m^2). A value that is written with few digits in its own system (one
// typed there, or an exact conversion such as 3 ft = 0.9144 m) is shown as
// written. The fields and table cells show this value and read the full
// value back while their text is unchanged.
#pragma once

#include <optional>
#include <string_view>

namespace vardo {

// Returns the fewest significant digits that give `value` back to a part in
// 10^9 (at most 10).
int WrittenDigits(long double value);

// Returns `value` rounded to `digits` significant digits (1 to 18).
long double RoundToDigits(long double value, int digits);

// Returns the value to show for `value` of unit `tag` held in unit `system`:
// the value as written when it needs at most 8 significant digits, else the
// value rounded to the precision of its input in the other system (see
// above). Returns nothing when the tag converts nothing (no tag, a factor of
// 1, the symbolic system) or when the value is long in both systems: the
// caller then shows it in its own general format.
std::optional<long double> ShownValue(long double value, std::string_view tag, int system);

}  // namespace vardo
