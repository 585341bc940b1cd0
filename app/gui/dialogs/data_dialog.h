// The common ground of the data dialogs: a child window of the main window
// that edits scalar values of the project.
//
// A dialog holds no copy of the project. It loads the values every time it
// becomes the active child window and stores them every time it stops being
// active, so the project is current whenever a menu, the run or the save
// looks at it. While the focused entry field holds an entry that does not
// pass its check, the dialog neither stores nor closes.
#pragma once

#include <QWidget>

#include <vector>

#include "app/gui/child_window.h"
#include "app/gui/entry_messages.h"
#include "app/project/value_rules.h"

class QGridLayout;
class QLabel;
class QMdiSubWindow;

namespace vardo {

class TDataEdit;
class TProgramData;

class TDataDialog : public QWidget, public TChildWindow {
  Q_OBJECT
 public:
  // Builds a dialog over the context's current project.
  explicit TDataDialog(TDataContext context, QWidget* parent = nullptr);

  // Stores the values when the focused field is valid (the main window's
  // commit before a command).
  bool CommitValues() override { return FormDeactivate(); }
  // Loads the values again (after a switch of units).
  void ReloadValues() override { FormActivate(); }

  // Loads the project's values into the fields.
  void FormActivate();
  // Stores the fields into the project; refuses (false) while the focused
  // entry field is invalid.
  bool FormDeactivate();

 protected:
  // Returns the project the dialog edits: always the current one.
  TProgramData& Project() const;
  // Sets the fields from the project.
  virtual void LoadValues() = 0;
  // Stores the fields into the project; may raise EAssignError.
  virtual void StoreValues() = 0;
  // Answers whether storing first checks the focused field.
  virtual bool ChecksOnDeactivate() const { return true; }
  // Answers whether the dialog may close once its values are stored; shows
  // why not.
  virtual bool MayClose() { return true; }
  // Answers whether a change of a field sets the project's modified mark.
  virtual bool MarksModified() const { return true; }

  // Adds an entry field at row of layout: its label in column 0, the field
  // in column 1, an optional note in column 2; the hint is the tooltip.
  TDataEdit* AddField(QGridLayout* layout, int row, const QString& caption, const QString& tag,
                      long double largest, const QString& hint = {}, const QString& note = {});
  // Shows an entry message over the dialog.
  void ShowMessage(const QString& text);
  // Holds field to the limit the project reader applies to its value.
  static void SetLimit(TDataEdit* field, TValueLimit limit);
  // Sets the project's modified mark (not while loading).
  void MarkModified();
  // Answers whether the focused entry field passes its check.
  bool FocusedFieldValid();
  // Sets every field's unit system to the project's.
  void SetFieldUnits();

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  std::vector<TDataEdit*> FFields;  // the entry fields in tab order
  bool FLoading = false;            // values are being loaded: no modified mark

 private:
  void SubWindowActivated(QMdiSubWindow* window);

  TDataContext FContext;                // the current project and the entry messages
  QMdiSubWindow* FSubWindow = nullptr;  // the frame in the main window's area
  bool FActive = false;                 // the dialog is the active child window
};

}  // namespace vardo
