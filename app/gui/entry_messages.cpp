// Routes the entry messages to the program's dialogs.
#include "app/gui/entry_messages.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "app/gui/platform.h"

namespace vardo {

void ShowEntryMessage(QWidget* parent, TUserDialogs* messages, const QString& message) {
  // The evaluator separates the lines of its messages with a carriage return.
  QString text = message;
  text.replace("\r\n", "\n").replace('\r', '\n');
  if (messages != nullptr)
    messages->Inform(parent, text);
  else
    QMessageBox::information(parent, "Information", text, QMessageBox::Ok);
}

void KeepInFrontLater(QMdiSubWindow* window) {
  QPointer<QMdiSubWindow> self(window);
  QTimer::singleShot(0, window, [self] {
    if (self && self->mdiArea()) self->mdiArea()->setActiveSubWindow(self);
  });
}

}  // namespace vardo
