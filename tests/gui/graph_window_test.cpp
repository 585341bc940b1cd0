// The graph window: zooming, the legend and its menu items, the dialogs,
// saving; and the Graphics menu of the main window after a real run.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "app/graphics/plot_geometry.h"
#include "app/gui/graph_dialogs.h"
#include "app/gui/graph_window.h"
#include "app/gui/result_graph_host.h"
#include "tests/gui/gui_test_support.h"

namespace vardo::guitest {
namespace {

// A depth graph of n straight curves: curve i runs from (0, 0) to
// ((i + 1) * 10, 100) in 11 points; full range x 0..n*10 rounded, y 0..100.
void FillCurves(TGraphPlot& plot, int n) {
  plot.Caption = "Ultimate Skin Friction vs Depth";
  plot.XCaption = "Skin Friction ";
  plot.YCaption = "Depth ";
  plot.SetLineCount(n);
  plot.SetPointCount(11);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= 10; ++j) plot.Points(i, j) = {(i + 1) * j * 1.0L, j * 10.0L};
}

class GraphWindowTest : public ::testing::Test {
 protected:
  void Open(int curves) {
    FillCurves(plot, curves);
    ASSERT_TRUE(ComputeRange(plot, full));
    form = std::make_unique<TPlotForm>(plot, full, dialogs);
    form->resize(900, 650);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  // The pixel of a value on the window's plot.
  QPoint At(long double x, long double y) const {
    const TPixel p = ValueToPixel(form->View(), form->Layout().Plot, plot.XOnTop, x, y);
    return {p.X, p.Y};
  }
  TFloatPoint ValueAt(QPoint p) const {
    return PixelToValue(form->View(), form->Layout().Plot, plot.XOnTop, p.x(), p.y());
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(form.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(form.get(), to);
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, to);
  }
  QList<QAction*> CurveItems() const {
    QList<QAction*> items;
    for (QAction* a : form->PlotMenu()->actions())
      if (a->objectName().startsWith("Curve")) items.append(a);
    return items;
  }

  TempFolder dir;
  FakeDialogs dialogs;
  TGraphPlot plot;
  TAxisRange full;
  std::unique_ptr<TPlotForm> form;
};

TEST_F(GraphWindowTest, ABandOfOnePixelColumnOrRowDoesNotZoom) {
  Open(3);
  const QPoint start = At(10, 40);
  for (QPoint end : {QPoint(start.x(), start.y() + 80), QPoint(start.x() + 80, start.y())}) {
    SCOPED_TRACE(end.x() - start.x());
    Drag(start, end);
    EXPECT_EQ(form->View(), full);
  }
}

TEST_F(GraphWindowTest, ABandNarrowerThanATwentiethShowsATwentiethCentredInsideTheFullRange) {
  Open(3);  // full range x 0..30, y 0..100
  ASSERT_EQ(full, (TAxisRange{0, 30, 0, 100}));
  struct Case {
    const char* name;
    long double x0, y0, x1, y1;  // band corners, values
  };
  for (const Case& c :
       {Case{"middle", 14, 40, 14.5L, 42}, Case{"at the full range's corner", 0.2L, 0.5L, 0.6L, 1.5L},
        Case{"dragged upwards and left", 29.8L, 99, 29.2L, 98}}) {
    SCOPED_TRACE(c.name);
    const QPoint a = At(c.x0, c.y0), b = At(c.x1, c.y1);
    const TFloatPoint va = ValueAt(a), vb = ValueAt(b);
    Drag(a, b);
    const TAxisRange& v = form->View();
    // A twentieth of 30 is 1.5 and of 100 is 5.
    EXPECT_NEAR(static_cast<double>(v.XMax - v.XMin), 1.5, 1e-9);
    EXPECT_NEAR(static_cast<double>(v.YMax - v.YMin), 5, 1e-9);
    EXPECT_GE(v.XMin, 0);
    EXPECT_LE(v.XMax, 30);
    EXPECT_GE(v.YMin, 0);
    EXPECT_LE(v.YMax, 100);
    // Centred on the band unless the full range's edge pushes it back.
    const long double cx = std::clamp((va.X + vb.X) / 2, 0.75L, 29.25L);
    const long double cy = std::clamp((va.Y + vb.Y) / 2, 2.5L, 97.5L);
    EXPECT_NEAR(static_cast<double>((v.XMin + v.XMax) / 2), static_cast<double>(cx), 1e-9);
    EXPECT_NEAR(static_cast<double>((v.YMin + v.YMax) / 2), static_cast<double>(cy), 1e-9);
    // Back to the full view for the next case: two right clicks double
    // 1/20 four times over, never beyond the full range.
    const TPixelRect& r = form->Layout().Plot;
    const QPoint centre((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    for (int i = 0; i < 6; ++i) QTest::mousePress(form.get(), Qt::RightButton, {}, centre);
    EXPECT_EQ(form->View(), full);
  }
}

TEST_F(GraphWindowTest, AWideBandShowsExactlyTheDraggedValues) {
  Open(3);
  const QPoint a = At(6, 20), b = At(21, 70);
  const TFloatPoint va = ValueAt(a), vb = ValueAt(b);
  Drag(b, a);  // lower value first whichever way it was dragged
  EXPECT_EQ(form->View(), (TAxisRange{va.X, vb.X, va.Y, vb.Y}));
}

TEST_F(GraphWindowTest, RightClickAtTheEdgeOfAZoomedViewStaysInsideTheFullRange) {
  Open(3);
  // Right click at full view changes nothing.
  QTest::mousePress(form.get(), Qt::RightButton, {}, At(3, 3));
  EXPECT_EQ(form->View(), full);
  Drag(At(2, 10), At(8, 30));
  const TAxisRange zoomed = form->View();
  const long double w = zoomed.XMax - zoomed.XMin, h = zoomed.YMax - zoomed.YMin;
  // At the zoomed view's top-left corner (x 2, y 10): the doubled view would
  // reach below 0, so it is shifted to start at the full range's minimum.
  const TPixelRect& r = form->Layout().Plot;
  QTest::mousePress(form.get(), Qt::RightButton, {}, QPoint(r.Left, r.Top));
  const TAxisRange& v = form->View();
  EXPECT_NEAR(static_cast<double>(v.XMax - v.XMin), static_cast<double>(2 * w), 1e-9);
  EXPECT_NEAR(static_cast<double>(v.YMax - v.YMin), static_cast<double>(2 * h), 1e-9);
  EXPECT_EQ(v.XMin, 0);
  EXPECT_EQ(v.YMin, 0);
}

TEST_F(GraphWindowTest, TwentyFiveCurvesOpenWithTwentyInLegendAndMenuAndAllInTheActiveCurvesDialog) {
  Open(25);
  EXPECT_EQ(form->Legend()->count(), 20);
  const QList<QAction*> items = CurveItems();
  ASSERT_EQ(items.size(), 20);
  EXPECT_EQ(items[19]->text(), "Curve #20");
  EXPECT_EQ(items[19]->data().toInt(), 19);
  EXPECT_EQ(form->Legend()->item(0)->text(), "Curve #1 *");
  EXPECT_FALSE(plot.Lines(20).Active);

  // The dialog lists every curve; activating all gives 25 legend entries.
  int listed = 0;
  OnNextDialog([&listed](QWidget* w) {
    auto* dialog = qobject_cast<TfrmActiveLines*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Active Curves");
    listed = dialog->List()->count();
    EXPECT_EQ(dialog->List()->item(19)->text(), " yes :   Curve #20");
    EXPECT_EQ(dialog->List()->item(20)->text(), " no  :   Curve #21");
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == "Activate All") QTest::mouseClick(b, Qt::LeftButton);
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == "&OK") QTest::mouseClick(b, Qt::LeftButton);
  });
  form->PlotMenu()->findChild<QAction*>("ActiveCurves")->trigger();
  EXPECT_EQ(listed, 25);
  EXPECT_EQ(form->Legend()->count(), 25);
  EXPECT_EQ(CurveItems().size(), 25);
  EXPECT_EQ(CurveItems()[24]->data().toInt(), 24);
}

TEST_F(GraphWindowTest, HidingACurveKeepsItsLegendEntryAndTheOthersColours) {
  Open(4);
  const std::vector<TCurveStyle> before = CurveStyles(plot);
  CurveItems()[1]->trigger();
  EXPECT_FALSE(plot.Lines(1).Shown);
  EXPECT_EQ(form->Legend()->count(), 4);
  EXPECT_EQ(form->Legend()->item(1)->text(), "Curve #2");
  EXPECT_EQ(form->Legend()->item(2)->text(), "Curve #3 *");
  const std::vector<TCurveStyle> after = CurveStyles(plot);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i].Position, before[i].Position);
    EXPECT_EQ(after[i].Drawn, i != 1);
  }
  // A double-click on the legend entry shows the curve again.
  const QRect entry = form->Legend()->visualItemRect(form->Legend()->item(1));
  QTest::mouseDClick(form->Legend()->viewport(), Qt::LeftButton, {}, entry.center());
  EXPECT_TRUE(plot.Lines(1).Shown);
  EXPECT_EQ(form->Legend()->item(1)->text(), "Curve #2 *");
}

TEST_F(GraphWindowTest, SavingAtTheDefaultAttributesGivesA432By288Bitmap) {
  Open(3);
  TdlgFormat attributes;
  ASSERT_TRUE(attributes.ReadEntries());  // 6 x 4 in at 72 pixels per inch
  std::string error;
  const fs::path file = dir / "graph.bmp";
  ASSERT_TRUE(form->SaveToFile(QString::fromStdString(file.string()), attributes.Size(), error)) << error;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(file.string()), "BMP"));
  EXPECT_EQ(image.size(), QSize(432, 288));
  EXPECT_EQ(dir.Names(), std::set<std::string>{"graph.bmp"});
}

TEST_F(GraphWindowTest, SaveToDiskWritesTheFileTypeChosenInTheDialog) {
  Open(3);
  dialogs.graphTypeAnswer = 1;  // PNG
  dialogs.graphAnswer = QString::fromStdString((dir / "graph").string());
  OnNextDialog([](QWidget* w) {
    ASSERT_EQ(w->windowTitle(), "Save Attributes");
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == "OK") QTest::mouseClick(b, Qt::LeftButton);
  });
  form->PlotMenu()->findChild<QAction*>("SaveToDisk")->trigger();
  ASSERT_EQ(dialogs.graphFilters.size(), 1u);
  EXPECT_EQ(dialogs.graphFilters[0], TPlotForm::SaveFilters());
  EXPECT_EQ(ReadText(dir / "graph.png").substr(1, 3), "PNG");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(GraphWindowTest, SaveToDiskGivesThePictureAsked) {
  // A typed extension decides the format whatever type the dialog shows; a
  // name without one takes the type shown, PNG unless the user changed it.
  // The picture starts at the window's size and keeps every colour.
  struct Case {
    const char* typed;
    int type;  // the dialog's file type: -1 as it opens, 0 bitmap
    const char* saved;
    const char* format;
  };
  const Case cases[] = {{"combined.png", 0, "combined.png", "PNG"},
                        {"combined", -1, "combined.png", "PNG"},
                        {"settle.bmp", -1, "settle.bmp", "BMP"}};
  Open(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs.graphTypeAnswer = c.type;
    dialogs.graphAnswer = QString::fromStdString((dir / c.typed).string());
    QString shownWidth;
    OnNextDialog([&](QWidget* w) {
      shownWidth = w->findChild<QLineEdit*>("Width")->text();
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "OK") QTest::mouseClick(b, Qt::LeftButton);
    });
    form->PlotMenu()->findChild<QAction*>("SaveToDisk")->trigger();
    EXPECT_FALSE(shownWidth.isEmpty());
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString((dir / c.saved).string()), c.format));
    EXPECT_GE(image.width(), form->width());
    EXPECT_GE(image.height(), form->height());
    EXPECT_GE(image.depth(), 24);
    // The curves keep their palette colours: blue and red are in the picture.
    bool blue = false, red = false;
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2) {
        const QColor pixel = image.pixelColor(x, y);
        blue = blue || pixel == QColor(0, 0, 255);
        red = red || pixel == QColor(255, 0, 0);
      }
    EXPECT_TRUE(blue && red);
  }
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"combined.png", "settle.bmp"}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(GraphWindowTest, AnImageThatCannotBeAllocatedTellsTheUser) {
  Open(3);
  dialogs.graphTypeAnswer = 0;  // bitmap
  dialogs.graphAnswer = QString::fromStdString((dir / "huge.bmp").string());
  OnNextDialog([](QWidget* w) {
    w->findChild<QLineEdit*>("PixelsPerInch")->setText("2147483647");
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == "OK") QTest::mouseClick(b, Qt::LeftButton);
  });
  form->PlotMenu()->findChild<QAction*>("SaveToDisk")->trigger();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"There is not enough memory to complete this task."});
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(GraphWindowTest, ClosingTheTitleDialogThroughItsSystemMenuAppliesTheTitle) {
  Open(3);
  OnNextDialog([](QWidget* w) {
    ASSERT_EQ(w->windowTitle(), "Graph Caption");
    auto* edit = w->findChild<QLineEdit*>("edtCaption");
    edit->setFocus();
    QTest::keyClicks(edit, "Pier 7, boring B-2");
    QTest::mouseClick(w->findChild<QRadioButton*>("rbBottom"), Qt::LeftButton);
    w->close();  // the system menu's Close
  });
  form->PlotMenu()->findChild<QAction*>("GraphTitle")->trigger();
  EXPECT_EQ(plot.Title, "Pier 7, boring B-2");
  EXPECT_FALSE(plot.TitleOnTop);
}

TEST_F(GraphWindowTest, TheReadOutShowsTheValuesUnderThePointer) {
  Open(3);
  QTest::mouseMove(form.get(), At(12, 35));
  const TFloatPoint v = ValueAt(At(12, 35));
  EXPECT_EQ(form->windowTitle().toStdString(),
            "Ultimate Skin Friction vs Depth X: " + GeneralNumber(v.X, 5) + " Y: " + GeneralNumber(v.Y, 5));
}

// What the Plot menu offers, by the graph: the soil-layer item only with
// layer lines, the wall item only with wall lines (enabled with the strip),
// font size and line width only when the graph allows them.
TEST_F(GraphWindowTest, ThePlotMenuShowsItsItemsByTheGraph) {
  struct Case {
    const char* name;
    int layers, walls;
    bool showLayers, fontWidth;
    bool layerItem, wallItem, wallEnabled, fontItems;
  };
  for (const Case& c : {Case{"plain graph", 0, 0, false, true, false, false, false, true},
                        Case{"with layers", 2, 0, false, true, true, false, false, true},
                        Case{"with a wall, strip off", 3, 1, false, true, true, true, false, true},
                        Case{"with a wall, strip on", 3, 1, true, true, true, true, true, true},
                        Case{"fixed font and width", 0, 0, false, false, false, false, false, false}}) {
    SCOPED_TRACE(c.name);
    form.reset();
    plot = TGraphPlot();
    plot.SetLayerLineCount(c.layers);
    plot.WallLineCount = c.walls;
    plot.ShowLayers = c.showLayers;
    plot.ShowFontWidth = c.fontWidth;
    plot.Markers = 3;
    Open(2);
    QMenu* menu = form->PlotMenu();
    emit menu->aboutToShow();
    EXPECT_EQ(menu->findChild<QAction*>("ShowSoilLayer")->isVisible(), c.layerItem);
    EXPECT_EQ(menu->findChild<QAction*>("ShowSoilLayer")->isChecked(), c.showLayers);
    EXPECT_EQ(menu->findChild<QAction*>("ShowWall")->isVisible(), c.wallItem);
    EXPECT_EQ(menu->findChild<QAction*>("ShowWall")->isEnabled(), c.wallEnabled);
    EXPECT_EQ(menu->findChild<QMenu*>("FontSizeMenu")->menuAction()->isVisible(), c.fontItems);
    EXPECT_EQ(menu->findChild<QMenu*>("LineWidthMenu")->menuAction()->isVisible(), c.fontItems);
    EXPECT_TRUE(menu->findChild<QAction*>("ShowLegend")->isChecked());
    // Printing needs no installed printer: the print dialog offers a PDF file.
    EXPECT_TRUE(menu->findChild<QAction*>("Print")->isEnabled());
    EXPECT_TRUE(menu->findChild<QAction*>("PageSetup")->isEnabled());
    // The markers submenu ticks the item of the graph's interval.
    QMenu* markers = menu->findChild<QMenu*>("MarkersMenu");
    emit markers->aboutToShow();
    QStringList ticked;
    for (QAction* a : markers->actions())
      if (a->isChecked()) ticked << a->text();
    EXPECT_EQ(ticked, QStringList{"Every &3 Incrments"});
  }
}

TEST_F(GraphWindowTest, ChoosingAMarkerIntervalOrLineWidthSetsTheGraph) {
  Open(2);
  for (QAction* a : form->PlotMenu()->findChild<QMenu*>("MarkersMenu")->actions())
    if (a->text() == "Every &10 Incements") a->trigger();
  EXPECT_EQ(plot.Markers, 10);
  for (QAction* a : form->PlotMenu()->findChild<QMenu*>("LineWidthMenu")->actions())
    if (a->text() == "4 * Default") a->trigger();
  EXPECT_EQ(plot.WidthLine, 4);
  const int legendHeight = form->Legend()->height();
  for (QAction* a : form->PlotMenu()->findChild<QMenu*>("FontSizeMenu")->actions())
    if (a->text() == "2 * Default") a->trigger();
  EXPECT_EQ(plot.SizeFont, 20);
  EXPECT_GT(form->Legend()->height(), legendHeight);
  // A new layout places the legend again inside the plot where it covers no
  // curve: the curves end in the bottom-right corner, so at the top right.
  const TPixelRect& r = form->Layout().Plot;
  const QRect g = form->Legend()->geometry();
  EXPECT_EQ(g.right(), r.Right);
  EXPECT_EQ(g.top(), r.Top + 1);
  EXPECT_FALSE(CurvesCross(plot, form->View(), form->Layout(), {g.left(), g.top(), g.right(), g.bottom()}));
}

TEST_F(GraphWindowTest, TheLegendIsDraggedAndKeptInsideTheWindow) {
  Open(3);
  TLegendList* legend = form->Legend();
  const QPoint start = legend->pos();
  QWidget* surface = legend->viewport();
  const QPoint grab(10, 5);
  QTest::mousePress(surface, Qt::LeftButton, {}, grab);
  QTest::mouseMove(surface, grab + QPoint(-200, 150));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, grab + QPoint(-200, 150));
  EXPECT_EQ(legend->pos(), start + QPoint(-200, 150));
  // Far beyond the top-left corner it stops at the window's edge.
  QTest::mousePress(surface, Qt::LeftButton, {}, grab);
  QTest::mouseMove(surface, grab + QPoint(-5000, -5000));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, grab + QPoint(-5000, -5000));
  EXPECT_EQ(legend->pos(), QPoint(0, 0));
  // A resize keeps the moved legend where the user put it.
  form->resize(700, 500);
  EXPECT_EQ(legend->pos(), QPoint(0, 0));
}

TEST_F(GraphWindowTest, EditLegendRenamesTheCurvesInLegendAndMenu) {
  Open(3);
  OnNextDialog([](QWidget* w) {
    ASSERT_EQ(w->windowTitle(), "Legend");
    auto* list = w->findChild<QListWidget*>("lbLines");
    list->setCurrentRow(1);
    auto* edit = w->findChild<QLineEdit*>("edLine");
    EXPECT_EQ(edit->text(), "Curve #2");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Dia=3.5 ft");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(list->item(1)->text(), "Dia=3.5 ft");
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == "&OK") QTest::mouseClick(b, Qt::LeftButton);
  });
  form->PlotMenu()->findChild<QAction*>("EditLegend")->trigger();
  EXPECT_EQ(plot.Lines(1).Name, "Dia=3.5 ft");
  EXPECT_EQ(form->Legend()->item(1)->text(), "Dia=3.5 ft *");
  EXPECT_EQ(CurveItems()[1]->text(), "Dia=3.5 ft");
  EXPECT_EQ(plot.GetLineName(0), "Curve #1");
}

// The Graphics menu after a run of the clay and sand example with the real
// engine: every item opens its graph, maximised, with the Plot menu.
class GraphicsAfterRunTest : public MainWindowTest {
 protected:
  void SetUp() override {
    TMainFormServices services = Services();
    window = std::make_unique<TMainForm>(services);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
};

TEST_F(GraphicsAfterRunTest, EveryGraphicsItemOpensItsGraph) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  EXPECT_FALSE(window->GraphsAvailable());
  window->CompRunClick();
  ASSERT_TRUE(window->GraphsAvailable());
  auto* host = window->findChild<TResultGraphHost*>();
  ASSERT_NE(host, nullptr);
  QMenu* graphics = OpenMenu(Qt::Key_G, "GraphicsMenu");
  CloseMenu(graphics);
  for (const TResultGraphEntry& entry : ResultGraphList()) {
    const TResultGraph kind = entry.id;
    QAction* item = Action(qPrintable(QString("Graph%1").arg(static_cast<int>(kind) + 1)));
    SCOPED_TRACE(item->text().toStdString());
    EXPECT_EQ(item->text().toStdString(), entry.menuCaption);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QMdiSubWindow* sub = window->MdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* form = qobject_cast<TPlotForm*>(sub->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(&form->Plot(), &host->Graph(kind));
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_GT(form->Plot().LineCount(), 0);
    EXPECT_GT(form->Legend()->count(), 0);
    // The active graph's Plot menu stands in the menu bar, only once.
    int plotMenus = 0;
    for (QAction* a : window->menuBar()->actions())
      if (a->text() == "&Plot") {
        ++plotMenus;
        EXPECT_EQ(a->menu(), form->PlotMenu());
      }
    EXPECT_EQ(plotMenus, 1);
  }
  EXPECT_EQ(window->MdiArea()->subWindowList().size(), kResultGraphCount);
  // The depth graphs carry the soil layers; the combined load-settlement
  // graph its three curves.
  EXPECT_GT(host->Graph(TResultGraph::CombinedUltimate).LayerLineCount(), 0);
  EXPECT_EQ(host->Graph(TResultGraph::SettlementCombined).LineCount(), 3);
  // Opening the project again rebuilds the graphs from its plot data file
  // without a message and closes the windows of the old ones.
  dialogs.messages.clear();
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  EXPECT_TRUE(window->GraphsAvailable());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());

  // A damaged plot data file found on opening: no graphs, no message.
  const fs::path plotFile = dir / "pier.vrp";
  const std::string text = ReadText(plotFile);
  WriteText(plotFile, text.substr(0, text.size() / 3));
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  EXPECT_FALSE(window->GraphsAvailable());
  EXPECT_TRUE(dialogs.messages.empty());
  OpenMenu(Qt::Key_G, "GraphicsMenu");
  for (int i = 0; i < kResultGraphCount; ++i)
    EXPECT_FALSE(Action(qPrintable(QString("Graph%1").arg(i + 1)))->isEnabled()) << i;
}

}  // namespace
}  // namespace vardo::guitest
