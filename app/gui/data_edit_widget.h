// TDataEdit: the numeric entry field as a widget.
//
// A single-line edit over TDataEditModel, which holds the whole logic (the
// expression, the limits, the integer flag, the label text with its unit).
// The widget mirrors the model's text into the edit and its label, runs the
// model's exit check when the user leaves the field or presses Enter, shows
// the check's message in an information box and puts the user back on the
// field.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "app/core/data_edit.h"

#include <QLabel>

namespace vardo {

class TUserDialogs;

class TDataEdit : public QLineEdit {
  Q_OBJECT
 public:
  // Builds a field whose check messages go through messages (nullptr: Qt's
  // message box).
  explicit TDataEdit(TUserDialogs* messages, QWidget* parent = nullptr);

  // Returns the model behind the field.
  TDataEditModel& Model() { return FModel; }
  const TDataEditModel& Model() const { return FModel; }

  // Sets the label that shows the caption and unit; the label focuses this
  // field through its access key.
  void SetEditLabel(QLabel* label);
  QLabel* EditLabel() const { return FLabel; }
  // Sets the caption (label text without unit).
  void SetCaption(const QString& caption);
  // Sets the unit tag ("" shows no unit).
  void SetUnitsString(const QString& tag);
  // Sets the unit system the label shows.
  void SetUnits(int system);
  // Returns the value of the text; raises EAssignError when it is no valid
  // expression.
  long double Number() const { return FModel.Number(); }
  // Shows value, limited to the field's range.
  void SetNumber(long double value) { FModel.SetNumber(value); }
  // Runs the exit check, shows its message and returns the focus to the
  // field when the entry is not accepted; answers whether it is.
  bool Check();

 signals:
  // The text changed (typed or set).
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Copies the model's text and label into the widgets.
  void Mirror();
  TEditSelection Selection() const;

  TDataEditModel FModel;
  QPointer<QLabel> FLabel;
  bool FMirroring = false;  // the edit is being set from the model
  bool FChecking = false;   // a check's message is being shown
  TUserDialogs* FMessages;  // shows the check's message; nullptr: Qt's message box
};

}  // namespace vardo
