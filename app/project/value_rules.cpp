// The limits of the project's numbers and the layout of a layer's data lines
// (see value_rules.h).
#include "app/project/value_rules.h"

#include <cmath>

#include "app/tables/column_types.h"
#include "app/tables/number_text.h"
#include "app/tables/table_definitions.h"

namespace vardo {

namespace {

using common::kAngle;
using common::kPoisson;
using common::kRockModulus;
using common::kRqd;
using common::kZeroOrMore;

// The values of a weak-rock interface condition, as a rule on a number.
constexpr common::ValueRule kInterface{1.0, false, 4.0, false, common::kInterfaceCondition.allowed};

// A value the engine reads but the program keeps no column for: the writer
// writes 0 there, so a project read with another value is refused rather
// than changed on saving.
constexpr TLineValue P(const char* name) { return {TSource::Placeholder, -1, nullptr, name}; }
constexpr TLineValue S(int column, const common::ValueRule& rule, const char* name) {
  return {TSource::Soil, column, &rule, name};
}
// A socket diameter: its rule follows the unit system (see RuleOf).
constexpr TLineValue Socket(int column) {
  return {TSource::Soil, column, &common::kSocketDiameterEnglish, "the socket diameter"};
}
constexpr TLineValue kMaxSide{TSource::MaxSide, -1, &common::kZeroOrMore, "the maximum side friction"};
// A negative maximum end bearing fixes the unit base resistance at its magnitude.
constexpr TLineValue kMaxEnd{TSource::MaxEnd, -1, nullptr, "the maximum end bearing"};
constexpr TLineValue kLrfdSide{TSource::LrfdSide, -1, &common::kResistanceFactor, "the LRFD side factor"};
constexpr TLineValue kLrfdEnd{TSource::LrfdEnd, -1, &common::kResistanceFactor, "the LRFD tip factor"};

// Sand: "0.0", unit weight, friction angle, "0.0", blows, limits, factors.
constexpr TLineValue kSandLine[] = {P("Nc"),
                                    S(0, kZeroOrMore, "the unit weight"),
                                    S(1, kAngle, "the friction angle"),
                                    P("cohesion"),
                                    S(2, kZeroOrMore, "the blow count"),
                                    kMaxSide,
                                    kMaxEnd,
                                    kLrfdSide,
                                    kLrfdEnd};
// Clay and shale: Nc, unit weight, "0.0", cohesion, blows, limits, factors.
constexpr TLineValue kClayLine[] = {S(4, kZeroOrMore, "Nc"),
                                    S(0, kZeroOrMore, "the unit weight"),
                                    P("friction angle"),
                                    S(1, kZeroOrMore, "the cohesion"),
                                    S(2, kZeroOrMore, "the blow count"),
                                    kMaxSide,
                                    kMaxEnd,
                                    kLrfdSide,
                                    kLrfdEnd};
// Strong rock: QUR, QUCON, CS, DISCT, BDS, side limit, EL, RQD, end limit, factors.
constexpr TLineValue kRockLine[] = {S(0, kZeroOrMore, "QUR"),
                                    S(1, kZeroOrMore, "QUCON"),
                                    S(2, kZeroOrMore, "the discontinuity spacing"),
                                    S(3, kZeroOrMore, "the discontinuity thickness"),
                                    Socket(4),
                                    kMaxSide,
                                    S(5, kRockModulus, "EL"),
                                    S(6, kRqd, "RQD"),
                                    kMaxEnd,
                                    kLrfdSide,
                                    kLrfdEnd};
// Decomposed rock: unit weight, blows, Poisson's ratio, modulus, BDS, limits, factors.
constexpr TLineValue kDecomposedLine[] = {S(0, kZeroOrMore, "the unit weight"),
                                          S(1, kZeroOrMore, "the blow count"),
                                          S(2, kPoisson, "Poisson's ratio"),
                                          S(3, kRockModulus, "the modulus"),
                                          Socket(4),
                                          kMaxSide,
                                          kMaxEnd,
                                          kLrfdSide,
                                          kLrfdEnd};
// Weak rock: QUR, interface condition, slump, friction angle, BDS, side limit,
// EL, RQD, end limit, factors.
constexpr TLineValue kWeakRockLine[] = {S(0, kZeroOrMore, "QUR"),
                                        S(1, kInterface, "the interface condition"),
                                        S(2, kZeroOrMore, "the concrete slump"),
                                        S(3, kAngle, "the interface friction angle"),
                                        Socket(4),
                                        kMaxSide,
                                        S(5, kRockModulus, "EL"),
                                        S(6, kRqd, "RQD"),
                                        kMaxEnd,
                                        kLrfdSide,
                                        kLrfdEnd};
// Gravelly sand and gravel: unit weight, blows, beta, limits, factors.
constexpr TLineValue kRollinsLine[] = {S(0, kZeroOrMore, "the unit weight"),
                                       S(1, kZeroOrMore, "the blow count"),
                                       S(2, kZeroOrMore, "beta"),
                                       kMaxSide,
                                       kMaxEnd,
                                       kLrfdSide,
                                       kLrfdEnd};

// Returns the value of a cell as the project file writes it.
long double CellValue(const TData& cell) {
  if (dynamic_cast<const TFloatColumn*>(&cell.Column())) return cell.AsFloat();
  return cell.AsInteger();
}

// Returns the refusal of a layer's bottom at `row` of the layer table: below
// the layer above, above the layer below (when that one is given).
std::string DepthRefusal(const TGridTable& layers, int row) {
  const std::string what = "the bottom depth of layer " + std::to_string(row + 1);
  const long double bottom = layers.Cells(kLayerDepth, row).AsFloat();
  if (std::string magnitude = RefusalOf(bottom, nullptr, what); !magnitude.empty()) return magnitude;
  if (bottom == 0) return "";  // not yet given
  const long double top = row > 0 ? layers.Cells(kLayerDepth, row - 1).AsFloat() : 0;
  if (!common::bottomBelowTop(static_cast<double>(bottom), static_cast<double>(top)))
    return "is not allowed as " + what + ": it must lie below " +
           (row > 0 ? "the bottom of layer " + std::to_string(row) + " at " + FloatText(top)
                    : std::string("the ground surface at 0"));
  if (row + 1 < layers.RowCount()) {
    const long double below = layers.Cells(kLayerDepth, row + 1).AsFloat();
    if (below != 0 && !common::bottomBelowTop(static_cast<double>(below), static_cast<double>(bottom)))
      return "is not allowed as " + what + ": it must lie above the bottom of layer " +
             std::to_string(row + 2) + " at " + FloatText(below);
  }
  return "";
}

}  // namespace

std::string RefusalOf(long double value, const common::ValueRule* rule, const std::string& what) {
  if (!(std::fabs(value) <= common::kLargestValue)) return "is beyond 1e20 in magnitude (" + what + ")";
  if (common::tooCloseToZero(value)) return std::string(common::kTooCloseToZero) + " (" + what + ")";
  if (rule && value != 0 && !common::allows(*rule, static_cast<double>(value)))
    return common::notAllowed(what, rule->allowed);
  return "";
}

TValueLimit ShaftValueLimit(int index, bool si) {
  using namespace common;
  static constexpr TValueLimit kShaft[] = {{&kStemDiameterEnglish, "the smallest stem diameter DSTART"},
                                           {&kZeroOrMore, "the largest stem diameter DIALIM"},
                                           {&kZeroOrMore, "the bell ratio RATIO"},
                                           {nullptr, "the bell angle BELANG"},
                                           {&kZeroOrMore, "the ignored top portion TOPLEN"},
                                           {&kZeroOrMore, "the ignored bottom portion BS"},
                                           {&kShaftModulus, "the shaft modulus Ec"}};
  TValueLimit limit = kShaft[index];
  if (index == 0 && si) limit.rule = &kStemDiameterSI;
  return limit;
}

TValueLimit SafetyFactorLimit(int designMethod, bool side) {
  // Under ASD the allowable capacity divides by the factors of safety.
  const common::ValueRule* rule = &common::factorOfSafetyRule(designMethod);
  return {rule, side ? "the factor of safety on side resistance FST"
                     : "the factor of safety on base resistance FSB"};
}

std::span<const TLineValue> DataLine(int soilType) {
  switch (soilType) {
    case 1: return kSandLine;
    case 2:
    case 3: return kClayLine;
    case 4:
    case 7: return kRockLine;
    case 5: return kDecomposedLine;
    case 6: return kWeakRockLine;
    case 8:
    case 9: return kRollinsLine;
    default: return {};
  }
}

const common::ValueRule* RuleOf(const TLineValue& v, bool si) {
  if (si && v.rule == &common::kSocketDiameterEnglish) return &common::kSocketDiameterSI;
  return v.rule;
}

int LayerColumn(TSource source) {
  switch (source) {
    case TSource::MaxSide: return kLayerMaxSide;
    case TSource::MaxEnd: return kLayerMaxEnd;
    case TSource::LrfdSide: return kLayerLrfdSide;
    default: return kLayerLrfdEnd;
  }
}

std::string LayerValue(const char* name, int layer, int r) {
  return std::string(name) + (r == 0 ? " at the top of layer " : " at the bottom of layer ") +
         std::to_string(layer);
}

std::string LayerCellRefusal(const TGridTable& layers, const TGridTable& table, int col, int row) {
  const bool si = layers.UnitSystem() == 2;
  if (&table == &layers) {
    if (col == kLayerDepth) return DepthRefusal(layers, row);
    // The limits and factors: the same rule on the top and the bottom line.
    for (const TLineValue& v : DataLine(1))
      if (v.source != TSource::Soil && v.source != TSource::Placeholder && LayerColumn(v.source) == col)
        return RefusalOf(CellValue(layers.Cells(col, row)), v.rule,
                         std::string(v.name) + " of layer " + std::to_string(row + 1));
    return "";
  }
  for (int layer = 0; layer < layers.RowCount(); ++layer) {
    if (layers.Cells(kLayerData, layer).AsTable() != &table) continue;
    const int soilType = layers.Cells(kLayerSoilType, layer).AsInteger();
    const long double value = CellValue(table.Cells(col, row));
    for (const TLineValue& v : DataLine(soilType))
      if (v.source == TSource::Soil && v.column == col)
        return RefusalOf(value, RuleOf(v, si), LayerValue(v.name, layer + 1, row));
    const bool sideCoefficient = (soilType == 1 && (col == kSandKo || col == kSandBeta)) ||
                                 ((soilType == 2 || soilType == 3) && col == kClayAlpha);
    return RefusalOf(value, sideCoefficient ? kSideCoefficientRule : nullptr,
                     LayerValue("the side coefficient", layer + 1, row));
  }
  return "";
}

}  // namespace vardo
