// The text form of real numbers in table cells and in the project file.
//
// Table cells show, and the project file stores, reals in one general format
// with at most 8 significant digits: "." as decimal separator whatever the
// user's locale, no digit grouping, trailing zeros and a trailing point
// dropped, "0" for zero; fixed notation for 0.0001 <= |v| < 100000000 after
// rounding, otherwise one digit, the remaining significant digits after a
// point, "E", a "-" only for negative exponents and the exponent's digits
// (0.00001 is 1E-5, 123456789 is 1.2345679E8).
#pragma once

#include <string>

namespace vardo {

// Returns the general-format text of value with at most 8 significant digits.
std::string FloatText(long double value);

}  // namespace vardo
