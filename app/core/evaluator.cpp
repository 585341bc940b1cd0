// The numeric expression evaluator: evaluates the arithmetic expressions the
// user types into entry fields and table cells.
//
// The evaluation works on the text itself. Parentheses are resolved
// innermost first, each replaced by its value; the remaining flat text is
// split into operands and operators, and the operators are reduced in four
// passes of falling precedence, each left to right, every result written
// back as text with 18 significant digits. A single operand (a number, a
// constant, a function applied to the rest of the operand, a factorial, a
// hexadecimal integer) is evaluated by the term rules.
#include "app/core/evaluator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "app/core/errors.h"
#include "app/core/word_reader.h"

namespace vardo {
namespace {

constexpr const char* kBlank = "Entry could not be evaluated:\rentry cannot be blank";
constexpr const char* kParentheses = "Entry could not be evaluated:\r() (parentheses) do not match";
constexpr const char* kInvalidExpression = "Entry could not be evaluated:\rinvalid expression";
constexpr const char* kFactorial = "Entry could not be evaluated:\r! (factoral) applicable to integers only";
constexpr const char* kHex = "Entry could not be evaluated:\rinvalid use of $ (hex function)";
constexpr const char* kInvalidCharacters =
    "Entry could not be evaluated:\rinvalid character(s) in expression";

// Arithmetic faults, with the texts of the floating-point unit's exceptions.
constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kOverflow = "Floating point overflow";
constexpr const char* kInvalidOp = "Invalid floating point operation";
constexpr const char* kIntegerDivide = "Division by zero";

// The largest n whose factorial is a finite long double.
constexpr long double kLargestFactorial = 1754;

// Returns `value` when finite; raises the overflow or invalid-operation fault
// the floating-point unit would report otherwise.
long double Checked(long double value) {
  if (std::isnan(value)) throw EMathError(kInvalidOp);
  if (std::isinf(value)) throw EMathError(kOverflow);
  return value;
}

// Returns 1 / x, a division by zero being a fault.
long double Reciprocal(long double x) {
  if (x == 0) throw EMathError(kZeroDivide);
  return Checked(1 / x);
}

// Returns x truncated to a 64-bit integer; a value outside that range is an
// invalid operation.
std::int64_t TruncInt64(long double x) {
  long double t = std::trunc(x);
  if (!(t >= -9223372036854775808.0L && t < 9223372036854775808.0L)) throw EMathError(kInvalidOp);
  return static_cast<std::int64_t>(t);
}

// Returns x, already integral, as a 32-bit integer value; a value outside
// that range is an invalid operation (it would not fit the integer result).
long double Int32Result(long double x) {
  if (!(x >= -2147483648.0L && x <= 2147483647.0L)) throw EMathError(kInvalidOp);
  return x;
}

// Returns the logarithm `log` of x; zero is a division by zero, a negative
// number an invalid operation.
long double Logarithm(long double x, long double (*log)(long double)) {
  if (x == 0) throw EMathError(kZeroDivide);
  if (x < 0) throw EMathError(kInvalidOp);
  return log(x);
}

// Applies function `name` of kFunctionNames to x.
long double ApplyFunction(std::string_view name, long double x) {
  if (name == "arctanh") {
    if (std::fabs(x) == 1) throw EMathError(kZeroDivide);
    return Checked(std::atanh(x));
  }
  if (name == "arctan") return std::atan(x);
  if (name == "cotan") return Reciprocal(std::tan(x));
  if (name == "tanh") return std::tanh(x);
  if (name == "tan") return Checked(std::tan(x));
  if (name == "arccosh") return Checked(std::acosh(x));
  if (name == "arccos") return Checked(std::acos(x));
  if (name == "cosh") return Checked(std::cosh(x));
  if (name == "cosec" || name == "csc") return Reciprocal(std::sin(x));
  if (name == "cos") return Checked(std::cos(x));
  if (name == "sec") return Reciprocal(std::cos(x));
  if (name == "arcsinh") return Checked(std::asinh(x));
  if (name == "arcsin") return Checked(std::asin(x));
  if (name == "sinh") return Checked(std::sinh(x));
  if (name == "sin") return Checked(std::sin(x));
  if (name == "abs") return std::fabs(x);
  if (name == "frac") return x - std::trunc(x);
  if (name == "int") return std::trunc(x);
  if (name == "ln") return Logarithm(x, std::log);
  if (name == "round") {
    // To the nearest integer, halves to the even neighbour, as a 64-bit integer.
    return static_cast<long double>(TruncInt64(std::nearbyint(x)));
  }
  if (name == "ceil") return Int32Result(std::ceil(x));
  if (name == "floor") return Int32Result(std::floor(x));
  if (name == "log") return Logarithm(x, std::log10);
  // sqrt
  if (x < 0) throw EMathError(kInvalidOp);
  return std::sqrt(x);
}

// Returns n! for integral n: 1 for 0, and -(|n|!) for negative n.
long double Factorial(long double n) {
  long double count = std::fabs(n);
  if (count > kLargestFactorial) throw EMathError(kOverflow);
  long double result = 1;
  for (long double i = 2; i <= count; ++i) result *= i;
  return Checked(n < 0 ? -result : result);
}

// Returns the hexadecimal integer of `digits` (1 to 16 digits, read as a
// 64-bit two's-complement integer, so that the display form of a negative
// number reads back as itself).
long double Hexadecimal(std::string_view digits) {
  std::uint64_t value = 0;
  if (digits.empty() || digits.size() > 16) throw EAssignError(kHex);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (ec != std::errc() || end != digits.data() + digits.size()) throw EAssignError(kHex);
  return static_cast<long double>(static_cast<std::int64_t>(value));
}

// Returns `text` with every "--" removed, in lower case.
std::string NormaliseTerm(std::string_view text) {
  std::string term;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      ++i;
      continue;
    }
    char c = text[i];
    term += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return term;
}

// Evaluates one operand by the term rules.
long double EvaluateTerm(std::string_view text, char separator) {
  std::string term = NormaliseTerm(text);
  if (term == "pi") return std::numbers::pi_v<long double>;
  if (term == "-pi") return -std::numbers::pi_v<long double>;
  if (term == "e") return std::numbers::e_v<long double>;
  if (term == "-e") return -std::numbers::e_v<long double>;
  for (std::string_view name : kFunctionNames) {
    if (std::string_view(term).starts_with(name)) {
      return ApplyFunction(name, EvaluateTerm(std::string_view(term).substr(name.size()), separator));
    }
  }
  if (term.ends_with('!')) {
    long double n = EvaluateTerm(std::string_view(term).substr(0, term.size() - 1), separator);
    if (n != std::trunc(n)) throw EAssignError(kFactorial);
    return Factorial(n);
  }
  if (term.starts_with('$')) return Hexadecimal(std::string_view(term).substr(1));
  long double value = 0;
  if (!ParseDecimal(term, separator, value)) throw EAssignError(kInvalidCharacters);
  return value;
}

// Returns a raised to the power b: 1 for a zero power, 0 for a zero base and
// a positive power, integral powers by repeated multiplication (squaring),
// other powers by exp(b ln a).
long double Power(long double a, long double b) {
  if (b == 0) return 1;
  if (a == 0 && b > 0) return 0;
  if (b == std::trunc(b) && std::fabs(b) <= 2147483647.0L) {
    if (a == 0) throw EMathError(kZeroDivide);
    // A negative power multiplies the reciprocal, so that a result too large
    // overflows rather than passing through an underflow to zero.
    auto n = static_cast<std::int64_t>(std::fabs(b));
    long double result = 1;
    long double square = b < 0 ? 1 / a : a;
    for (; n > 0; n >>= 1) {
      if (n & 1) result *= square;
      square *= square;
    }
    return Checked(result);
  }
  if (a == 0) throw EMathError(kZeroDivide);
  if (a < 0) throw EMathError(kInvalidOp);
  return Checked(std::exp(b * std::log(a)));
}

// Applies binary operator `op` to the values of the operands a and b.
long double Apply(char op, long double a, long double b) {
  switch (op) {
    case '^': return Power(a, b);
    case '*': return Checked(a * b);
    case '/':
      if (b == 0) throw EMathError(a == 0 ? kInvalidOp : kZeroDivide);
      return Checked(a / b);
    case '%': {
      std::int64_t x = TruncInt64(a);
      std::int64_t y = TruncInt64(b);
      if (y == 0) throw EMathError(kIntegerDivide);
      return y == -1 ? 0 : static_cast<long double>(x % y);  // -1 spares INT64_MIN % -1
    }
    case '&': return (a != 0 && b != 0) ? 1 : 0;
    case '+': return Checked(a + b);
    case '-': return Checked(a - b);
    case '|': return (a != 0 || b != 0) ? 1 : 0;
    default: return a == b ? 1 : 0;  // '='
  }
}

bool IsFunctionName(std::string_view text) {
  std::string lower = NormaliseTerm(text);
  if (lower == "!" || lower == "$") return true;
  return std::find(kFunctionNames.begin(), kFunctionNames.end(), lower) != kFunctionNames.end();
}

// Returns true when the "-" at `at` is a sign rather than a subtraction.
bool IsSign(std::string_view text, std::size_t at) {
  if (at == 0) return true;
  if (std::string_view("%&*+/=E^e|-").find(text[at - 1]) != std::string_view::npos) return true;
  return IsFunctionName(text.substr(0, at));
}

// Evaluates text without parentheses.
long double EvaluateFlat(std::string_view text, char separator) {
  std::vector<std::string> operands;
  std::vector<char> operators;
  std::string operand;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool isOperator = std::string_view("^*/%+=|&").find(c) != std::string_view::npos ||
                      (c == '-' && !IsSign(text, i));
    if (!isOperator) {
      operand += c;
      continue;
    }
    if (!operand.empty()) operands.push_back(std::move(operand));
    operand.clear();
    operators.push_back(c);
  }
  if (!operand.empty()) operands.push_back(std::move(operand));
  if (operands.size() != operators.size() + 1) throw EAssignError(kInvalidExpression);

  constexpr std::array<std::string_view, 4> kPasses{"^", "*/%&", "+-|", "="};
  for (std::string_view pass : kPasses) {
    for (std::size_t i = 0; i < operators.size();) {
      if (pass.find(operators[i]) == std::string_view::npos) {
        ++i;
        continue;
      }
      long double value = Apply(operators[i], EvaluateTerm(operands[i], separator),
                                EvaluateTerm(operands[i + 1], separator));
      operands[i] = FormatGeneral(value, separator);
      operands.erase(operands.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      operators.erase(operators.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return EvaluateTerm(operands.front(), separator);
}

// Evaluates `text`, from which blanks and tabs have been removed.
long double EvaluateText(std::string text, char separator) {
  if (text.empty()) throw EAssignError(kBlank);
  for (std::size_t close = text.find(')'); close != std::string::npos; close = text.find(')')) {
    std::size_t open = text.rfind('(', close);
    if (open == std::string::npos) throw EAssignError(kParentheses);
    long double inner = EvaluateText(text.substr(open + 1, close - open - 1), separator);
    text.replace(open, close - open + 1, FormatGeneral(inner, separator));
  }
  return EvaluateFlat(text, separator);
}

}  // namespace

long double EvaluateExpression(std::string_view entry, char decimalSeparator) {
  std::string text;
  for (char c : entry) {
    if (c != ' ' && c != '\t') text += c;
  }
  return EvaluateText(std::move(text), decimalSeparator);
}

std::string FormatGeneral(long double value, char decimalSeparator) {
  if (value == 0) return "0";
  // 18 significant digits in scientific form: [-]d.ddddddddddddddddde[+-]x
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17);
  if (ec != std::errc()) return "0";
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::size_t e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string result = negative ? "-" : "";
  if (exponent < -5 || exponent >= 18) {
    result += digits.front();
    if (digits.size() > 1) {
      result += decimalSeparator;
      result += digits.substr(1);
    }
    result += 'E';
    result += std::to_string(exponent);
  } else if (exponent < 0) {
    result += '0';
    result += decimalSeparator;
    result += std::string(static_cast<std::size_t>(-exponent - 1), '0');
    result += digits;
  } else {
    auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      result += digits + std::string(whole - digits.size(), '0');
    } else {
      result += digits.substr(0, whole);
      result += decimalSeparator;
      result += digits.substr(whole);
    }
  }
  return result;
}

}  // namespace vardo
