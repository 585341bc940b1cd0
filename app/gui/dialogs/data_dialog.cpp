// The load-on-activation, store-on-deactivation protocol of the data dialogs.
#include "app/gui/dialogs/data_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include "app/core/errors.h"
#include "app/gui/data_edit_widget.h"
#include "app/gui/entry_messages.h"
#include "app/project/program_data.h"

namespace vardo {

TDataDialog::TDataDialog(TDataContext context, QWidget* parent)
    : QWidget(parent), FContext(std::move(context)) {}

// Precondition: the context's callback returns a project; only MarkModified checks for nullptr
// before calling this.
TProgramData& TDataDialog::Project() const { return *FContext.project(); }

void TDataDialog::ShowMessage(const QString& text) { ShowEntryMessage(this, FContext.messages, text); }

// A largest of 0 or less leaves the model's own maximum in place; every field is recorded in
// FFields in the order it is added, which subclasses index.
TDataEdit* TDataDialog::AddField(QGridLayout* layout, int row, const QString& caption, const QString& tag,
                                 long double largest, const QString& hint, const QString& note) {
  auto* label = new QLabel(this);
  auto* field = new TDataEdit(FContext.messages, this);
  field->SetEditLabel(label);
  field->SetCaption(caption);
  field->SetUnitsString(tag);
  if (largest > 0) field->Model().SetMaxVal(largest);
  if (!hint.isEmpty()) {
    field->setToolTip(hint);
    label->setToolTip(hint);
  }
  // Wide enough for a converted value in its 18-digit display form.
  field->setMinimumWidth(fontMetrics().horizontalAdvance(QString(19, QChar(0x30))) + 8);
  layout->addWidget(label, row, 0);
  layout->addWidget(field, row, 1);
  if (!note.isEmpty()) layout->addWidget(new QLabel(note, this), row, 2);
  // Each field change goes through MarkModified, which ignores changes while FLoading is set.
  connect(field, &TDataEdit::Changed, this, [this] { MarkModified(); });
  FFields.push_back(field);
  return field;
}

void TDataDialog::SetLimit(TDataEdit* field, TValueLimit limit) {
  // The limit is copied into the lambda, so the field keeps the rule it was given at this call.
  field->Model().Limit = [limit](long double value) { return RefusalOf(value, limit.rule, limit.name); };
}

void TDataDialog::MarkModified() {
  if (!FLoading && MarksModified() && FContext.project() != nullptr) Project().Tables().SetModified(true);
}

void TDataDialog::SetFieldUnits() {
  for (TDataEdit* field : FFields) field->SetUnits(Project().FUnits);
}

// Only a focused, enabled TDataEdit is checked; focus on any other widget, or on none, counts as
// valid.
bool TDataDialog::FocusedFieldValid() {
  auto* field = qobject_cast<TDataEdit*>(focusWidget());
  return field == nullptr || !field->isEnabled() || field->Check();
}

void TDataDialog::FormActivate() {
  FLoading = true;
  LoadValues();
  FLoading = false;
}

// The focused field is checked before anything is stored; an Exception from StoreValues, such as
// an entry that cannot be evaluated, is shown and the store is refused.
bool TDataDialog::FormDeactivate() {
  if (ChecksOnDeactivate() && !FocusedFieldValid()) return false;
  try {
    StoreValues();
  } catch (const Exception& error) {
    ShowMessage(QString::fromStdString(error.what()));
    return false;
  }
  return true;
}

// Set-up happens on the first show only; a non-null FSubWindow marks it done.
void TDataDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (FSubWindow != nullptr) return;
  FSubWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (FSubWindow == nullptr || FSubWindow->mdiArea() == nullptr) {
    FormActivate();  // a free-standing dialog: loaded once
    return;
  }
  connect(FSubWindow->mdiArea(), &QMdiArea::subWindowActivated, this, &TDataDialog::SubWindowActivated);
  // A dialog that is already the active sub-window loads and becomes active; otherwise it only
  // loads and waits for the area's activation signal.
  if (FSubWindow->mdiArea()->activeSubWindow() == FSubWindow)
    SubWindowActivated(FSubWindow);
  else
    FormActivate();
}

// Activation of this dialog loads once, FActive skipping repeated signals. When another window
// becomes active, a failed store leaves FActive set, so returning to this dialog does not reload
// over the user's invalid entry.
void TDataDialog::SubWindowActivated(QMdiSubWindow* window) {
  if (window == FSubWindow) {
    if (FActive) return;
    FActive = true;
    FormActivate();
    return;
  }
  if (!FActive) return;
  if (FormDeactivate()) {
    FActive = false;
    return;
  }
  // An invalid entry: the dialog comes back to the front.
  if (window != nullptr) KeepInFrontLater(FSubWindow);
}

void TDataDialog::closeEvent(QCloseEvent* event) {
  // Closing checks the focused field itself even for dialogs whose ChecksOnDeactivate is false,
  // then stores, then asks MayClose; any refusal keeps the dialog open.
  if (!FocusedFieldValid() || !FormDeactivate() || !MayClose()) {
    event->ignore();
    return;
  }
  FActive = false;
  event->accept();
}

}  // namespace vardo
