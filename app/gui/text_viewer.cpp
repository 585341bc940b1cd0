// The read-only viewer of the run's text files (see text_viewer.h).
#include "app/gui/text_viewer.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/gui/platform.h"

namespace vardo {

namespace {

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  // Auto-default is off so that focusing the button does not make it the default button that Enter
  // presses.
  button->setAutoDefault(false);
  return button;
}

// Returns the desktop's fixed-width font, or a monospace family where the
// desktop names none (a bare X server, the offscreen platform).
QFont FixedWidthFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // QFontInfo checks the font actually resolved, since the requested system font may map to a
  // proportional one.
  if (QFontInfo(font).fixedPitch()) return font;
  font.setFamily("monospace");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

}  // namespace

TTextViewer::TTextViewer(const QString& path, TUserDialogs* dialogs, QWidget* parent)
    : QWidget(parent), FPath(path), FDialogs(dialogs) {
  setObjectName("TextViewer");
  setWindowTitle(QFileInfo(path).fileName());
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* findLabel = new QLabel("&Find:", this);
  FFind = new QLineEdit(this);
  FFind->setObjectName("FindText");
  FFind->setClearButtonEnabled(true);
  FFind->setMinimumWidth(fontMetrics().horizontalAdvance(QString(24, 'n')));
  // The filter catches Enter and Shift+Enter in the field to run the search (see eventFilter).
  FFind->installEventFilter(this);
  // The buddy lets Alt+F from the label's mnemonic move focus into the find field.
  findLabel->setBuddy(FFind);
  auto* next = Button("Find &Next", "FindNext", this);
  FStatus = new QLabel(this);
  FStatus->setObjectName("FindStatus");
  auto* copy = Button("&Copy", "CopyText", this);
  auto* print = Button("&Print...", "PrintText", this);
  bar->addWidget(findLabel);
  bar->addWidget(FFind);
  bar->addWidget(next);
  // The status label takes the stretch, pushing Copy and Print to the right edge.
  bar->addWidget(FStatus, 1);
  bar->addWidget(copy);
  bar->addWidget(print);
  layout->addLayout(bar);
  FText = new QPlainTextEdit(this);
  FText->setObjectName("ViewerText");
  FText->setReadOnly(true);
  // Keyboard selection keeps a text cursor in the read-only text, which the search moves and
  // selects.
  FText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Without wrapping, long report lines scroll sideways and the columns stay aligned.
  FText->setLineWrapMode(QPlainTextEdit::NoWrap);
  FText->setFont(FixedWidthFont());
  layout->addWidget(FText, 1);
  // A report line is up to about 100 columns: the window shows them whole.
  const QFontMetrics fixed(FText->font());
  // The width fits 104 average characters plus 40 pixels; the height fits 36 lines.
  resize(fixed.horizontalAdvance(QString(104, 'n')) + 40, fixed.lineSpacing() * 36);

  auto* findShortcut = new QAction(this);
  findShortcut->setShortcut(QKeySequence::Find);
  // The shortcut fires only while focus is inside this viewer, so several open viewers each answer
  // their own Ctrl+F.
  findShortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(findShortcut);
  connect(findShortcut, &QAction::triggered, this, [this] {
    FFind->setFocus(Qt::ShortcutFocusReason);
    FFind->selectAll();
  });
  connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
  connect(FFind, &QLineEdit::textChanged, FStatus, &QLabel::clear);
  connect(copy, &QPushButton::clicked, FText, &QPlainTextEdit::copy);
  // Copy is enabled only while text is selected; it starts disabled since a fresh text has no
  // selection.
  connect(FText, &QPlainTextEdit::copyAvailable, copy, &QPushButton::setEnabled);
  copy->setEnabled(false);
  connect(print, &QPushButton::clicked, this, [this] { Print(); });
  Reload();
}

bool TTextViewer::Reload() {
  QFile file(FPath);
  if (!file.open(QIODevice::ReadOnly)) {
    // The reason replaces the text, so the viewer is never left showing a previous file's content.
    FText->setPlainText("The file " + FPath + " cannot be read: " + file.errorString());
    return false;
  }
  // The engine ends its lines with CR LF; the viewer shows them as lines.
  FText->setPlainText(QString::fromUtf8(file.readAll()).replace("\r\n", "\n"));
  return true;
}

bool TTextViewer::FindNext(bool backwards) {
  const QString wanted = FFind->text();
  if (wanted.isEmpty()) return false;
  // An empty flag set searches forward from the cursor.
  const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  bool found = FText->find(wanted, flags);
  if (!found) {
    // Past the last match: on from the other end.
    QTextCursor cursor = FText->textCursor();
    // When nothing follows the cursor, the cursor jumps to the start (or end when backwards) and
    // the search runs once more, wrapping round.
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    FText->setTextCursor(cursor);
    found = FText->find(wanted, flags);
  }
  // A match clears the status; no match at all names the text sought.
  FStatus->setText(found ? QString() : "\"" + wanted + "\" not found");
  return found;
}

void TTextViewer::Print() {
  QPrinter printer;
  printer.setDocName(windowTitle());
  // Without a dialogs object nothing is printed; a false answer from AskPrint also ends here.
  if (FDialogs == nullptr || !FDialogs->AskPrint(this, printer)) return;
  // A separate document with the viewer's fixed-width font prints the columns aligned as on
  // screen.
  QTextDocument document;
  document.setDefaultFont(FText->font());
  document.setPlainText(FText->toPlainText());
  document.print(&printer);
}

bool TTextViewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FFind && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      FindNext(key->modifiers() & Qt::ShiftModifier);
      // Consuming the key keeps the line edit from handling Enter itself.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vardo
