// A whole project worked through as a person would, over the real main window
// with its data windows, result graphs and elevation view: a new project,
// clay over sand typed into the soil layer table and the layers' soil tables,
// the shaft, the water table and the shaft length typed into their dialogs,
// saved under a name, run; the ultimate combined graph opened, zoomed into a
// dragged band, saved to disk as a PNG image and printed to a PDF file; the
// shaft elevation looked at; and the program left without a save question.
// Every command is chosen from its menu with the keyboard; the file, print
// and image-size dialogs are answered by the test. Each step's files are
// checked as it goes.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "app/core/word_reader.h"
#include "app/gui/data_edit_widget.h"
#include "app/gui/dialogs/scalar_dialogs.h"
#include "app/gui/dialogs/shaft_dialog.h"
#include "app/gui/elevation_view.h"
#include "app/gui/graph_window.h"
#include "app/project/project_file.h"
#include "data_windows_fixture.h"

namespace vardo::guitest {
namespace {

class WalkThrough : public DataWindowsTest {
 protected:
  void SetUp() override {
    recordGraphs = false;  // the program's own result graphs and graph windows
    DataWindowsTest::SetUp();
    RegisterElevationView(*window);
  }

  // Opens a menu of the menu bar with its Alt key and presses keys in it,
  // each in the menu then open (a submenu opens on its access key).
  void Choose(Qt::Key menuKey, const char* menuName, std::initializer_list<Qt::Key> keys) {
    // The keys go to the main window, as they would after the last command.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The menu bar's menus, the active graph's Plot menu among them.
    QTest::keyClick(window.get(), menuKey, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000))
        << menuName;
    ASSERT_EQ(QApplication::activePopupWidget()->objectName(), menuName);
    for (Qt::Key key : keys) {
      QWidget* popup = QApplication::activePopupWidget();
      ASSERT_NE(popup, nullptr) << menuName;
      QTest::keyClick(popup, key);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << menuName << ": a menu stays open";
    // The offscreen platform leaves a closed menu the active window; a
    // desktop gives the activation back to the main window, and with it the
    // focus to the window the command opened.
    QApplication::setActiveWindow(window.get());
  }

  // Chooses a soil type in the layer table's type cell by its first letter.
  static void ChooseSoilType(TTableForm* layers, int row, Qt::Key letter) {
    auto* type = qobject_cast<QComboBox*>(layers->Grid()->cellWidget(row, 0));
    ASSERT_NE(type, nullptr);
    type->setFocus();
    QTest::keyClick(type, letter);
    QApplication::processEvents();
  }

  // Opens a layer's soil table with the button of its Layer Data cell and
  // types its cells.
  void TypeSoilTable(TTableForm* layers, int row, const std::vector<Cell>& cells) {
    auto* button = qobject_cast<QPushButton*>(layers->Grid()->cellWidget(row, 2));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    auto* soil = dynamic_cast<TTableForm*>(window->Tables().D().Cells(2, row).AsTable()->Form());
    ASSERT_NE(soil, nullptr);
    ASSERT_EQ(window->MdiArea()->activeSubWindow(), soil->SubWindow());
    for (const Cell& cell : cells) TypeCell(soil, cell);
    EXPECT_TRUE(soil->SubWindow()->close());
  }

  TPlotForm* ActiveGraph() const {
    QMdiSubWindow* sub = window->MdiArea()->activeSubWindow();
    return sub != nullptr ? qobject_cast<TPlotForm*>(sub->widget()) : nullptr;
  }
};

// What the user sees in the typed cells of a table, row by row.
std::vector<std::string> Texts(const TGridTable& table, const std::vector<int>& visibleColumns) {
  std::vector<std::string> texts;
  for (int r = 0; r < table.RowCount(); ++r)
    for (int v : visibleColumns) texts.push_back(table.VisibleColumns(v).GetText(r));
  return texts;
}

TEST_F(WalkThrough, ANewProjectTypedSavedRunGraphedPrintedAndLeft) {
  // File > New: the default project, one sand layer.
  Choose(Qt::Key_F, "FileMenu", {Qt::Key_N});
  EXPECT_EQ(window->Tables().D().RowCount(), 1);

  // Data > Title.
  Choose(Qt::Key_T, "DataMenu", {Qt::Key_T});
  auto* title = Child<TdlgTitle>("dlgTitle");
  ASSERT_NE(title, nullptr);
  Type(title->TitleEdit(), "Pier 4, clay over sand");

  // Data > Soil Layer Data: stiff clay to 10 ft over medium dense sand to
  // 60 ft, each with its soil table (top and bottom of the layer).
  Choose(Qt::Key_T, "DataMenu", {Qt::Key_L});
  auto* layers = dynamic_cast<TTableForm*>(window->Tables().D().Form());
  ASSERT_NE(layers, nullptr);
  ChooseSoilType(layers, 0, Qt::Key_C);
  TypeCell(layers, {0, 1, "10"});
  QTest::mouseClick(layers->AddButton(), Qt::LeftButton);
  ASSERT_EQ(window->Tables().D().RowCount(), 2);
  // The new row is sand already (an S would go on to shale); Home keeps
  // the first type, sand.
  ChooseSoilType(layers, 1, Qt::Key_Home);
  TypeCell(layers, {1, 1, "60"});
  // Clay: unit weight (pcf) and cohesion (psf).
  TypeSoilTable(layers, 0, {{0, 0, "115"}, {1, 0, "118"}, {0, 1, "1200"}, {1, 1, "1500"}});
  // Sand: unit weight (pcf) and blow counts.
  TypeSoilTable(layers, 1, {{0, 0, "120"}, {1, 0, "122"}, {0, 2, "12"}, {1, 2, "22"}});
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();

  // Data > Drilled-Shaft Properties: 3 to 5 ft stems, no bell, a 5-ft upper
  // exclusion zone, concrete modulus 3,600,000 psi.
  Choose(Qt::Key_T, "DataMenu", {Qt::Key_D});
  auto* shaft = Child<TfrmShaftpeneta>("frmShaftpeneta");
  ASSERT_NE(shaft, nullptr);
  QList<TDataEdit*> shaftFields = shaft->findChildren<TDataEdit*>();
  ASSERT_EQ(shaftFields.size(), 7);
  const char* shaftValues[] = {"3", "5", "0", "0", "5", "0", "3600000"};
  for (int k = 0; k < 7; ++k) Type(shaftFields[k], shaftValues[k]);

  // Data > Water Table: 8 ft.
  Choose(Qt::Key_T, "DataMenu", {Qt::Key_W});
  auto* water = Child<TfrmWaterDepth>("frmWaterDepth");
  ASSERT_NE(water, nullptr);
  Type(water->findChild<TDataEdit*>(), "8");

  // Data > Computation Methods > Specify the shaft length: 40 ft, compression
  // (two 5-ft diameters above the bottom of the profile).
  Choose(Qt::Key_T, "DataMenu", {Qt::Key_C, Qt::Key_Return});
  auto* length = Child<TLoadingDialog>("frmPenetration");
  ASSERT_NE(length, nullptr);
  Type(length->ValueField(), "40");
  QTest::mouseClick(length->Compression(), Qt::LeftButton);
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();

  // File > Save As: the saved file reads back as what was typed.
  const fs::path pier = dir / "pier4.vrd";
  dialogs.saveAsAnswer = QString::fromStdString(pier.string());
  Choose(Qt::Key_F, "FileMenu", {Qt::Key_A});
  ASSERT_TRUE(fs::is_regular_file(pier));
  EXPECT_EQ(window->Project().FFileName, pier.string());
  {
    TProjectTables tables;
    TProgramData saved(tables, pier, true);
    EXPECT_EQ(saved.ReadError(), "");
    EXPECT_EQ(saved.FTitle, "Pier 4, clay over sand");
    EXPECT_EQ(saved.FWaterDepth, 8);
    EXPECT_EQ(saved.FShaftLength, 40);
    EXPECT_EQ(saved.FDesignControl, 2);
    EXPECT_EQ(saved.FShaft[0], 3);
    EXPECT_EQ(saved.FShaft[1], 5);
    EXPECT_EQ(saved.FShaft[6], 3600000);
    const TGridTable& d = tables.D();
    ASSERT_EQ(d.RowCount(), 2);
    // Soil types by their codes: 2 clay, 1 sand.
    EXPECT_EQ(Texts(d, {0, 1}), (std::vector<std::string>{"2", "10", "1", "60"}));
    EXPECT_EQ(Texts(*d.Cells(2, 0).AsTable(), {0, 1}),
              (std::vector<std::string>{"115", "1200", "118", "1500"}));
    EXPECT_EQ(Texts(*d.Cells(2, 1).AsTable(), {0, 2}), (std::vector<std::string>{"120", "12", "122", "22"}));
  }

  // Computation > Run Analysis: the report, plot data and run notes beside
  // the project; the report holds the capacity table down to 40 ft.
  Choose(Qt::Key_C, "ComputationMenu", {Qt::Key_R});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].starts_with("Computations are completed.")) << dialogs.messages[0];
  for (const char* output : {"pier4.vro", "pier4.vrp", "pier4.vrr"}) {
    SCOPED_TRACE(output);
    EXPECT_TRUE(fs::is_regular_file(dir / output));
    EXPECT_GT(fs::file_size(dir / output), 0u);
  }
  EXPECT_FALSE(fs::exists(dir / "names.dat"));
  const std::string report = ReadText(dir / "pier4.vro");
  EXPECT_NE(report.find("Pier 4, clay over sand"), std::string::npos);
  EXPECT_NE(report.find("LENGTH  VOLUME     QS      QB      QU       QBD      QDN      QU/VOLUME"),
            std::string::npos);
  EXPECT_NE(report.find("\n      6.0 "), std::string::npos);  // below the 5-ft exclusion zone
  EXPECT_NE(report.find("\n     40.0 "), std::string::npos);  // to the proposed length
  ASSERT_TRUE(window->GraphsAvailable());

  // Graphics > Combined Plots vs Depth (ultimate): a maximised graph window
  // whose Plot menu stands in the menu bar.
  Choose(Qt::Key_G, "GraphicsMenu", {Qt::Key_O});
  TPlotForm* graph = ActiveGraph();
  ASSERT_NE(graph, nullptr);
  EXPECT_GT(graph->Plot().LineCount(), 0);
  EXPECT_GT(graph->Plot().LayerLineCount(), 0);

  // A band dragged over the middle of the plot shows its values only.
  const TAxisRange full = graph->FullRange();
  const TPixelRect area = graph->Layout().Plot;
  const QPoint from(area.Left + area.Width() / 4, area.Top + area.Height() / 4);
  const QPoint to(area.Left + area.Width() * 3 / 4, area.Top + area.Height() * 3 / 4);
  QTest::mousePress(graph, Qt::LeftButton, {}, from);
  QTest::mouseMove(graph, to);
  QTest::mouseRelease(graph, Qt::LeftButton, {}, to);
  const TAxisRange zoomed = graph->View();
  EXPECT_LT(zoomed.XMax - zoomed.XMin, (full.XMax - full.XMin) * 0.6L);
  EXPECT_LT(zoomed.YMax - zoomed.YMin, (full.YMax - full.YMin) * 0.6L);
  EXPECT_GT(zoomed.XMin, full.XMin);
  EXPECT_LT(zoomed.XMax, full.XMax);

  // Plot > Save To Disk (the second item on S, after Show Soil Layer) as a
  // PNG image of the size the Save Attributes dialog holds.
  const fs::path image = dir / "pier4-combined.png";
  dialogs.graphTypeAnswer = 1;
  dialogs.graphAnswer = QString::fromStdString(image.string());
  QSize entered;
  OnNextDialog([&entered](QWidget* w) {
    ASSERT_EQ(w->windowTitle(), "Save Attributes");
    auto number = [w](const char* name) {
      return QLocale().toDouble(w->findChild<QLineEdit*>(name)->text());
    };
    const double ppi = number("PixelsPerInch");
    entered = QSize(qRound(number("Width") * ppi), qRound(number("Height") * ppi));
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return);
  });
  Choose(Qt::Key_P, "PlotMenu", {Qt::Key_S, Qt::Key_S, Qt::Key_Return});
  ASSERT_EQ(dialogs.graphFilters.size(), 1u);
  ASSERT_TRUE(fs::is_regular_file(image));
  EXPECT_EQ(ReadText(image).substr(0, 8), "\x89PNG\r\n\x1a\n");
  QImage saved;
  ASSERT_TRUE(saved.load(QString::fromStdString(image.string()), "PNG"));
  EXPECT_FALSE(entered.isEmpty());
  EXPECT_EQ(saved.size(), entered);
  EXPECT_EQ(dialogs.messages.size(), 1u) << dialogs.messages.back();

  // Plot > Print to a PDF file.
  const fs::path pdf = dir / "pier4-combined.pdf";
  dialogs.printAnswer = QString::fromStdString(pdf.string());
  Choose(Qt::Key_P, "PlotMenu", {Qt::Key_P});
  EXPECT_EQ(dialogs.printQuestions, 1);
  ASSERT_TRUE(fs::is_regular_file(pdf));
  EXPECT_EQ(ReadText(pdf).substr(0, 5), "%PDF-");
  EXPECT_GT(fs::file_size(pdf), 2000u);
  EXPECT_EQ(dialogs.messages.size(), 1u) << dialogs.messages.back();

  // Ctrl+W closes the graph, as it closes every window of the frame: the
  // active graph holds the focus, so that the frame's keys reach it.
  QPointer<QMdiSubWindow> graphFrame = window->MdiArea()->activeSubWindow();
  EXPECT_EQ(QApplication::focusWidget(), graph);
  QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return graphFrame.isNull() || !graphFrame->isVisible(); }, 2000));
  EXPECT_FALSE(window->MdiArea()->subWindowList().contains(graphFrame.data()));

  // Computation > View Shaft Elevation: the two layers and the 40-ft stem.
  Choose(Qt::Key_C, "ComputationMenu", {Qt::Key_V});
  QMdiSubWindow* sub = window->MdiArea()->activeSubWindow();
  ASSERT_NE(sub, nullptr);
  auto* view = qobject_cast<TDlgSideView*>(sub->widget());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Elevation().layers.size(), 2u);
  EXPECT_EQ(view->Elevation().layers[1].bottom, 60);
  EXPECT_EQ(view->Elevation().shaftLength, 40);

  // File > Exit: nothing changed since the save, so no question, and the
  // window closes; the folder holds the project, its outputs and the files
  // written from the graph.
  Choose(Qt::Key_F, "FileMenu", {Qt::Key_X});
  EXPECT_EQ(dialogs.saveQuestions, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000));
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"TZDATA.DAT", "pier4.vrd", "pier4.vro", "pier4.vrp",
                                                "pier4.vrr", "pier4-combined.png", "pier4-combined.pdf"}));
}

}  // namespace
}  // namespace vardo::guitest
