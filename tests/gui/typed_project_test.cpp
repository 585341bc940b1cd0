// A project typed from nothing through the data dialogs and the table
// windows (clay over sand, a belled-free shaft, a water table, the design
// method) is the same project, value for value, as the one written by hand
// in the project file format, and it runs.
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include "app/gui/grid_view.h"

#include "app/gui/data_edit_widget.h"
#include "app/gui/data_windows.h"
#include "app/gui/dialogs/scalar_dialogs.h"
#include "app/gui/dialogs/shaft_dialog.h"
#include "app/gui/entry_messages.h"
#include "app/gui/table_form.h"
#include "app/gui/analysis_run.h"
#include "data_windows_fixture.h"

namespace vardo::guitest {
namespace {

// Stiff clay to 10 ft over medium dense sand to 30 ft; a 3 to 5 ft shaft 60 ft
// long, water at 8 ft, factors of safety 2.5 and 3, ASD.
constexpr const char* kHandWritten =
    "Clay over sand, typed\r\n"
    "1 \r\n"
    "2 1 1 1 1 2\r\n"
    "3 5 0 0 5 0 3600000\r\n"
    "2 8 60 2.5 3\r\n"
    "2 10 \r\n"
    "0 115 0.0 1200 0 0 0 1 1 \r\n"
    "0 118 0.0 1500 0 0 0 1 1 \r\n"
    "0 0\r\n"
    "1 30 \r\n"
    "0.0 120 0 0.0 12 0 0 1 1 \r\n"
    "0.0 122 0 0.0 22 0 0 1 1 \r\n"
    "2 \r\n"
    "0 0 \r\n";

// The texts of the typed cells of a table: row, grid column, text.
std::vector<Cell> TypedCells(const TGridTable& table) {
  std::vector<Cell> cells;
  for (int v = 0; v < table.VisibleColumnCount(); ++v) {
    TColumn& column = table.VisibleColumns(v);
    if (column.HasControls()) continue;
    for (int r = 0; r < table.RowCount(); ++r) cells.push_back({r, v, column.GetText(r)});
  }
  return cells;
}

using TypedProjectTest = DataWindowsTest;

TEST_F(TypedProjectTest, AProjectTypedThroughTheWindowsEqualsTheHandWrittenFile) {
  // The hand-written file, read and saved by the program, and what its
  // tables hold, cell by cell as the user sees them.
  fs::path hand = dir / "hand.vrd";
  WriteText(hand, kHandWritten);
  window->OpenFileName(QString::fromStdString(hand.string()), true);
  ASSERT_EQ(window->Tables().D().RowCount(), 2);
  std::vector<Cell> layerCells = TypedCells(window->Tables().D());
  std::vector<std::vector<Cell>> soilCells;
  for (int r = 0; r < 2; ++r) soilCells.push_back(TypedCells(*window->Tables().D().Cells(2, r).AsTable()));
  dialogs.saveAsAnswer = QString::fromStdString((dir / "resaved.vrd").string());
  ASSERT_TRUE(window->FileSaveAsClick());

  // From nothing.
  window->Tables().SetModified(false);
  window->FileNewClick();
  ASSERT_EQ(window->Tables().D().RowCount(), 1);

  auto* title = Open<TdlgTitle>("DataTitle", "dlgTitle");
  Type(title->TitleEdit(), "Clay over sand, typed");
  Action("MethodASD")->trigger();
  auto* shaft = Open<TfrmShaftpeneta>("DataShaft", "frmShaftpeneta");
  QList<TDataEdit*> shaftFields = shaft->findChildren<TDataEdit*>();
  const char* shaftValues[] = {"3", "5", "0", "0", "5", "0", "3600000"};
  for (int k = 0; k < 7; ++k) Type(shaftFields[k], shaftValues[k]);
  auto* water = Open<TfrmWaterDepth>("DataWaterTable", "frmWaterDepth");
  Type(water->findChild<TDataEdit*>(), "8");
  auto* length = Open<TLoadingDialog>("ShaftLength", "frmPenetration");
  Type(length->ValueField(), "6*10");
  length->Compression()->click();
  auto* safety = Open<TfrmSafetyFactor>("DataSafetyFactor", "frmSafetyFactor");
  QList<TDataEdit*> safetyFields = safety->findChildren<TDataEdit*>();
  Type(safetyFields[0], "2.5");
  Type(safetyFields[1], "3");

  Action("DataSoilLayers")->trigger();
  auto* layers = dynamic_cast<TTableForm*>(window->Tables().D().Form());
  ASSERT_NE(layers, nullptr);
  QTest::mouseClick(layers->AddButton(), Qt::LeftButton);
  auto* first = qobject_cast<QComboBox*>(layers->Grid()->cellWidget(0, 0));
  first->setCurrentIndex(1);  // clay
  emit first->activated(1);
  QApplication::processEvents();
  for (const Cell& cell : layerCells) TypeCell(layers, cell);
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    QTest::mouseClick(qobject_cast<QPushButton*>(layers->Grid()->cellWidget(r, 2)), Qt::LeftButton);
    auto* soil = dynamic_cast<TTableForm*>(window->Tables().D().Cells(2, r).AsTable()->Form());
    ASSERT_NE(soil, nullptr);
    for (const Cell& cell : soilCells[r]) TypeCell(soil, cell);
    EXPECT_TRUE(soil->SubWindow()->close());
  }
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();

  dialogs.saveAsAnswer = QString::fromStdString((dir / "typed.vrd").string());
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);  // the Save As of a new project
  EXPECT_EQ(ReadText(dir / "typed.vrd"), ReadText(dir / "resaved.vrd"));
  EXPECT_EQ(ReadText(dir / "typed.vrd"), kHandWritten);

  window->CompRunClick();
  ASSERT_FALSE(dialogs.messages.empty());
  // The profile ends at the proposed length: the engine warns, and the
  // message after the run says so.
  EXPECT_EQ(dialogs.messages.back(),
            "Computations are completed.\nPlease, check output file for results or error messages.\n\n"
            "The run notes hold 1 warning; the first:\nPLEASE PROVIDE THE SOIL DEPTH THAT IS "
            "TWO-DIAMETER DEEPER THAN THE TIP OF DRILLED SHAFTS\n\n" +
                std::string(kAllNotesHint));
  EXPECT_TRUE(fs::exists(dir / "typed.vro"));
}

}  // namespace
}  // namespace vardo::guitest
