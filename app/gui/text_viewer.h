// TTextViewer: the report, the run notes or the project file read inside the
// program.
//
// The report is fixed-column text: its tables line up only in a fixed-width
// font without wrapping. The viewer shows a file that way, read-only, inside
// the main window's area, with a find field (Ctrl+F, Enter for the next
// match, Shift+Enter for the one before), copy of the selection and print.
// It is what the text commands open unless the user has chosen a text editor
// in the control options.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vardo {

class TUserDialogs;

class TTextViewer : public QWidget {
  Q_OBJECT
 public:
  // Creates the viewer of the file at path; dialogs asks for the printer.
  TTextViewer(const QString& path, TUserDialogs* dialogs, QWidget* parent = nullptr);

  // Reads the file again; answers whether it could be read (when not, the
  // viewer says why in place of the text).
  bool Reload();
  // Selects the next match of the find field's text after the cursor (the
  // one before when backwards), from the start (end) again past the last;
  // answers whether there is a match.
  bool FindNext(bool backwards = false);
  // Prints the text after the print dialog.
  void Print();

  const QString& Path() const { return FPath; }
  QPlainTextEdit* Text() const { return FText; }
  QLineEdit* FindField() const { return FFind; }
  QLabel* FindStatus() const { return FStatus; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString FPath;           // the file shown
  TUserDialogs* FDialogs;  // the print dialog
  QPlainTextEdit* FText;   // the file's text, read-only
  QLineEdit* FFind;        // the text to find
  QLabel* FStatus;         // "not found" after a find without a match
};

}  // namespace vardo
