// The logic of the numeric entry field: limits, integer flag, display form,
// label, the exit check with its messages, and the key rules.
#include "app/core/data_edit.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/core/evaluator.h"
#include "app/core/errors.h"
#include "app/core/shown_number.h"
#include "app/core/units.h"

namespace vardo {
namespace {

// The 32-bit integer range; SetMinVal and SetMaxVal clamp their limits to it while IntegerOnly is
// set.
constexpr long double kIntMin = -2147483648.0L;
constexpr long double kIntMax = 2147483647.0L;

}  // namespace

TDataEditModel::TDataEditModel(char decimalSeparator) : FSeparator(decimalSeparator) {}

void TDataEditModel::Changed() const {
  if (OnChange) OnChange();
}

void TDataEditModel::SetText(std::string text) {
  FText = std::move(text);
  Changed();
}

// While the text is still the one Hold wrote, the held value is returned, so a value shown rounded
// keeps its full precision. Otherwise the text is evaluated, which can raise EAssignError or
// EMathError.
long double TDataEditModel::Number() const {
  if (FHeld && FText == FHeldText) return *FHeld;
  return EvaluateExpression(FText, FSeparator);
}

void TDataEditModel::SetNumber(long double value) {
  if (!FLoading) value = std::clamp(value, FMinVal, FMaxVal);
  Hold(value);
}

// FHeldText is stored before SetText, so an OnChange handler that calls Number already gets the
// held value.
void TDataEditModel::Hold(long double value) {
  FHeld = value;
  FHeldText = ShownForm(value);
  SetText(FHeldText);
}

void TDataEditModel::ShowHeldAgain() {
  if (FHeld && FText == FHeldText) Hold(*FHeld);
}

// Hex skips the unit conversion. When ShownValue gives no value, the value is shown unconverted.
std::string TDataEditModel::ShownForm(long double value) const {
  if (FHex) return DisplayForm(value);
  return DisplayForm(ShownValue(value, FUnitsString, FUnits).value_or(value));
}

std::string TDataEditModel::DisplayForm(long double value) const {
  if (!FHex) return FormatGeneral(value, FSeparator);
  // Rounded (halves to even) to a 64-bit integer; a negative number shows its
  // two's complement. Values beyond the 64-bit range show the nearest end.
  long double rounded = std::clamp(std::nearbyint(value), -9223372036854775808.0L, 9223372036854775807.0L);
  // The top end is mapped straight to INT64_MAX rather than cast, so the cast never gets a value
  // outside the int64 range. A negative number keeps its two's complement bits: -1 becomes
  // FFFFFFFFFFFFFFFF.
  auto bits = static_cast<std::uint64_t>(
      rounded >= 9223372036854775807.0L ? INT64_MAX : static_cast<std::int64_t>(rounded));
  char buffer[24];
  // At least four digits: 10 is shown as "$000A".
  std::snprintf(buffer, sizeof buffer, "$%04" PRIX64, bits);
  return buffer;
}

void TDataEditModel::SetMinVal(long double value) {
  // Taking the smaller of the new value and MaxVal keeps MinVal <= MaxVal: SetMinVal(10) with
  // MaxVal 5 stores 5.
  if (!FLoading) value = LimitForIntegers(std::min(value, FMaxVal));
  FMinVal = value;
  if (!FLoading) MoveNumberInside(value, [](long double n, long double v) { return n < v; });
}

void TDataEditModel::SetMaxVal(long double value) {
  if (!FLoading) value = LimitForIntegers(std::max(value, FMinVal));
  FMaxVal = value;
  if (!FLoading) MoveNumberInside(value, [](long double n, long double v) { return n > v; });
}

long double TDataEditModel::LimitForIntegers(long double limit) const {
  return FIntegerOnly ? std::clamp(limit, kIntMin, kIntMax) : limit;
}

void TDataEditModel::MoveNumberInside(long double limit,
                                      bool (*beyond)(long double number, long double limit)) {
  // A text that does not evaluate is left for the exit check to report.
  try {
    // Only a number beyond the new limit is moved, and SetNumber then also clamps it to both
    // limits.
    if (beyond(Number(), limit)) SetNumber(limit);
  } catch (const Exception&) {
  }
}

void TDataEditModel::SetIntegerOnly(bool value) {
  FIntegerOnly = value;
  if (value && !FLoading) {
    // Re-running both setters clamps the stored limits to the 32-bit range and moves the number
    // inside them.
    SetMaxVal(FMaxVal);
    SetMinVal(FMinVal);
  }
}

void TDataEditModel::SetCaption(std::string caption) {
  FCaption = std::move(caption);
  Changed();
}

void TDataEditModel::SetUnitsString(std::string tag) {
  FUnitsString = std::move(tag);
  ShowHeldAgain();
  Changed();
}

void TDataEditModel::SetUnits(int system) {
  // A value outside the unit systems is clamped: 0 becomes kEnglishUnits.
  FUnits = std::clamp(system, kEnglishUnits, kSymbolicUnits);
  ShowHeldAgain();
  Changed();
}

void TDataEditModel::SetEnabled(bool enabled) {
  FEnabled = enabled;
  Changed();
}

std::string TDataEditModel::LabelText() const {
  if (FUnitsString.empty()) return FCaption;
  return FCaption + " (" + EntryUnitLabel(FUnitsString, FUnits) + ")";
}

std::string TDataEditModel::ExitCheck() {
  // The flag is cleared first, so every early return and an escaping EMathError leave it false.
  FValid = false;
  long double value = 0;
  try {
    value = Number();
  } catch (const EAssignError& e) {
    return FIntegerOnly ? "Entry must be a valid integer." : e.message();
  }
  // The integer check comes before the limit checks, so 2.5 with limits 3..9 reports "must be an
  // integer" and keeps the text.
  if (FIntegerOnly && value != std::trunc(value)) return "Entry must be an integer.";
  if (value < FMinVal) {
    SetNumber(FMinVal);
    return "Entry must be greater than or equal to " + DisplayForm(FMinVal);
  }
  // The negation also counts a NaN value as above the limit.
  if (!(value <= FMaxVal)) {
    SetNumber(FMaxVal);
    return "Entry must be less than or equal to " + DisplayForm(FMaxVal);
  }
  if (Limit) {
    // An expression is named with its value: "0.9-2 = -1.1 is not allowed ...".
    const std::string shown = ShownForm(value);
    if (std::string refusal = Limit(value); !refusal.empty())
      return (FText == shown ? shown : FText + " = " + shown) + " " + refusal;
  }
  // An accepted value is held, so the text becomes its shown form.
  Hold(value);
  FValid = true;
  return "";
}

bool TDataEditModel::ExtendsShownValue(char key, const TEditSelection& selection) const {
  // The selection must cover the whole text; a length past the end still counts.
  bool wholeText = !FText.empty() && selection.start == 0 && selection.length >= FText.size();
  return wholeText && std::string_view("/*^=%!").find(key) != std::string_view::npos;
}

void TDataEditModel::TypeKey(char key, TEditSelection& selection) {
  // With "2" fully selected, "*" moves the caret to the end, giving "2*" and not "*".
  if (ExtendsShownValue(key, selection)) selection = {FText.size(), 0};
  // The selection is clamped inside the text, so a stale selection from the widget cannot make the
  // replace go past the end.
  std::size_t start = std::min(selection.start, FText.size());
  std::size_t length = std::min(selection.length, FText.size() - start);
  std::string text = FText;
  text.replace(start, length, 1, key);
  selection = {start + 1, 0};
  SetText(std::move(text));
}

std::string TDataEditModel::PressEnter(TEditSelection& selection) {
  std::string message = ExitCheck();
  // The whole text is selected, so the next operator key extends the shown value by the rule in
  // ExtendsShownValue.
  selection = {0, FText.size()};
  return message;
}

}  // namespace vardo
