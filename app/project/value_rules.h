// The limits of every number of a project as the program holds it.
//
// The project reader refuses a file value outside these limits, and the
// entry fields of the data dialogs and the cells of the layer and soil
// tables refuse a typed value outside the same limits when the user leaves
// them, with the same words; both go through RefusalOf, so what the program
// lets a user type is exactly what it would read back from the file. The
// rules themselves (ranges and their wording) are common/project_rules.h,
// shared with the engine's reader.
//
// The layout of a layer's data lines in the project file lives here too:
// which soil table or layer table column each value of a line comes from,
// and the rule of that value.
#pragma once

#include <span>
#include <string>

#include "common/project_rules.h"

namespace vardo {

class TGridTable;

// Returns why `value` cannot be held as the project value `what` whose rule
// is `rule` (nullptr: any value up to 1e20 in magnitude), or "" when it can.
// The words are the reader's: "is beyond 1e20 in magnitude (WHAT)" or "is not
// allowed as WHAT; allowed: RANGE". The program also holds a project still
// being built: a zero where the engine needs more than zero (a stem
// diameter, a modulus, a design load not yet entered) is kept, and the engine
// refuses it when the project is run.
std::string RefusalOf(long double value, const common::ValueRule* rule, const std::string& what);

// A project value's rule and its name as messages give it.
struct TValueLimit {
  const common::ValueRule* rule;  // nullptr: any value up to 1e20 in magnitude
  const char* name;
};

// Returns the limit of shaft value `index` (TShaftValue order) in the
// project's unit system.
TValueLimit ShaftValueLimit(int index, bool si);
// Returns the limit of a factor of safety: under ASD (design method 2) the
// allowable capacity divides by it.
TValueLimit SafetyFactorLimit(int designMethod, bool side);
inline constexpr TValueLimit kDesignLoadLimit{&common::kMoreThanZero, "the design load P"};
inline constexpr TValueLimit kShaftLengthLimit{&common::kMoreThanZero, "the proposed length DGH"};
inline constexpr TValueLimit kUpliftFactorLimit{&common::kUpliftFactor, "the uplift reduction factor"};
inline constexpr TValueLimit kOutputIncrementLimit{&common::kOutputIncrement, "the output increment"};
inline constexpr TValueLimit kWaterDepthLimit{nullptr, "the water table depth WTD"};

// Where one value of a layer data line comes from.
enum class TSource {
  Placeholder,  // "0.0": a value the engine reads but the soil type does not use
  Soil,         // a column of the layer's soil table (row 0 top, row 1 bottom)
  MaxSide,      // layer table: maximum side friction
  MaxEnd,       // layer table: maximum end bearing
  LrfdSide,     // layer table: LRFD resistance factor, side friction
  LrfdEnd,      // layer table: LRFD resistance factor, end bearing
};

// One value of a layer data line.
struct TLineValue {
  TSource source;
  int column = -1;                          // soil table column for TSource::Soil
  const common::ValueRule* rule = nullptr;  // the values allowed; none: any up to 1e20 in magnitude
  const char* name = "";                    // the value as messages name it
};

// Returns the data line layout of a soil type code, empty outside 1..9.
std::span<const TLineValue> DataLine(int soilType);
// Returns the rule of a value of a layer data line in the project's units.
const common::ValueRule* RuleOf(const TLineValue& v, bool si);
// Returns the layer table column a value of a data line comes from.
int LayerColumn(TSource source);
// Names a value of layer `layer` (from 1) on its top (r 0) or bottom line.
std::string LayerValue(const char* name, int layer, int r);

// Sand columns holding Ko and beta, clay and shale column holding alpha:
// the side coefficients, written after the data lines.
inline constexpr int kSandKo = 3;
inline constexpr int kSandBeta = 4;
inline constexpr int kClayAlpha = 3;
inline constexpr const common::ValueRule* kSideCoefficientRule = &common::kZeroOrMore;

// Returns why the value the user just entered into cell (col, row) of `table`
// cannot be held, or "": `layers` is the soil layer table, `table` is it or
// one of its layers' soil tables. A layer's bottom must lie below the bottom
// of the layer above (the ground for the first) and above the bottom of the
// layer below, as the engine reads the profile; a bottom of 0 is a layer not
// yet given.
std::string LayerCellRefusal(const TGridTable& layers, const TGridTable& table, int col, int row);

}  // namespace vardo
