// General number format with 8 significant digits (see number_text.h).
#include "app/tables/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vardo {

std::string FloatText(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  // Round to 8 significant digits with the library's correctly rounded
  // exponent form, then read its digits and exponent. The decimal point is
  // skipped by position, so a locale with another separator cannot leak in.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7Le", std::fabs(value));
  std::string digits;
  const char* p = buffer;
  for (; *p && *p != 'e' && *p != 'E'; ++p)
    if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
  int exponent = *p ? std::atoi(p + 1) : 0;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = value < 0 ? "-" : "";
  if (exponent >= -4 && exponent <= 7) {
    if (exponent < 0) {
      text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
      std::size_t whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        text += digits + std::string(whole - digits.size(), '0');
      } else {
        text.append(digits, 0, whole);
        text += '.';
        text.append(digits, whole);
      }
    }
  } else {
    text += digits.substr(0, 1);
    if (digits.size() > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += 'E';
    text += std::to_string(exponent);
  }
  return text;
}

}  // namespace vardo
