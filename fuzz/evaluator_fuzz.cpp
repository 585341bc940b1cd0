// Fuzzes the expression evaluator behind every numeric entry field and table
// cell.
//
// The first byte picks the decimal separator ("." or ","); the rest is the
// entry as typed. The evaluator must give a finite value or raise
// EAssignError (not an expression) or EMathError (an arithmetic fault):
// an infinity or NaN accepted into a field would reach the project file.
// A value given is formatted for display and must read back, as it does when
// the field shows it and the user confirms it unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/evaluator.h"
#include "app/core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 512) return 0;  // an entry field holds a line, not a file
  const char separator = (data[0] & 1) ? ',' : '.';
  const std::string_view entry(reinterpret_cast<const char*>(data + 1), size - 1);
  long double value = 0;
  try {
    value = vardo::EvaluateExpression(entry, separator);
  } catch (const vardo::EAssignError&) {
    return 0;
  } catch (const vardo::EMathError&) {
    return 0;
  }
  if (!std::isfinite(value)) __builtin_trap();
  const std::string shown = vardo::FormatGeneral(value, separator);
  long double again = 0;
  try {
    again = vardo::EvaluateExpression(shown, separator);
  } catch (const vardo::Exception&) {
    __builtin_trap();  // the display form of a value must be a valid entry
  }
  if (std::fabs(again - value) > 1e-15L * std::fabs(value)) __builtin_trap();
  return 0;
}
