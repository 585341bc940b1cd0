// The numeric entry field widget over TDataEditModel.
#include "app/gui/data_edit_widget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>

#include "app/core/errors.h"
#include "app/gui/entry_messages.h"

namespace vardo {

namespace {
// Gives the model the user's decimal separator when the locale has a single ASCII one, so a locale
// showing ',' gives ','; a longer or non-ASCII separator falls back to '.'.
char UserDecimalSeparator() {
  QString point = QLocale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '.';
}
}  // namespace

TDataEdit::TDataEdit(TUserDialogs* messages, QWidget* parent)
    : QLineEdit(parent), FModel(UserDecimalSeparator()), FMessages(messages) {
  // Every change made on the model side (SetNumber, SetUnits, SetUnitsString, SetEnabled) reaches
  // the edit and its label through this hook.
  FModel.OnChange = [this] { Mirror(); };
  // Typed text goes into the model; text that Mirror is writing into the edit is not fed back
  // while FMirroring is set.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (FMirroring) return;
    FModel.SetText(text.toStdString());
  });
  // Makes the edit start with the model's text and enabled state before any label is attached.
  Mirror();
}

void TDataEdit::SetEditLabel(QLabel* label) {
  FLabel = label;
  // As the label's buddy, this field takes the focus when the access key marked with '&' in the
  // caption is pressed.
  if (label != nullptr) label->setBuddy(this);
  Mirror();
}

void TDataEdit::SetCaption(const QString& caption) { FModel.SetCaption(caption.toStdString()); }

void TDataEdit::SetUnitsString(const QString& tag) { FModel.SetUnitsString(tag.toStdString()); }

void TDataEdit::SetUnits(int system) { FModel.SetUnits(system); }

// Only a different text is written, so a model change that leaves the text alone does not reset
// the cursor or selection. Changed is emitted every time, even when only the label changed;
// dialogs rely on FLoading to keep loading from setting the modified mark.
void TDataEdit::Mirror() {
  QString text = QString::fromStdString(FModel.Text());
  bool textChanged = text != this->text();
  if (textChanged) {
    FMirroring = true;
    setText(text);
    FMirroring = false;
  }
  if (FLabel) {
    FLabel->setText(QString::fromStdString(FModel.LabelText()));
    FLabel->setEnabled(FModel.LabelEnabled());
  }
  // The enabled state goes from model to widget here and from widget to model in changeEvent; the
  // inequality checks on both sides stop the two from setting each other in a loop.
  if (isEnabled() != FModel.Enabled()) setEnabled(FModel.Enabled());
  emit Changed();
}

void TDataEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // A field disabled directly on the widget, as the loading dialog does with its reduction field,
  // is passed back into the model.
  if (event->type() == QEvent::EnabledChange && FModel.Enabled() != isEnabled())
    FModel.SetEnabled(isEnabled());
}

// With no selection the start is the cursor position and the length keeps TEditSelection's
// default.
TEditSelection TDataEdit::Selection() const {
  TEditSelection selection;
  if (hasSelectedText()) {
    selection.start = static_cast<std::size_t>(selectionStart());
    selection.length = static_cast<std::size_t>(selectedText().size());
  } else {
    selection.start = static_cast<std::size_t>(cursorPosition());
  }
  return selection;
}

bool TDataEdit::Check() {
  // Showing the message box takes the focus away, which would run focusOutEvent and a second
  // check; this flag stops that.
  if (FChecking) return false;  // the message of a check is on screen
  std::string message;
  try {
    message = FModel.ExitCheck();
  } catch (const Exception& error) {
    message = error.what();  // an arithmetic fault: reported, the entry stays invalid
  }
  if (message.empty()) return true;
  FChecking = true;
  ShowEntryMessage(this, FMessages, QString::fromStdString(message));
  FChecking = false;
  // The focus is set now and once more after the event loop finishes the focus change in progress;
  // the QPointer makes the delayed call do nothing if the field is deleted first.
  if (isVisible()) {
    // Back to the field, once the focus change that led here has finished.
    setFocus(Qt::OtherFocusReason);
    QPointer<TDataEdit> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self && self->isVisible()) self->setFocus(Qt::OtherFocusReason);
    });
  }
  return false;
}

void TDataEdit::keyPressEvent(QKeyEvent* event) {
  // After Enter the whole entry is selected, so the next key typed replaces it.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Check();
    selectAll();
    event->accept();  // Enter goes no further than the field
    return;
  }
  QString typed = event->text();
  // When the model says a typed ASCII character extends the value shown, the selection is dropped
  // and the cursor goes to the end, so the base class appends the character instead of replacing
  // the selected text.
  if (typed.size() == 1 && typed[0].unicode() < 128 &&
      FModel.ExtendsShownValue(static_cast<char>(typed[0].unicode()), Selection())) {
    deselect();
    end(false);
  }
  QLineEdit::keyPressEvent(event);
}

void TDataEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A menu or another program taking the focus is no leaving of the field.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
  // Disabled fields are never checked, and no check starts while a check's message is open.
  if (!FChecking && isEnabled()) Check();
}

}  // namespace vardo
