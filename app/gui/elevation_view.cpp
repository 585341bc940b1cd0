// The elevation view (see elevation_view.h).
#include "app/gui/elevation_view.h"

#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>

#include "app/gui/main_window.h"
#include "app/project/program_data.h"

namespace vardo {

namespace {

// Depths in the labels: the shortest general form of the value.
QString DepthText(long double v) { return QLocale().toString(static_cast<double>(v), 'g', 15); }

std::string Utf8(const QString& s) { return s.toStdString(); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TDlgSideView::TDlgSideView(std::function<const TProgramData&()> project, QWidget* parent)
    : QWidget(parent), FProject(std::move(project)) {
  setWindowTitle("Elevation View");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  FLabel1 = new QLabel("Pile Geometry", this);
  FLabel1->adjustSize();
  FPrintButton = new QPushButton("Print", this);
  FPrintButton->setObjectName("Button1");
  FPrintButton->setMinimumSize(57, 33);
  FPrintButton->resize(FPrintButton->sizeHint().expandedTo(QSize(57, 33)));
  connect(FPrintButton, &QPushButton::clicked, this, &TDlgSideView::Button1Click);
  FChoosePrinter = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
  };
  resize(sizeHint());
  FormActivate();
}

void TDlgSideView::FormActivate() {
  if (FDisabled) return;
  const TProgramData& project = FProject();
  FElevation = BuildElevation(project, project.Tables().D());
  FormResize();
}

TDrawingArea TDlgSideView::DrawingArea() const {
  const int panel = std::max(FLabel1->sizeHint().width(), FPrintButton->width()) + 24;
  return ElevationDrawingArea(width(), height(), panel, fontMetrics().height());
}

void TDlgSideView::FormResize() {
  if (FDisabled) return;
  // Nothing is drawn on an empty drawing area; the fit waits for a real size.
  const TDrawingArea area = DrawingArea();
  if (area.width > 0 && area.height > 0 &&
      !FitWorldToAspect(FElevation.base, area.width, area.height, FCurrent))
    FDisabled = true;
  update();
}

void TDlgSideView::PlaceControls() {
  // The caption and the button stand in the panel right of the drawing.
  const TDrawingArea area = DrawingArea();
  FLabel1->move(area.width + 12, 16);
  FPrintButton->move(area.width + 12,
                     std::max(16 + FLabel1->height() + 8, height() - FPrintButton->height() - 16));
}

void TDlgSideView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The view is rebuilt each time its frame in the main window becomes active.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && !FWatchingFrame) {
    FWatchingFrame = true;
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
              if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) FormActivate();
            });
  }
  FormActivate();
}

void TDlgSideView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
  FormResize();
}

namespace {

// A depth written right of the shaft: a layer bottom, the ground or the water table.
struct TDepthMark {
  int row;
  QString text;
  bool water;
};

// What the ground and the layers put beside the drawing: the layer names
// (left of the shaft) with the rows they want, and the depth marks (right).
struct TElevationLabels {
  std::vector<int> nameRows;
  std::vector<QString> names;
  std::vector<TDepthMark> marks;
};

// The drawing's frame: its size in pixels, the world window it shows and the
// text height; rows measured down from the drawing's top.
struct TElevationFrame {
  const TElevation& elevation;
  const TWorldWindow& view;
  int w, h, textHeight;
  int Row(long double depth) const { return WorldToPixelY(view, depth + elevation.stickUp, h); }
};

// Draws the ground with its hatch, one line per layer bottom and the water
// table (dashed in blue, when it lies within the drawing); returns their labels.
TElevationLabels DrawGround(QPainter& painter, const TElevationFrame& f, const QColor& ink) {
  const TElevation& e = f.elevation;
  TElevationLabels labels;
  for (std::size_t i = 0; i < e.layers.size(); ++i) {
    const TElevationLayer& layer = e.layers[i];
    const int yb = f.Row(layer.bottom);
    const int yt = f.Row(layer.top);
    if (i == 0) {
      const int yg = f.Row(0);
      painter.drawLine(0, yg, f.w, yg);
      for (int j = 1; j <= 20; ++j) painter.drawLine(100 + 20 * j, yg, 115 + 20 * j, yg + 5);
      labels.marks.push_back({yg - f.textHeight, Q(DepthWithUnit(0, e.unit)), false});
    }
    painter.drawLine(0, yb, f.w, yb);
    labels.marks.push_back({yb - f.textHeight, Q(DepthWithUnit(layer.bottom, e.unit)), false});
    labels.names.push_back(QString::fromStdString(
        ScreenLayerLabel(layer.soilType, Utf8(DepthText(layer.top)), Utf8(DepthText(layer.bottom)))));
    labels.nameRows.push_back(ScreenLabelBelowTop(layer.soilType) ? yt + f.textHeight : yt);
  }
  if (!e.layers.empty() && e.waterDepth >= 0 && e.waterDepth + e.stickUp <= f.view.ymax) {
    const int yw = f.Row(e.waterDepth);
    painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    painter.drawLine(0, yw, f.w, yw);
    painter.setPen(ink);
    labels.marks.push_back(
        {yw - f.textHeight, "Water table " + Q(DepthWithUnit(e.waterDepth, e.unit)), true});
  }
  return labels;
}

}  // namespace

void TDlgSideView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const TDrawingArea area = DrawingArea();
  const int w = area.width;
  const int h = area.height;
  if (FDisabled || w <= 0 || h <= 0) return;
  painter.setClipRect(QRect(0, 0, w, height()));
  painter.translate(area.left, area.top);
  const QColor ink = palette().windowText().color();
  painter.setPen(ink);
  const QFontMetrics metrics(font());
  const int textHeight = metrics.height();
  // The shaft's extent across: labels stay left and right of it.
  int shaftLeft = w, shaftRight = 0;
  for (const TElevationShape& s : FElevation.shapes) {
    shaftLeft = std::min({shaftLeft, WorldToPixelX(FCurrent, s.p0.x, w), WorldToPixelX(FCurrent, s.p2.x, w)});
    shaftRight = std::max(
        {shaftRight, WorldToPixelX(FCurrent, s.p1.x, w), WorldToPixelX(FCurrent, s.p3.x, w)});
  }
  if (FElevation.shapes.empty()) shaftLeft = shaftRight = w / 2;

  TElevationLabels labels = DrawGround(painter, {FElevation, FCurrent, w, h, textHeight}, ink);

  // Layer names left of the shaft, depths right of it, spread so that none
  // overlaps another and shortened where the shaft leaves too little room.
  const std::vector<int> nameAt = SpreadLabelRows(labels.nameRows, textHeight, -area.top, h + textHeight);
  for (std::size_t i = 0; i < labels.names.size(); ++i)
    painter.drawText(QPoint(2, nameAt[i] + metrics.ascent()),
                     metrics.elidedText(labels.names[i], Qt::ElideRight, std::max(0, shaftLeft - 8)));
  std::vector<TDepthMark>& marks = labels.marks;
  std::stable_sort(marks.begin(), marks.end(),
                   [](const TDepthMark& a, const TDepthMark& b) { return a.row < b.row; });
  std::vector<int> wanted;
  for (const TDepthMark& m : marks) wanted.push_back(m.row);
  const std::vector<int> markAt = SpreadLabelRows(wanted, textHeight, -area.top, h + textHeight);
  const int markLeft = shaftRight + 6;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const QString text = metrics.elidedText(marks[i].text, Qt::ElideRight, std::max(0, w - markLeft - 2));
    // A label moved onto a neighbouring line stands on the window's colour.
    painter.fillRect(QRect(markLeft, markAt[i], metrics.horizontalAdvance(text), textHeight),
                     palette().window());
    painter.setPen(marks[i].water ? QColor(Qt::blue) : ink);
    painter.drawText(QPoint(markLeft, markAt[i] + metrics.ascent()), text);
  }

  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().windowText());
  for (const TElevationShape& s : FElevation.shapes) {
    auto px = [&](const TWorldPoint& p) {
      return QPoint(WorldToPixelX(FCurrent, p.x, w), WorldToPixelY(FCurrent, p.y, h));
    };
    painter.drawPolygon(QPolygon({px(s.p0), px(s.p1), px(s.p3), px(s.p2)}));
  }
}

void TDlgSideView::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  const TDrawingArea area = DrawingArea();
  if (FDisabled || area.height <= 0) return;
  const long double y = PixelToWorldY(FCurrent, event->position().toPoint().y() - area.top, area.height);
  setWindowTitle("  Depth: " + QLocale().toString(static_cast<double>(y), 'f', 1));
}

void TDlgSideView::Draw2(QPainter& painter, const QRect& page) const {
  const int W = page.width();
  const int H = page.height();
  painter.save();
  painter.translate(page.topLeft());
  painter.setPen(QPen(Qt::black, 12, Qt::SolidLine));
  painter.setBrush(Qt::NoBrush);
  painter.setFont(FLabel1->font());
  painter.fillRect(QRect(QPoint(NearestInt(0.1L * W), NearestInt(0.1L * H)),
                         QPoint(NearestInt(0.9L * W), NearestInt(0.9L * H))),
                   palette().window());
  const long double stickUp = FElevation.stickUp;
  const long double ymaxp = FElevation.layers.empty() ? 0 : FElevation.layers.back().bottom + stickUp;
  if (ymaxp > 0 && FCurrent.xmax > FCurrent.xmin) {
    // Vertically the page shows the top of the shaft to the deepest boundary
    // within the middle 80 %; across it keeps the screen's world range.
    auto py = [&](long double y) {
      return static_cast<int>(NearestInt(y / ymaxp * H * 0.8L) + NearestInt(0.1L * H));
    };
    auto px = [&](long double x) {
      return static_cast<int>(NearestInt((x - FCurrent.xmin) / (FCurrent.xmax - FCurrent.xmin) * W));
    };
    const QFontMetrics metrics(painter.font(), painter.device());
    const int left = NearestInt(0.1L * W);
    const int right = NearestInt(0.9L * W);
    const int yg = py(stickUp);
    for (std::size_t i = 0; i < FElevation.layers.size(); ++i) {
      const TElevationLayer& layer = FElevation.layers[i];
      const int yb = py(layer.bottom + stickUp);
      const int yt = py(layer.top + stickUp);
      if (i == 0) {
        painter.drawLine(left, yg, right, yg);
        for (int j = 1; j <= 10; ++j)
          painter.drawLine(NearestInt(0.35L * H) + 50 * j, yg, NearestInt(0.365L * H) + 50 * j, yg + 70);
      }
      painter.drawLine(left, yb, right, yb);
      const QString label = QString::fromStdString(
          PrintedLayerLabel(layer.soilType, Utf8(DepthText(layer.top)), Utf8(DepthText(layer.bottom))));
      painter.drawText(QPoint(NearestInt(0.15L * H), yt + metrics.height() + metrics.ascent()), label);
    }
    painter.setBrush(palette().windowText());
    for (const TElevationShape& s : FElevation.shapes) {
      auto point = [&](const TWorldPoint& p) { return QPoint(px(p.x), py(p.y)); };
      painter.drawPolygon(QPolygon({point(s.p0), point(s.p1), point(s.p3), point(s.p2)}));
    }
  }
  painter.restore();
}

bool TDlgSideView::Print(QPrinter& printer) const {
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName("Soil-Pile Profile");
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  Draw2(painter, painter.viewport());
  return painter.end();
}

void TDlgSideView::Button1Click() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName("Soil-Pile Profile");
  if (FChoosePrinter && FChoosePrinter(printer)) Print(printer);
}

void RegisterElevationView(TMainForm& form) {
  form.SetChildWindowFactory(TChildKind::Elevation, [&form]() -> QWidget* {
    return new TDlgSideView([&form]() -> const TProgramData& { return form.Project(); });
  });
}

}  // namespace vardo
