// The elevation view: the shapes and world range built from the project, the
// fit to the window's aspect, the depth read-out, the printed page, and its
// opening from the main window.
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include "app/gui/elevation_view.h"
#include "app/project/program_data.h"
#include "gui_test_support.h"

namespace vardo::guitest {
namespace {

// Moves the pointer over a widget with no button held, as the platform reports it.
void MoveMouse(QWidget& widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
}

struct Layer {
  int soilType;
  long double bottom;
};

class ElevationViewTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    QLocale::setDefault(QLocale::c());
    RegisterElevationView(*window);
  }

  // Replaces the project's layers and shaft values.
  void SetProject(const std::vector<Layer>& layers, long double d, long double ratio, long double angle,
                  long double length) {
    TGridTable& D = window->Tables().D();
    D.SetRowCount(0);
    D.SetRowCount(static_cast<int>(layers.size()));
    for (std::size_t i = 0; i < layers.size(); ++i) {
      D.Cells(kLayerSoilType, static_cast<int>(i)).SetAsInteger(layers[i].soilType);
      D.Cells(kLayerDepth, static_cast<int>(i)).SetAsFloat(layers[i].bottom);
    }
    TProgramData& p = window->Project();
    p.FShaft[kShaftMinDiameter] = d;
    p.FShaft[kShaftBellRatio] = ratio;
    p.FShaft[kShaftBellAngle] = angle;
    p.FShaftLength = length;
  }

  // A view of the current project with a client area of width x height.
  std::unique_ptr<TDlgSideView> View(int width, int height) {
    auto view = std::make_unique<TDlgSideView>([this]() -> const TProgramData& { return window->Project(); });
    view->resize(width, height);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_EQ(view->size(), QSize(width, height));
    return view;
  }
};

TEST_F(ElevationViewTest, AProjectWithoutLayersShowsAnEmptyWindowWithTheDefaultRange) {
  SetProject({}, 3, 0, 0, 40);
  auto view = View(400, 200);
  EXPECT_TRUE(view->Elevation().shapes.empty());
  EXPECT_TRUE(view->Elevation().layers.empty());
  // The default range, 20 by 10, fitted to the drawing area.
  const TDrawingArea area = view->DrawingArea();
  const double a = (static_cast<double>(area.width) / area.height) / 2;
  const TWorldWindow& w = view->CurrentWindow();
  EXPECT_NEAR(static_cast<double>(w.xmin), a >= 1 ? -10 * a : -10, 1e-9);
  EXPECT_NEAR(static_cast<double>(w.xmax), a >= 1 ? 10 * a : 10, 1e-9);
  EXPECT_EQ(w.ymin, 0);
  EXPECT_NEAR(static_cast<double>(w.ymax), a >= 1 ? 10 : 10 / a, 1e-9);
  EXPECT_FALSE(view->IsDisabled());
}

// Shapes for straight and belled shafts, with and without a shaft length.
struct ShapeCase {
  const char* name;
  long double ratio, angle, length;
  std::size_t shapes;
  long double drawnBottom;  // world y of the stem's foot: length + 2·DSTART
};

TEST_F(ElevationViewTest, StraightShaftHasTheStemBelledOneTheBellToo) {
  // DSTART 3 ft; layers to 20 and 50 ft. The stick-up is 2·3 = 6 ft.
  const ShapeCase cases[] = {
      {"straight", 0, 0, 40, 1, 46},
      {"bell ratio without angle", 3, 0, 40, 1, 46},
      {"belled 45 degrees", 3, 45, 40, 2, 46},
      {"no shaft length: deepest bottom", 0, 0, 0, 1, 56},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetProject({{2, 20}, {1, 50}}, 3, c.ratio, c.angle, c.length);
    auto view = View(648, 460);
    const auto& shapes = view->Elevation().shapes;
    ASSERT_EQ(shapes.size(), c.shapes);
    const TElevationShape& stem = shapes[0];
    EXPECT_EQ(stem.p0.x, -1.5);
    EXPECT_EQ(stem.p1.x, 1.5);
    EXPECT_EQ(stem.p0.y, 0);
    EXPECT_EQ(stem.p2.y, c.drawnBottom);
    EXPECT_EQ(stem.p3.y, c.drawnBottom);
    if (c.shapes == 2) {
      // Bell: base 3·3 = 9 ft wide; it overhangs h = 3·(3-1)/2 = 3 ft on each
      // side, and at 45° from the vertical it rises 3 ft: from y 43 to 46.
      const TElevationShape& bell = shapes[1];
      EXPECT_EQ(bell.p0.x, -1.5);
      EXPECT_EQ(bell.p1.x, 1.5);
      EXPECT_NEAR(static_cast<double>(bell.p0.y), 43, 1e-9);
      EXPECT_EQ(bell.p2.x, -4.5);
      EXPECT_EQ(bell.p3.x, 4.5);
      EXPECT_EQ(bell.p2.y, 46);
      EXPECT_EQ(view->Elevation().base.xmin, -4.5);
      EXPECT_EQ(view->Elevation().base.xmax, 4.5);
    }
    // The world range reaches the deepest boundary, drawn at 50 + 6 = 56 ft.
    EXPECT_EQ(view->Elevation().base.ymax, std::max<long double>(c.drawnBottom, 56));
  }
}

TEST_F(ElevationViewTest, WithoutAShaftLengthTheProjectIsLeftUnchanged) {
  SetProject({{2, 20}, {1, 50}}, 3, 0, 0, 0);
  window->Tables().SetModified(false);
  auto view = View(648, 460);
  view->FormActivate();
  EXPECT_EQ(view->Elevation().shaftLength, 50);
  EXPECT_EQ(window->Project().FShaftLength, 0);
  EXPECT_FALSE(window->Tables().IsModified());
}

TEST_F(ElevationViewTest, AWideWindowStretchesXSymmetricallyATallOneYDownward) {
  // Straight shaft DSTART 3 to 94 ft: world x -1.5..1.5, y 0..100 (94 + 6).
  SetProject({{2, 94}}, 3, 0, 0, 94);
  {
    SCOPED_TRACE("wide");
    auto view = View(600, 400);
    // a = (aw/ah)/(3/100) over the drawing area: x -1.5a..1.5a, y unchanged.
    const TDrawingArea area = view->DrawingArea();
    const double a = (static_cast<double>(area.width) / area.height) / (3.0 / 100);
    const TWorldWindow& w = view->CurrentWindow();
    EXPECT_NEAR(static_cast<double>(w.xmin), -1.5 * a, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.xmax), 1.5 * a, 1e-9);
    EXPECT_EQ(w.ymin, 0);
    EXPECT_EQ(w.ymax, 100);
  }
  {
    SCOPED_TRACE("tall");
    // A drawing wider than it is deep: layers to 4 ft, DSTART 10 ft: x -5..5,
    // y 0..24; on a tall drawing area a = (aw/ah)/(10/24) < 1: y 0..24/a.
    SetProject({{1, 4}}, 10, 0, 0, 4);
    auto view = View(200, 500);
    const TDrawingArea area = view->DrawingArea();
    const double a = (static_cast<double>(area.width) / area.height) / (10.0 / 24);
    ASSERT_LT(a, 1);
    const TWorldWindow& w = view->CurrentWindow();
    EXPECT_EQ(w.xmin, -5);
    EXPECT_EQ(w.xmax, 5);
    EXPECT_EQ(w.ymin, 0);
    EXPECT_NEAR(static_cast<double>(w.ymax), 24 / a, 1e-9);
  }
}

TEST_F(ElevationViewTest, TheReadOutAtTheGroundLineShowsTheStickUp) {
  // World y 0..100 over the drawing area's rows, which start one text
  // height down: the ground (y = 2·3 = 6) is 6 % of the way down.
  SetProject({{2, 20}, {1, 94}}, 3, 0, 0, 94);
  auto view = View(600, 400);
  const TDrawingArea area = view->DrawingArea();
  EXPECT_GT(area.top, 0);
  EXPECT_EQ(view->windowTitle(), "Elevation View");
  // One row is 100 / area.height of depth: the read-out is the row's depth.
  for (int depth : {6, 26}) {  // the ground, and 20 ft below it
    SCOPED_TRACE(depth);
    const int row = WorldToPixelY(view->CurrentWindow(), depth, area.height);
    MoveMouse(*view, QPoint(300, area.top + row));
    const QString title = view->windowTitle();
    ASSERT_TRUE(title.startsWith("  Depth: "));
    EXPECT_NEAR(title.mid(9).toDouble(), depth, 0.05 + 100.0 / area.height);
  }
}

TEST_F(ElevationViewTest, ThePrintButtonAndCaptionStandOutsideTheDrawing) {
  SetProject({{2, 12}, {1, 60}}, 3, 0, 0, 60);
  for (QSize size : {QSize(648, 460), QSize(300, 220), QSize(1300, 900)}) {
    SCOPED_TRACE(size.width());
    auto view = View(size.width(), size.height());
    const TDrawingArea area = view->DrawingArea();
    const QRect drawing(area.left, area.top, area.width, area.height);
    const QRect button = view->PrintButton()->geometry();
    EXPECT_FALSE(drawing.intersects(button));
    EXPECT_TRUE(view->rect().contains(button));
    // The deepest layer's bottom (60 + 6 ft) is drawn inside the area.
    EXPECT_LE(WorldToPixelY(view->CurrentWindow(), 66, area.height), area.height);
  }
}

TEST_F(ElevationViewTest, ADegenerateDrawingDisablesTheViewAndItsReadOut) {
  // No diameter: the world has no width, the fit fails.
  SetProject({{2, 20}}, 0, 0, 0, 20);
  auto view = View(300, 300);
  EXPECT_TRUE(view->IsDisabled());
  MoveMouse(*view, QPoint(100, 100));
  EXPECT_EQ(view->windowTitle(), "Elevation View");
  // It stays so for the rest of its life, even once the project is mended.
  SetProject({{2, 20}}, 3, 0, 0, 20);
  view->FormActivate();
  EXPECT_TRUE(view->IsDisabled());
}

TEST_F(ElevationViewTest, ScreenAndPrintedLabelsNameTheSoilByType) {
  EXPECT_EQ(ScreenLayerLabel(1, "0", "12.5"), "depth= 0 - 12.5; Sand");
  EXPECT_EQ(ScreenLayerLabel(2, "0", "10"), "depth= 0 - 10; Clay");
  EXPECT_EQ(ScreenLayerLabel(6, "10", "20"), "Weak Rock");
  EXPECT_EQ(ScreenLayerLabel(8, "1", "2"), "depth= 1 - 2; Gravelly Sand");
  EXPECT_EQ(PrintedLayerLabel(6, "10", "20"), "depth= 10 - 20; Soft Rock");
  EXPECT_EQ(PrintedLayerLabel(5, "10", "20"), "depth= 10 - 20; Decomposed Rock");
  EXPECT_TRUE(ScreenLabelBelowTop(9));
  EXPECT_FALSE(ScreenLabelBelowTop(4));
}

TEST_F(ElevationViewTest, PrintPutsTheProfileOnALandscapePage) {
  SetProject({{2, 20}, {1, 50}}, 3, 3, 45, 40);
  auto view = View(648, 460);
  const fs::path pdf = dir / "profile.pdf";
  bool asked = false;
  view->SetPrinterChooser([&](QPrinter& printer) {
    asked = true;
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.docName(), "Soil-Pile Profile");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  });
  QTest::mouseClick(view->PrintButton(), Qt::LeftButton);
  EXPECT_TRUE(asked);
  const std::string text = ReadText(pdf);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.rfind("%PDF", 0), 0u);

  // The page drawn on an image: the shaft's black fill crosses the middle of
  // the page below the ground line, and the margins stay clear.
  QImage page(1100, 850, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    view->Draw2(painter, page.rect());
  }
  // The stem's foot is at y 46 of 56: row 0.8·850·46/56 + 85 = 644; its axis
  // at the middle column.
  EXPECT_EQ(page.pixelColor(550, 600), QColor(Qt::black));
  EXPECT_EQ(page.pixelColor(550, 30), QColor(Qt::white));
}

TEST_F(ElevationViewTest, ComputationMenuAndToolButtonOpenOneViewThatFollowsEdits) {
  SetProject({{2, 20}, {1, 50}}, 3, 0, 0, 40);
  QAction* item = Action("ViewSoil");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  QMenu* menu = OpenMenu(Qt::Key_C, "ComputationMenu");
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_V);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->MdiArea()->subWindowList().size() == 1; }, 2000));
  QMdiSubWindow* sub = window->MdiArea()->subWindowList().front();
  auto* view = qobject_cast<TDlgSideView*>(sub->widget());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(sub->windowTitle(), "Elevation View");
  EXPECT_EQ(view->Elevation().layers.size(), 2u);

  // The tool button brings the same window forward rather than a second one.
  QAction* button = Action("ToolSoilProfile");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  button->trigger();
  EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);

  // An edit made while another window is active shows when the view is active again.
  auto* other = window->AddChildWindow(new QLabel("another window"));
  window->MdiArea()->setActiveSubWindow(other);
  SetProject({{2, 20}, {1, 50}, {4, 70}}, 3, 0, 0, 60);
  window->MdiArea()->setActiveSubWindow(sub);
  EXPECT_EQ(view->Elevation().layers.size(), 3u);
  EXPECT_EQ(view->Elevation().shapes[0].p2.y, 66);

  sub->close();
  QTest::qWait(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  button->trigger();
  EXPECT_EQ(window->MdiArea()->subWindowList().size(), 2);
}

}  // namespace
}  // namespace vardo::guitest
