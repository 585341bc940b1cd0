// The main window with the data dialogs and table windows registered, as
// the program wires them, for the tests of those windows.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include "app/gui/grid_view.h"

#include "app/gui/data_windows.h"
#include "app/gui/entry_messages.h"
#include "app/gui/table_form.h"
#include "gui_test_support.h"

namespace vardo::guitest {

// A cell of a table window as the user types it: row, grid column, text.
struct Cell {
  int row, col;
  std::string text;
};

class DataWindowsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    RegisterDataWindows(*window, &dialogs);
  }

  // Chooses a Data item (action name) and returns its window (object name),
  // made the active child window.
  template <class Dialog>
  Dialog* Open(const char* item, const char* name) {
    Action(item)->trigger();
    return Child<Dialog>(name);
  }
  // Returns the child window named name, made active.
  template <class Dialog>
  Dialog* Child(const char* name) {
    for (QMdiSubWindow* sub : window->MdiArea()->subWindowList())
      if (sub->widget() && sub->widget()->objectName() == name) {
        window->MdiArea()->setActiveSubWindow(sub);
        return qobject_cast<Dialog*>(sub->widget());
      }
    ADD_FAILURE() << name;
    return nullptr;
  }
  // Types text over the whole entry of a field and presses Enter.
  static void Type(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  // Types a cell of a table window: its first key opens the cell's editor,
  // Enter stores the entry.
  static void TypeCell(TTableForm* form, const Cell& cell) {
    TGridView* grid = form->Grid();
    grid->setFocus();
    grid->setCurrentCell(cell.row, cell.col);
    QString text = QString::fromStdString(cell.text);
    QTest::keyClicks(grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
};

}  // namespace vardo::guitest
