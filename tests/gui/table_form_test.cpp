// The table window over the soil layer table and the layer tables: the row
// buttons and their limits, the rows shown, the soil-type combo box with the
// layer-data button, entries refused with the cursor kept, the Enter
// movement, the size candidates, copy and paste, and a whole project typed
// through the windows.
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include "app/gui/grid_view.h"

#include "app/core/errors.h"
#include "app/gui/data_edit_widget.h"
#include "app/gui/data_windows.h"
#include "app/gui/dialogs/scalar_dialogs.h"
#include "app/gui/dialogs/shaft_dialog.h"
#include "app/gui/entry_messages.h"
#include "app/gui/table_form.h"
#include "app/gui/table_sizing.h"
#include "app/tables/column_types.h"
#include "data_windows_fixture.h"

namespace vardo::guitest {
namespace {

class TableFormTest : public DataWindowsTest {
 protected:
  TGridTable& Layers() { return window->Tables().D(); }
  // Opens the window of a table and returns it.
  TTableForm* OpenTable(TGridTable& table) {
    if (&table == &Layers())
      Action("DataSoilLayers")->trigger();
    else
      table.Show();
    auto* form = dynamic_cast<TTableForm*>(table.Form());
    EXPECT_NE(form, nullptr);
    return form;
  }
  // Types text into a grid cell and presses Enter, as the user does.
  static void TypeCell(TTableForm* form, int row, int col, const QString& text) {
    TGridView* grid = form->Grid();
    grid->setFocus();
    grid->setCurrentCell(row, col);
    QTest::keyClick(StartEditing(grid, text), Qt::Key_Return);
    QApplication::processEvents();
  }
  // Types text into the current cell: the first key opens the cell's editor,
  // the rest go to the editor. Returns the editor.
  static QWidget* StartEditing(TGridView* grid, const QString& text) {
    QTest::keyClicks(grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClicks(editor, text.mid(1));
    return editor;
  }
  static QComboBox* Combo(TTableForm* form, int row) {
    return qobject_cast<QComboBox*>(form->Grid()->cellWidget(row, 0));
  }
  static QPushButton* LayerButton(TTableForm* form, int row) {
    return qobject_cast<QPushButton*>(form->Grid()->cellWidget(row, 2));
  }
};

TEST_F(TableFormTest, SoilTablesOfTwoFixedRowsShowNoRowButtons) {
  TTableForm* layers = OpenTable(Layers());
  EXPECT_TRUE(layers->AddButton()->isVisible());
  QTest::mouseClick(LayerButton(layers, 0), Qt::LeftButton);
  auto* sand = dynamic_cast<TTableForm*>(Layers().Cells(2, 0).AsTable()->Form());
  ASSERT_NE(sand, nullptr);
  EXPECT_EQ(sand->windowTitle(), "Sand Layer Data  1");
  EXPECT_EQ(sand->Grid()->rowCount(), 2);
  for (QPushButton* button : {sand->AddButton(), sand->InsertButton(), sand->DeleteButton()})
    EXPECT_FALSE(button->isVisible());
  EXPECT_TRUE(sand->CommentsLabel()->isVisible());
  EXPECT_TRUE(sand->CommentsLabel()->text().startsWith("The user may optionally enter blow counts"));
  // Closed, the window opens again from the keyboard: the space bar on the
  // layer-data cell presses its button.
  ASSERT_TRUE(sand->SubWindow()->close());
  EXPECT_EQ(Layers().Cells(2, 0).AsTable()->Form(), nullptr);
  layers->Grid()->setFocus();
  layers->Grid()->setCurrentCell(0, 2);
  QTest::keyClick(layers->Grid(), Qt::Key_Space);
  EXPECT_NE(dynamic_cast<TTableForm*>(Layers().Cells(2, 0).AsTable()->Form()), nullptr);
}

TEST_F(TableFormTest, RowButtonsFollowTheLayerLimits) {
  TTableForm* form = OpenTable(Layers());
  EXPECT_EQ(Layers().RowCount(), 1);
  EXPECT_TRUE(form->AddButton()->isEnabled());
  EXPECT_FALSE(form->DeleteButton()->isEnabled());  // one layer at least
  for (int i = 1; i < 20; ++i) QTest::mouseClick(form->AddButton(), Qt::LeftButton);
  EXPECT_EQ(Layers().RowCount(), 20);
  EXPECT_FALSE(form->AddButton()->isEnabled());
  EXPECT_FALSE(form->InsertButton()->isEnabled());
  EXPECT_TRUE(form->DeleteButton()->isEnabled());
  form->Grid()->setCurrentCell(4, 1);
  QTest::mouseClick(form->DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(Layers().RowCount(), 19);
  EXPECT_TRUE(form->InsertButton()->isEnabled());
  EXPECT_TRUE(window->Tables().IsModified());
}

TEST_F(TableFormTest, TwelveLayersShowTenRowsAndAScrollBar) {
  Layers().SetRowCount(12);
  TTableForm* form = OpenTable(Layers());
  EXPECT_EQ(form->VisibleRows(), 10);
  QApplication::processEvents();
  EXPECT_TRUE(form->Grid()->verticalScrollBar()->isVisible());
  int height = form->Grid()->height();
  QTest::mouseClick(form->AddButton(), Qt::LeftButton);
  EXPECT_EQ(form->VisibleRows(), 10);
  EXPECT_EQ(form->Grid()->height(), height);
  // A short table grows by a row with every row added.
  Layers().SetRowCount(3);
  form->RefreshGrid();
  EXPECT_EQ(form->VisibleRows(), 3);
  QTest::mouseClick(form->AddButton(), Qt::LeftButton);
  EXPECT_EQ(form->VisibleRows(), 4);
  EXPECT_GT(form->Grid()->height(), 0);
}

TEST_F(TableFormTest, ChoosingShaleRenamesTheButtonAndDiscardsTheLayerValues) {
  Layers().SetRowCount(3);
  TTableForm* form = OpenTable(Layers());
  TGridTable* before = Layers().Cells(2, 2).AsTable();
  before->Cells(1, 0).SetAsFloat(123);  // a value of the sand table
  EXPECT_EQ(LayerButton(form, 2)->text(), "3: Sand Layer Data");
  QComboBox* combo = Combo(form, 2);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->itemText(2).toStdString(), dynamic_cast<TEnumColumn&>(Layers().Columns(0)).Items()[2]);
  combo->setCurrentIndex(2);
  emit combo->activated(2);
  QApplication::processEvents();
  EXPECT_EQ(Layers().Cells(0, 2).AsInteger(), 3);
  EXPECT_EQ(LayerButton(form, 2)->text(), "3: Shale Layer Data");
  TGridTable* after = Layers().Cells(2, 2).AsTable();
  EXPECT_EQ(after->Caption, "Shale Layer Data");
  for (int c = 0; c < after->ColumnCount(); ++c) {
    if (auto* floats = dynamic_cast<TFloatColumn*>(&after->Columns(c))) {
      EXPECT_EQ(floats->GetFloat(0), floats->DefaultValue);
    }
  }
}

TEST_F(TableFormTest, AnUnevaluableEntryKeepsTheCursorAndTheCellShowsWhatTheTableHolds) {
  Layers().Cells(1, 0).SetAsFloat(10);
  TTableForm* form = OpenTable(Layers());
  TGridView* grid = form->Grid();
  grid->setFocus();
  grid->setCurrentCell(0, 1);  // depth at the bottom of layer 1
  QWidget* editor = StartEditing(grid, "12x");
  ASSERT_NE(editor, grid);
  QTest::keyClick(editor, Qt::Key_Right);  // moves inside the editor
  QTest::keyClick(editor, Qt::Key_Down);   // leaves the cell
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].starts_with("Entry could not be evaluated:")) << dialogs.messages[0];
  EXPECT_EQ(grid->currentRow(), 0);  // the Down key did not take the cursor away
  EXPECT_EQ(grid->currentColumn(), 1);
  EXPECT_EQ(grid->text(0, 1), "10");  // what the table holds, not "12x"
  EXPECT_EQ(Layers().Cells(1, 0).AsFloat(), 10);
  // Corrected, the entry is stored in its evaluated form.
  TypeCell(form, 0, 1, "3*4");
  EXPECT_EQ(grid->text(0, 1), "12");
  EXPECT_EQ(Layers().Cells(1, 0).AsFloat(), 12);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(form->SubWindow()->close());
  EXPECT_EQ(Layers().Form(), nullptr);
}

// A value the project reader or the engine would refuse, typed into a cell
// and stored with Enter: the message says the limit, the cell shows what the
// table kept and the cursor stays on it.
struct RefusedCell {
  int row, col;         // grid cell of the layer table
  const char* entry;    // as typed
  const char* message;  // as shown
};

TEST_F(TableFormTest, ALayerValueOutsideItsLimitsIsRefusedWithTheLimit) {
  Layers().SetRowCount(2);
  Layers().Cells(1, 0).SetAsFloat(10);
  Layers().Cells(1, 1).SetAsFloat(20);
  TTableForm* form = OpenTable(Layers());
  TGridView* grid = form->Grid();
  for (
      const RefusedCell& c : {
          RefusedCell{
              1, 1, "5",
              "5 is not allowed as the bottom depth of layer 2: it must lie below the bottom of layer 1 at 10"},
          RefusedCell{
              0, 1, "25",
              "25 is not allowed as the bottom depth of layer 1: it must lie above the bottom of layer 2 at 20"},
          RefusedCell{
              0, 1, "-5",
              "-5 is not allowed as the bottom depth of layer 1: it must lie below the ground surface at 0"},
          RefusedCell{1, 3, "-100",
                      "-100 is not allowed as the maximum side friction of layer 2; allowed: zero or more"},
          RefusedCell{0, 1, "1e21", "1E21 is beyond 1e20 in magnitude (the bottom depth of layer 1)"},
      }) {
    SCOPED_TRACE(c.entry);
    dialogs.messages.clear();
    const QString held = grid->text(c.row, c.col);
    TypeCell(form, c.row, c.col, c.entry);
    ASSERT_EQ(dialogs.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(grid->text(c.row, c.col), held);
    EXPECT_EQ(grid->currentRow(), c.row);
    EXPECT_EQ(grid->currentColumn(), c.col);
  }
  EXPECT_EQ(Layers().Cells(1, 0).AsFloat(), 10);
  EXPECT_EQ(Layers().Cells(1, 1).AsFloat(), 20);
  EXPECT_EQ(Layers().Cells(3, 1).AsFloat(), 0);
  // Values within the limits pass: a deeper second layer, then the first
  // layer's bottom moved down to 15.
  dialogs.messages.clear();
  TypeCell(form, 1, 1, "30");
  TypeCell(form, 0, 1, "15");
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Layers().Cells(1, 0).AsFloat(), 15);
  EXPECT_EQ(Layers().Cells(1, 1).AsFloat(), 30);
}

TEST_F(TableFormTest, ASoilValueOutsideItsRangeIsRefusedWithTheRange) {
  TTableForm* layers = OpenTable(Layers());
  QTest::mouseClick(LayerButton(layers, 0), Qt::LeftButton);
  TGridTable* soil = Layers().Cells(2, 0).AsTable();
  auto* sand = dynamic_cast<TTableForm*>(soil->Form());
  ASSERT_NE(sand, nullptr);
  TypeCell(sand, 1, 1, "34");  // friction angle at the bottom
  const QString held = sand->Grid()->text(0, 1);
  TypeCell(sand, 0, 1, "95");
  ASSERT_EQ(dialogs.messages,
            std::vector<std::string>{
                "95 is not allowed as the friction angle at the top of layer 1; allowed: 0 to 90 degrees"});
  EXPECT_EQ(sand->Grid()->text(0, 1), held);
  EXPECT_EQ(soil->Cells(1, 1).AsFloat(), 34);
  EXPECT_NE(soil->Cells(1, 0).AsFloat(), 95);
  EXPECT_EQ(sand->Grid()->currentRow(), 0);
}

// After a switch to SI a layer's unit weight of 120 lbs/ft^3 (18.850497
// kN/m^3) shows as 18.85, the precision of its input; the grid reads it from
// the table, and leaving the cell unchanged keeps the full value.
TEST_F(TableFormTest, ACellLeftUnchangedAfterASwitchToSIKeepsTheFullValue) {
  TTableForm* layers = OpenTable(Layers());
  QTest::mouseClick(LayerButton(layers, 0), Qt::LeftButton);
  TGridTable* soil = Layers().Cells(2, 0).AsTable();
  auto* sand = dynamic_cast<TTableForm*>(soil->Form());
  ASSERT_NE(sand, nullptr);
  TypeCell(sand, 0, 0, "120");
  Action("UnitsSI")->trigger();
  QApplication::processEvents();
  TGridView* grid = sand->Grid();
  EXPECT_EQ(grid->text(0, 0), "18.85");
  const long double full = soil->Cells(0, 0).AsFloat();
  EXPECT_NEAR(static_cast<double>(full), 18.850497, 1e-6);
  grid->setFocus();
  grid->setCurrentCell(0, 0);
  QTest::keyClick(grid, Qt::Key_F2);  // opens the editor on the shown text
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, grid);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(soil->Cells(0, 0).AsFloat(), full);
  EXPECT_EQ(grid->text(0, 0), "18.85");
  TypeCell(sand, 0, 0, "18.9");
  EXPECT_EQ(soil->Cells(0, 0).AsFloat(), 18.9L);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TableFormTest, EnterMovesDownThenOnAndFromTheLastCellToTheFirst) {
  Layers().SetRowCount(2);
  TTableForm* form = OpenTable(Layers());
  TGridView* grid = form->Grid();
  int last = grid->columnCount() - 1;
  struct Step {
    int row, col, toRow, toCol;
  };
  // Columns: 0 soil type (combo), 1 depth, 2 layer data (button), 3, 4 limits.
  for (Step s : {Step{0, 1, 1, 1}, Step{1, 1, 0, 3}, Step{1, 3, 0, 4}, Step{1, last, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << s.row << "," << s.col);
    grid->setFocus();
    grid->setCurrentCell(s.row, s.col);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), s.toRow);
    EXPECT_EQ(grid->currentColumn(), s.toCol);
  }
}

TEST_F(TableFormTest, PastingABlockFillsCellsAndAddsLayers) {
  TTableForm* form = OpenTable(Layers());
  form->Grid()->setCurrentCell(0, 1);
  // Depth, (layer data skipped), side and end bearing limits; three layers.
  ASSERT_TRUE(form->PasteCells("10\t\t100\t200\r\n20\t\t110\t210\r\n35\t\t120\t220\r\n"));
  ASSERT_EQ(Layers().RowCount(), 3);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const int depths[] = {10, 20, 35};
    EXPECT_EQ(Layers().Cells(1, r).AsFloat(), depths[r]);
    EXPECT_EQ(Layers().Cells(3, r).AsFloat(), 100 + 10 * r);
    EXPECT_EQ(Layers().Cells(4, r).AsFloat(), 200 + 10 * r);
    EXPECT_EQ(form->Grid()->text(r, 3), QString::number(100 + 10 * r));
  }
  // Copy gives the same block back.
  form->Grid()->selectBlock(0, 1, 2, 1);
  form->CopyCells();
  EXPECT_EQ(QApplication::clipboard()->text(), "10\n20\n35\n");
}

TEST_F(TableFormTest, PasteStopsAtTheFirstBadCellWithItsMessage) {
  TTableForm* form = OpenTable(Layers());
  form->Grid()->setCurrentCell(0, 1);
  EXPECT_FALSE(form->PasteCells("10\t\t100\n20\t\tabc\n30\t\t120\n"));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].starts_with("Entry could not be evaluated:")) << dialogs.messages[0];
  EXPECT_EQ(Layers().Cells(1, 0).AsFloat(), 10);
  EXPECT_EQ(Layers().Cells(3, 0).AsFloat(), 100);
  EXPECT_EQ(Layers().Cells(1, 1).AsFloat(), 20);  // the cells before the bad one stay
  EXPECT_EQ(Layers().Cells(3, 1).AsFloat(), 0);
  EXPECT_EQ(Layers().RowCount(), 2);  // the third line was not reached
  EXPECT_EQ(form->Grid()->currentRow(), 1);
  EXPECT_EQ(form->Grid()->currentColumn(), 3);
  EXPECT_EQ(form->Grid()->text(1, 3), "0");  // what the table holds
  EXPECT_TRUE(window->CommitActiveChild());
}

// A grid of a fixed column 40 wide and three data columns 100, 80, 60 wide,
// ten rows of 20 pixels under one header row; 30 pixels of frame around the
// columns, 100 around the rows, buttons 250 wide, scroll bars 16.
TGridMetrics SampleGrid() {
  TGridMetrics grid;
  grid.colWidths = {40, 100, 80, 60};
  grid.rowHeight = 20;
  grid.fixedRows = 1;
  grid.dataRows = 10;
  grid.chromeWidth = 30;
  grid.chromeHeight = 100;
  grid.buttonsWidth = 250;
  grid.vScrollWidth = 16;
  grid.hScrollHeight = 16;
  grid.visibleCols = 3;
  grid.visibleRows = 10;
  return grid;
}

TEST(TableSizing, DraggingTheBottomEdgeSnapsToWholeRows) {
  // Full width 30 + 40+100+80+60 = 310; with the vertical bar 326. Dragging
  // the bottom to 250 leaves 250 - 100 = 150 for the header row and data rows:
  // rows of 20 while the height stays below 250: 100 + 16-less... kind 2
  // gives 100 + 20 * (1 + 1) = 140, then +20 per row while below 250:
  // 160 ... 240, i.e. 6 data rows, height 240.
  TSizeCandidate c = SnapWindowSize(SampleGrid(), 310, 250, TDragEdge::Bottom);
  EXPECT_EQ(c.kind, 2);
  EXPECT_EQ(c.visibleRows, 6);
  EXPECT_EQ(c.height, 240);
  EXPECT_EQ(c.width, 326);
  EXPECT_EQ(c.visibleCols, 3);
}

TEST(TableSizing, DraggingTheRightEdgeSnapsToWholeColumnsNeverNarrowerThanTheButtons) {
  TGridMetrics grid = SampleGrid();
  // All rows shown: 100 + 20 * 11 = 320 high. Dragging the right edge to 230:
  // kind 1 starts with 30 + 40 = 70, adds 100 (170) and 80 (250, now at least
  // the minimum 280? no: minimum is 30 + 250 = 280), so it adds 60 too (310).
  TSizeCandidate wide = FitSize(grid, 1, 230, 320, TDragEdge::Right);
  EXPECT_EQ(wide.width, 310);
  EXPECT_EQ(wide.visibleCols, 3);
  // With narrow buttons the width stops after the column that reaches 230.
  grid.buttonsWidth = 50;
  TSizeCandidate narrow = FitSize(grid, 1, 230, 320, TDragEdge::Right);
  EXPECT_EQ(narrow.width, 170);
  EXPECT_EQ(narrow.visibleCols, 1);
  EXPECT_EQ(narrow.height, 100 + 16 + 20 * 11);
  TSizeCandidate best = SnapWindowSize(grid, 230, 320, TDragEdge::Right);
  EXPECT_EQ(best.kind, 1);  // overshoot 170x336 < 310x320 - the narrow window wins
  EXPECT_EQ(best.visibleCols, 1);
  EXPECT_THROW(FitSize(TGridMetrics{{40}}, 0, 100, 100, TDragEdge::Right), Exception);
}

}  // namespace
}  // namespace vardo::guitest
