// The numeric expression evaluator.
//
// Every number the user types into an entry field or a table cell is read by
// EvaluateExpression, so the user may type an arithmetic expression wherever
// a number is expected (12*0.3048, sqrt(2)/2, pi*3^2/4). The language:
// parentheses; the operators "^" (power, left to right: 2^3^2 is 64), "*",
// "/", "%" (integer remainder), "&" (logical and), "+", "-", "|" (logical
// or), "=" (equality), in four levels of precedence; the functions of
// kFunctionNames applied to what follows them; "!" (factorial) after a term;
// "$" before a hexadecimal integer; the constants pi and e; and decimal
// numbers in the user's number format.
//
// Parenthesised parts are evaluated first and replaced in the text by their
// value written with 18 significant digits, as is every intermediate result,
// so a function binds tighter than every operator: sin(1)^2 is (sin 1)^2.
// A "-" is a sign when it begins the text, follows an operator, "E" or a
// function name that begins the text; otherwise it subtracts. So sin-1 and
// 2*(sin-1) work, while 2*sin-1 and -sin(1) fail.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vardo {

// The functions of the evaluator, in the order they are tried, so that no
// name is taken for a shorter name it begins with. Angles are in radians.
inline constexpr std::array<std::string_view, 25> kFunctionNames{
    "arctanh", "arctan", "cotan",   "tanh",   "tan",   "arccosh", "arccos", "cosh", "cosec",
    "cos",     "sec",    "arcsinh", "arcsin", "sinh",  "sin",     "csc",    "abs",  "frac",
    "int",     "ln",     "round",   "ceil",   "floor", "log",     "sqrt"};

// Evaluates `entry`, reading decimals with `decimalSeparator`. Raises
// EAssignError with the message shown to the user when the entry is blank or
// not a valid expression; raises EMathError on an arithmetic fault (division
// by zero, overflow, a function outside its domain).
long double EvaluateExpression(std::string_view entry, char decimalSeparator = '.');

// Returns `value` in general format with up to 18 significant digits:
// fixed-point without trailing zeros ("14", "0.5", "0.00001") unless the
// value is below 0.00001 in magnitude or has more than 18 digits before the
// decimal point, then scientific ("1E-6", "1.5E20").
std::string FormatGeneral(long double value, char decimalSeparator = '.');

}  // namespace vardo
