// What a valid project holds: the values each choice of the project file may
// take and the range of each number, stated once for the engine's reader and
// the program's project reader (and so for `vardo upgrade`), so that the two
// never disagree on what is a valid project.
//
// The bounds come from engineering sense, not from the arithmetic alone:
// a quantity that only has a meaning at zero or above (a thickness, a
// spacing, a strength, a modulus, a unit weight, a diameter, a slump) is
// refused when negative; ratios and angles keep to their physical range;
// and sizes so small that the analysis divides by next to nothing (a stem
// diameter of 1e-300 ft, a modulus of 1e-320) are refused instead of
// running on into NaN. Every magnitude beyond 1e20 is refused as well: no
// soil, rock or shaft quantity comes near it in either unit system.
// Standard library only.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

namespace vardo::common {

// The largest magnitude of any number of a project (a "no limit" of 1e10
// psf is far below it; beyond it products of the analysis overflow).
inline constexpr double kLargestValue = 1e20;

// The smallest magnitude of a number other than zero (DBL_MIN): below it a
// double is subnormal (4.9e-324 is the smallest), holds fewer digits than
// it shows, and the analysis that divides by it overflows.
inline constexpr double kSmallestValue = 2.2250738585072014e-308;

// Returns true when v is a number other than zero of less than
// kSmallestValue in magnitude.
constexpr bool tooCloseToZero(long double v) { return v != 0 && (v < 0 ? -v : v) < kSmallestValue; }

// The refusal of such a number, as both readers word it.
inline constexpr const char* kTooCloseToZero =
    "is too close to zero to compute with (below 2.2e-308 in magnitude); write 0 or a larger number";

// The largest project file read, bytes: a valid project of 29 layers is a few
// kilobytes; this leaves room for comments of any sensible size and keeps an
// absurd file (megabytes of blank lines) from being read at all.
inline constexpr std::size_t kMaxProjectFileBytes = std::size_t{16} << 20;

// The range of one number of the project file.
struct ValueRule {
  double low;           // smallest value allowed
  bool lowOpen;         // the smallest value itself is not allowed ("more than zero")
  double high;          // largest value allowed
  bool zeroToo;         // zero is allowed besides the range ("not given")
  const char* allowed;  // the range as a message states it
};

// Returns true when v is allowed by rule.
constexpr bool allows(const ValueRule& rule, double v) {
  if (rule.zeroToo && v == 0.0) return true;
  if (rule.lowOpen ? !(v > rule.low) : !(v >= rule.low)) return false;
  return v <= rule.high;
}

// Thicknesses, spacings, strengths, unit weights, blow counts, limits,
// factors, coefficients, slumps and ignored portions.
inline constexpr ValueRule kZeroOrMore{0.0, false, kLargestValue, false, "zero or more"};
// Design loads, proposed lengths and factors of safety that the analysis divides by.
inline constexpr ValueRule kMoreThanZero{0.0, true, kLargestValue, false, "more than zero"};
// Friction angles of soil and of the weak-rock interface, and the bell angle.
inline constexpr ValueRule kAngle{0.0, false, 90.0, false, "0 to 90 degrees"};
// Rock quality designation.
inline constexpr ValueRule kRqd{0.0, false, 100.0, false, "0 to 100 percent"};
// Poisson's ratio of decomposed rock.
inline constexpr ValueRule kPoisson{0.0, false, 0.5, false, "0 to 0.5"};
// The uplift reduction factor on side resistance.
inline constexpr ValueRule kUpliftFactor{0.0, false, 1.0, false, "0 to 1"};
// The shaft's modulus: the load-settlement analysis divides by it. One unit
// (lb/in2 or kN/m2) is far below any concrete (about 3,600,000 lb/in2).
inline constexpr ValueRule kShaftModulus{1.0, false, kLargestValue, false,
                                         "at least 1 (lb/in2, or kN/m2 in SI)"};
// The moduli of rock and decomposed rock: zero when not given (the analysis
// then says so), else at least one unit.
inline constexpr ValueRule kRockModulus{1.0, false, kLargestValue, true,
                                        "0 (not given) or at least 1 (lb/in2, or kN/m2 in SI)"};
// The smallest stem diameter of the series: at least 0.1 ft (0.03 m), far
// below any drilled shaft, far above the sizes that divide into NaN.
inline constexpr ValueRule kStemDiameterEnglish{0.1, false, kLargestValue, false, "at least 0.1 ft"};
inline constexpr ValueRule kStemDiameterSI{0.03, false, kLargestValue, false, "at least 0.03 m"};
// The socket diameter of a rock or decomposed-rock layer: zero when there is
// no socket, else no smaller than a stem may be.
inline constexpr ValueRule kSocketDiameterEnglish{0.1, false, kLargestValue, true,
                                                  "0 (no socket) or at least 0.1 ft"};
inline constexpr ValueRule kSocketDiameterSI{0.03, false, kLargestValue, true,
                                             "0 (no socket) or at least 0.03 m"};
// The LRFD resistance factors of a layer: a factor scales a resistance
// down, never up; zero switches the layer's side or tip resistance off.
inline constexpr ValueRule kResistanceFactor{0.0, false, 1.0, false,
                                             "0 to 1 (0 switches the layer's resistance off)"};
// The factors of safety under ASD: the allowable load is the ultimate
// divided by them, and a factor below 1 would allow more than the ultimate.
inline constexpr ValueRule kFactorOfSafety{1.0, false, kLargestValue, false, "at least 1"};
// The factors of safety under LRFD, where they are not used: any value a
// project saved under ASD may carry, never a negative one.
inline constexpr ValueRule kFactorOfSafetyUnused = kZeroOrMore;

// Returns the rule of the factors of safety under a design method (1 LRFD, 2 ASD).
constexpr const ValueRule& factorOfSafetyRule(long designMethod) {
  return designMethod == 2 ? kFactorOfSafety : kFactorOfSafetyUnused;
}

// The output increment of the report's table at output increments (zero: no such table).
inline constexpr ValueRule kOutputIncrement = kZeroOrMore;

// Returns true when a layer's bottom lies below its top: the ground (depth
// 0) for the first layer, the bottom of the layer above for the others.
constexpr bool bottomBelowTop(double bottom, double top) { return bottom > top; }

// The values one choice of the project file may take.
struct ChoiceRule {
  int first;            // smallest value allowed
  int last;             // largest value allowed (every value between is allowed)
  const char* allowed;  // the values as a message states them
};

constexpr bool allows(const ChoiceRule& rule, long v) { return v >= rule.first && v <= rule.last; }

inline constexpr ChoiceRule kUnitSystem{1, 2, "1 (English) or 2 (SI)"};
inline constexpr ChoiceRule kDesignControl{1, 2, "1 (design load) or 2 (proposed length)"};
inline constexpr ChoiceRule kLoading{1, 2, "1 (compression) or 2 (uplift)"};
inline constexpr ChoiceRule kEndBearingOption{
    0, 1, "0 (maximum values at any depth) or 1 (reduced near the surface)"};
inline constexpr ChoiceRule kDesignMethod{1, 2, "1 (LRFD) or 2 (ASD)"};
inline constexpr ChoiceRule kSandSelector{1, 2, "1 (K) or 2 (beta)"};
inline constexpr ChoiceRule kInterfaceCondition{1, 4, "1 to 4"};

// Returns the refusal of a value a rule does not allow, as both readers
// word it: "is not allowed as WHAT; allowed: RANGE".
inline std::string notAllowed(const std::string& what, const char* allowed) {
  return "is not allowed as " + what + "; allowed: " + allowed;
}

}  // namespace vardo::common
