// The logic of the numeric entry field, without the widget.
//
// Every number the user types into a dialog goes through a numeric entry
// field (TDataEdit). The field evaluates its text as an expression, checks
// the value against its limits and its integer flag when the user leaves it,
// reports a problem with a message and keeps the user on the field, and
// shows its label with the unit of the project's unit system. This class
// holds all of that; the Qt widget is a thin shell that mirrors the text,
// shows the messages and label this class gives, and returns the focus.
#pragma once

#include <cfloat>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace vardo {

// The selection of a single-line edit: `length` characters from `start`; a
// caret at `start` when `length` is 0.
struct TEditSelection {
  std::size_t start = 0;   // first selected character, or the caret
  std::size_t length = 0;  // number of selected characters
};

class TDataEditModel {
 public:
  // Creates a field holding 0, reading and writing decimals with `decimalSeparator`.
  explicit TDataEditModel(char decimalSeparator = '.');
  TDataEditModel(const TDataEditModel&) = delete;
  TDataEditModel& operator=(const TDataEditModel&) = delete;

  // Called after the text, the label text or the label's enabled state changed.
  std::function<void()> OnChange;

  // Returns the text of the field.
  const std::string& Text() const { return FText; }
  // Sets the text of the field as the user typed it.
  void SetText(std::string text);

  // Returns the value of the text; raises the evaluator's EAssignError when it
  // is not a valid expression (EMathError on an arithmetic fault). While the
  // text is the one SetNumber showed, returns the full value it was given.
  long double Number() const;
  // Holds `value`, limited to MinVal..MaxVal (not limited while the field is
  // being loaded), and shows its shown form.
  void SetNumber(long double value);
  // Returns the text that shows `value`: a converted value rounded to the
  // precision of its input (app/core/shown_number.h) when the field has a
  // unit tag, else the display form.
  std::string ShownForm(long double value) const;
  // Returns the display form of `value`: "$" and at least four hexadecimal
  // digits when Hex is set, else general format with 18 significant digits.
  std::string DisplayForm(long double value) const;

  long double MinVal() const { return FMinVal; }
  // Sets the smallest accepted number and raises the value to it if below.
  void SetMinVal(long double value);
  long double MaxVal() const { return FMaxVal; }
  // Sets the largest accepted number and lowers the value to it if above.
  void SetMaxVal(long double value);
  bool IntegerOnly() const { return FIntegerOnly; }
  // Accepts integers only; limits MinVal and MaxVal to the 32-bit range.
  void SetIntegerOnly(bool value);
  bool Hex() const { return FHex; }
  // Shows the number in hexadecimal.
  void SetHex(bool value) { FHex = value; }

  // Marks the field as being loaded from its window's resource: property
  // writes are stored without limiting until EndLoading.
  void BeginLoading() { FLoading = true; }
  void EndLoading() { FLoading = false; }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption);
  const std::string& UnitsString() const { return FUnitsString; }
  // Sets the unit tag of the field ("" shows no unit).
  void SetUnitsString(std::string tag);
  int Units() const { return FUnits; }
  // Sets the unit system the label shows, limited to 1..3.
  void SetUnits(int system);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  // Returns the label's text: the caption, then the unit in parentheses when
  // the field has a unit tag ("Diameter (ft)").
  std::string LabelText() const;
  // Returns whether the label is enabled: exactly when the field is.
  bool LabelEnabled() const { return FEnabled; }

  // The limit of the project value the field edits, beyond MinVal and MaxVal:
  // returns why a value cannot be held ("is not allowed as ...; allowed:
  // ..."), "" when it can. Unset: no further limit.
  std::function<std::string(long double value)> Limit;

  // Runs the exit check: evaluates the text and checks it against the integer
  // flag, the limits and Limit. A value Limit refuses stays as typed. Returns "" and sets the valid flag when the value is
  // accepted (the text then shows its display form); otherwise returns the
  // message to show, after which the user is kept on the field. A value
  // outside the limits is replaced by the limit. Arithmetic faults raise
  // EMathError and leave the valid flag clear.
  std::string ExitCheck();
  // Returns the result of the last exit check.
  bool Valid() const { return FValid; }

  // Returns true when typing `key` over `selection` should drop the selection
  // and extend the shown value: the whole text is selected and the key is an
  // operator that cannot begin a number ("/", "*", "^", "=", "%", "!"), so
  // that "*3" typed over 2 gives 2*3. A sign ("-", "+") begins a new number:
  // it replaces the selection as in every text field, since "-2" typed over
  // 3 must give -2, not 3-2.
  bool ExtendsShownValue(char key, const TEditSelection& selection) const;
  // Types the character `key` over `selection` as the edit control would,
  // after applying the operator rule above; the caret follows the character.
  void TypeKey(char key, TEditSelection& selection);
  // Handles Enter: runs the exit check and selects the whole text. Returns the
  // exit check's message; the key goes no further.
  std::string PressEnter(TEditSelection& selection);

 private:
  void Changed() const;
  // Returns a new limit, restricted to the 32-bit range when IntegerOnly.
  long double LimitForIntegers(long double limit) const;
  // Holds `value` as the field's full value and shows its shown form.
  void Hold(long double value);
  // Shows the held value again after the unit system or tag changed, unless
  // the user has typed over it.
  void ShowHeldAgain();
  // Sets the number to a new `limit` when it lies `beyond` it.
  void MoveNumberInside(long double limit, bool (*beyond)(long double number, long double limit));

  char FSeparator;                   // decimal separator of the user's number format
  std::string FText = "0";           // the text of the field
  std::string FCaption;              // label text without unit
  std::string FUnitsString;          // unit tag; empty = no unit
  int FUnits = 1;                    // unit system of the label, 1..3
  long double FMinVal = -LDBL_MAX;   // smallest accepted number
  long double FMaxVal = LDBL_MAX;    // largest accepted number
  bool FIntegerOnly = false;         // only integral values accepted
  bool FHex = false;                 // shown in hexadecimal
  bool FEnabled = true;              // field (and label) enabled
  bool FLoading = false;             // being loaded: no limiting
  bool FValid = false;               // result of the last exit check
  std::optional<long double> FHeld;  // the full value behind the shown text, until the text changes
  std::string FHeldText;             // the text that shows FHeld
};

}  // namespace vardo
