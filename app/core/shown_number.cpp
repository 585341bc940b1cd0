// Rounding converted values to the precision of their input.
#include "app/core/shown_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/core/units.h"

namespace vardo {
namespace {

constexpr int kShortDigits = 8;  // a value written with at most this many digits is shown as written
constexpr long double kWrittenPart = 1e-9L;  // the conversion factors hold 10 significant digits

// Returns the decimal exponent of the leading digit of `value` rounded to
// `digits` significant digits (6 for 3600000; 1 for 9.96 at two digits, which
// rounds to 10).
int LeadingExponent(long double value, int digits) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                              digits - 1);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  return exponent;
}

}  // namespace

long double RoundToDigits(long double value, int digits) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                              digits - 1);
  long double rounded = value;
  std::from_chars(buffer, result.ptr, rounded, std::chars_format::scientific);
  return rounded;
}

int WrittenDigits(long double value) {
  int digits = 1;
  while (digits < 10 && std::fabs(RoundToDigits(value, digits) - value) > std::fabs(value) * kWrittenPart)
    ++digits;
  return digits;
}

std::optional<long double> ShownValue(long double value, std::string_view tag, int system) {
  if (tag.empty() || value == 0 || !std::isfinite(value)) return std::nullopt;
  if (system != kEnglishUnits && system != kSIUnits) return std::nullopt;
  const int other = system == kSIUnits ? kEnglishUnits : kSIUnits;
  const long double factor = TagFactor(tag, system, other);
  if (factor == 1) return std::nullopt;

  if (int digits = WrittenDigits(value); digits <= kShortDigits) return RoundToDigits(value, digits);
  // Long here: find the input in the other system, where the value is short.
  const long double input = value * factor;
  const int inputDigits = WrittenDigits(input);
  if (inputDigits > kShortDigits) return std::nullopt;
  // The step of the input's last digit; the trailing zeros of a whole number
  // count as written (3600000 steps by 1, not by 100000).
  const int lastPlace = std::min(LeadingExponent(input, inputDigits) - (inputDigits - 1), 0);
  const long double step = std::pow(10.0L, lastPlace) / std::fabs(factor);
  // Shown to one digit below the converted step's leading digit.
  const int shownPlace = static_cast<int>(std::floor(std::log10(step))) - 1;
  const int digits = std::clamp(LeadingExponent(value, 15) - shownPlace + 1, 1, 15);
  return RoundToDigits(value, digits);
}

}  // namespace vardo
