// TTableForm: the window in which the user edits one data table (the soil
// layer table or a layer's soil table).
//
// A grid with one column per visible table column under the columns' header
// lines (a table view over TGridTableModel, which reads every cell from the
// table), the row numbers in a fixed column, combo boxes on soil-type cells and
// buttons on layer-data cells, the row buttons and the table's help text.
// Every entry goes straight into the table through the column's SetText (the
// evaluator, the unit conversion, the limits and the entry errors are the
// table's); an entry the table refuses is reported with its reason, the cell
// shows the value the table kept, and the cursor stays on it. The window
// has no OK or Cancel: the table is the data.
#pragma once

#include <QSize>
#include <QWidget>

#include <optional>
#include <utility>

#include "app/gui/child_window.h"
#include "app/tables/grid_table.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTimer;

namespace vardo {

class TGridTableModel;
class TGridView;
class TUserDialogs;

class TTableForm : public QWidget, public TChildWindow, public TTableFormLink {
  Q_OBJECT
 public:
  // Creates the window of table inside area and attaches it to the table;
  // refused entries are told through messages (nullptr: Qt's message box).
  TTableForm(TGridTable& table, QMdiArea* area, TUserDialogs* messages);
  ~TTableForm() override;

  // The largest number of rows the window grows to when rows are added.
  static constexpr int kMaxVisibleRows = 10;

  // TTableFormLink
  void ShowForm(bool modal) override;
  void SetFormCaption(const std::string& caption) override;
  void CloseForm() override;
  void DestroyForm() override;
  void TableDestroyed() override;

  // TChildWindow: stores the cell being edited.
  bool CommitValues() override { return StoreCurrentCell(); }
  void ReloadValues() override { RefreshGrid(); }

  // Rebuilds the grid from the table.
  void RefreshGrid();
  // Stores the cell being edited into the table; shows the entry error and
  // answers false when the table refuses it.
  bool StoreCurrentCell();

  // The row buttons.
  void AddRowClick();
  void InsertRowClick();
  void DeleteRowClick();
  // Copies the selected cells as tab-separated text.
  void CopyCells();
  // Pastes tab-separated text from the current cell on; answers whether every
  // cell was taken.
  bool PasteCells(const QString& text);

  TGridView* Grid() const { return FGrid; }
  TGridTableModel* Model() const { return FModel; }
  QPushButton* AddButton() const { return FBtnAdd; }
  QPushButton* InsertButton() const { return FBtnIns; }
  QPushButton* DeleteButton() const { return FBtnDel; }
  QLabel* CommentsLabel() const { return FComments; }
  TGridTable* Table() const { return FTable; }
  QMdiSubWindow* SubWindow() const { return FSubWindow; }
  int VisibleRows() const { return FVisibleRows; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TTableFormDelegate;
  // Returns the table's column index of grid column col.
  int ColumnIndex(int col) const;
  bool HasControls(int col) const;
  // Moves the cursor as Enter does: down, then on to the next column.
  void EnterMove();
  // Moves the cursor step rows up or down after the editor stored its entry.
  void StepMove(int step);
  // Puts the cursor back on the refused cell and opens its editor.
  void ReturnToBadCell();
  // Sizes the grid to the visible rows and the window to the grid.
  void ArrangeControls();
  // Sets the window to whole rows and columns once a resize by the user settles.
  void SnapSize();
  void CellChanged(int col, int row);
  void SubWindowActivated(QMdiSubWindow* window);
  void PlaceTopLeft();

  TGridTable* FTable;                   // the edited table; nullptr once it is gone
  QMdiArea* FArea;                      // the main window's area of child windows
  TUserDialogs* FMessages;              // shows refused entries; nullptr: Qt's message box
  QMdiSubWindow* FSubWindow = nullptr;  // the frame in that area
  TGridTableModel* FModel;              // the table as the grid's model
  TGridView* FGrid;
  QLabel* FTopLeft;
  QPushButton* FBtnAdd;
  QPushButton* FBtnIns;
  QPushButton* FBtnDel;
  QLabel* FComments;
  QTimer* FSnapTimer;
  int FVisibleRows = 0;     // data rows the window is sized to show
  int FVisibleCols = 0;     // data columns the window is sized to show
  QSize FArrangedSize;      // the frame's size as the program last set it
  bool FArranging = false;  // the window is being sized by the program
  bool FActive = false;     // the window is the active child window
  std::optional<std::pair<int, int>>
      FBadCell;  // row, column of a refused entry, until the cursor is back on it
};

// Connects table windows to the main window's area: every table's Show opens
// its window there; refused entries are told through messages.
void InstallTableForms(QMdiArea* area, TUserDialogs* messages);

}  // namespace vardo
