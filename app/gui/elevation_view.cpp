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

#include "app/gui/main_window.h"
#include "app/project/program_data.h"

namespace vardo {

namespace {

// Depths in the labels: the shortest general form of the value.
QString DepthText(long double v) { return QLocale().toString(static_cast<double>(v), 'g', 15); }

std::string Utf8(const QString& s) { return s.toStdString(); }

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

void TDlgSideView::FormResize() {
  if (FDisabled) return;
  // Nothing is drawn on an empty client area; the fit waits for a real size.
  if (width() > 0 && height() > 0 &&
      !FitWorldToAspect(FElevation.base, width(), height(), FCurrent))
    FDisabled = true;
  update();
}

void TDlgSideView::PlaceControls() {
  // The label and the button keep their places at the right-hand side.
  FLabel1->move(width() - 120, 16);
  FPrintButton->move(width() - 144, height() - 92);
}

void TDlgSideView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The view is rebuilt each time its frame in the main window becomes active.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && !FWatchingFrame) {
    FWatchingFrame = true;
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
              if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                FormActivate();
            });
  }
  FormActivate();
}

void TDlgSideView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
  FormResize();
}

void TDlgSideView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const int w = width();
  const int h = height();
  if (FDisabled || w <= 0 || h <= 0) return;
  painter.setPen(palette().windowText().color());
  const QFontMetrics metrics(font());
  const int textHeight = metrics.height();
  const long double stickUp = FElevation.stickUp;
  const int yg = WorldToPixelY(FCurrent, stickUp, h);
  for (std::size_t i = 0; i < FElevation.layers.size(); ++i) {
    const TElevationLayer& layer = FElevation.layers[i];
    const int yb = WorldToPixelY(FCurrent, layer.bottom + stickUp, h);
    const int yt = WorldToPixelY(FCurrent, layer.top + stickUp, h);
    if (i == 0) {
      painter.drawLine(0, yg, w, yg);
      for (int j = 1; j <= 20; ++j) painter.drawLine(100 + 20 * j, yg, 115 + 20 * j, yg + 5);
    }
    painter.drawLine(0, yb, w, yb);
    const QString label = QString::fromStdString(
        ScreenLayerLabel(layer.soilType, Utf8(DepthText(layer.top)), Utf8(DepthText(layer.bottom))));
    const int row = ScreenLabelBelowTop(layer.soilType) ? yt + textHeight : yt;
    painter.drawText(QPoint(2, row + metrics.ascent()), label);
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
  if (FDisabled || height() <= 0) return;
  const long double y = PixelToWorldY(FCurrent, event->position().toPoint().y(), height());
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
      const QString label = QString::fromStdString(PrintedLayerLabel(
          layer.soilType, Utf8(DepthText(layer.top)), Utf8(DepthText(layer.bottom))));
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
