// The program's icons as small SVG pictures rendered into pixmaps (see
// icons.h). Every picture is on a 24 by 24 grid.
#include "app/gui/icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>
#include <map>
#include <memory>

namespace vardo {

namespace {

// Returns only the inner SVG elements of a picture, in the coordinates of a 24 by 24 view box.
// VardoIcon wraps them in the svg element.
const char* Picture(TIconKind kind) {
  switch (kind) {
    case TIconKind::NewFile:
      return R"(<path d="M5 2.5h9.5l4.5 4.5v14.5h-14z" fill="#fff" stroke="#4a5568" stroke-width="1.2"/>
                <path d="M14.5 2.5v4.5h4.5" fill="#e2e8f0" stroke="#4a5568" stroke-width="1.2"/>
                <circle cx="17.5" cy="18" r="4.5" fill="#f6c343" stroke="#b7791f"/>
                <path d="M17.5 15.5v5M15 18h5" stroke="#744210" stroke-width="1.6"/>)";
    case TIconKind::OpenFile:
      return R"(<path d="M2.5 5.5h7l2 2h9v12h-18z" fill="#e9b949" stroke="#8a6116" stroke-width="1.2"/>
                <path d="M2.5 19.5l3.5-9h16.5l-3.5 9z" fill="#f7d774" stroke="#8a6116" stroke-width="1.2"/>)";
    case TIconKind::SaveFile:
      return R"(<path d="M3.5 3.5h14l3 3v14h-17z" fill="#3b6fb6" stroke="#1e3a66" stroke-width="1.2"/>
                <rect x="7" y="3.5" width="9" height="6" fill="#e2e8f0" stroke="#1e3a66"/>
                <rect x="13" y="4.5" width="2" height="4" fill="#1e3a66"/>
                <rect x="6" y="13" width="12" height="7.5" fill="#fff" stroke="#1e3a66"/>
                <path d="M8 15.5h8M8 18h8" stroke="#94a3b8"/>)";
    case TIconKind::Run:
      return R"(<circle cx="12" cy="12" r="9.5" fill="#2f9e44" stroke="#1b5e20" stroke-width="1.2"/>
                <path d="M9.5 7l7.5 5-7.5 5z" fill="#fff"/>)";
    case TIconKind::SoilLayers:
      return R"(<rect x="2.5" y="3.5" width="19" height="17" fill="#fff" stroke="#4a5568" stroke-width="1.2"/>
                <rect x="3" y="4" width="18" height="4" fill="#cbd5e0"/>
                <rect x="3" y="8" width="18" height="4" fill="#e8c872"/>
                <rect x="3" y="12" width="18" height="4" fill="#b7794a"/>
                <rect x="3" y="16" width="18" height="4" fill="#8d99a6"/>
                <path d="M9 4v16M2.5 8h19M2.5 12h19M2.5 16h19" stroke="#4a5568" stroke-width="0.8"/>)";
    case TIconKind::ViewOutput:
      return R"(<path d="M4 2.5h11l4 4v15h-15z" fill="#fff" stroke="#4a5568" stroke-width="1.2"/>
                <path d="M6.5 7h7M6.5 9.5h9M6.5 12h9M6.5 14.5h5" stroke="#718096"/>
                <circle cx="15" cy="16" r="3.6" fill="#dbeafe" fill-opacity="0.8" stroke="#1e40af" stroke-width="1.6"/>
                <path d="M17.6 18.6l3.6 3.6" stroke="#1e40af" stroke-width="2.2" stroke-linecap="round"/>)";
    case TIconKind::SoilProfile:
      return R"(<rect x="2" y="6" width="20" height="5" fill="#e8c872"/>
                <rect x="2" y="11" width="20" height="5" fill="#b7794a"/>
                <rect x="2" y="16" width="20" height="6" fill="#8d99a6"/>
                <path d="M2 6h20" stroke="#2f855a" stroke-width="1.6"/>
                <path d="M10 3h4v15l2 3h-8l2-3z" fill="#d1d5db" stroke="#374151" stroke-width="1.1"/>)";
    case TIconKind::CombinedPlot:
      return R"(<rect x="2.5" y="2.5" width="19" height="19" fill="#fff" stroke="#4a5568" stroke-width="1"/>
                <path d="M5 5v15M5 5h15" stroke="#1f2937" stroke-width="1.3"/>
                <path d="M5 5c3 4 5 8 6 14" fill="none" stroke="#2563eb" stroke-width="1.6"/>
                <path d="M5 5c6 3 10 8 12 14" fill="none" stroke="#dc2626" stroke-width="1.6"/>
                <path d="M5 5c4 1 8 3 14 6" fill="none" stroke="#16a34a" stroke-width="1.6"/>)";
    case TIconKind::LoadSettlement:
      return R"(<rect x="2.5" y="2.5" width="19" height="19" fill="#fff" stroke="#4a5568" stroke-width="1"/>
                <path d="M5 5v15M5 5h15" stroke="#1f2937" stroke-width="1.3"/>
                <path d="M5 5c7 1 11 4 13 14" fill="none" stroke="#7c3aed" stroke-width="1.8"/>
                <circle cx="9" cy="6" r="1.2" fill="#7c3aed"/><circle cx="14" cy="9" r="1.2" fill="#7c3aed"/>
                <circle cx="17" cy="14" r="1.2" fill="#7c3aed"/>)";
    case TIconKind::Program:
      return R"(<rect x="1" y="1" width="22" height="22" rx="4" fill="#1e3a66"/>
                <rect x="2.5" y="8" width="19" height="4.5" fill="#e8c872"/>
                <rect x="2.5" y="12.5" width="19" height="4.5" fill="#b7794a"/>
                <rect x="2.5" y="17" width="19" height="4.5" rx="1" fill="#8d99a6"/>
                <path d="M2.5 8h19" stroke="#48bb78" stroke-width="1.4"/>
                <path d="M10.2 4h3.6v12.5l2.6 3.5h-8.8l2.6-3.5z" fill="#f1f5f9" stroke="#0f172a" stroke-width="0.9"/>)";
  }
  // Reached only for a kind not in the switch, giving a picture with no elements.
  return "";
}

// Draws an icon's picture only when a size of it is first asked for: the
// tool bar needs one size of each, and parsing and drawing every size of
// every icon up front made up most of the main window's start-up time.
class TSvgIconEngine : public QIconEngine {
 public:
  // Keeps only the source text. Nothing is parsed until the first pixmap is requested.
  explicit TSvgIconEngine(QByteArray svg) : FSvg(std::move(svg)) {}

  // Painting goes through pixmap, so it shares the same per-size cache.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  // Icons are square: a 32 by 24 request is drawn at side 24. A zero or negative side gives a null
  // pixmap. Looking up a new side inserts a null pixmap, whose isNull triggers the one drawing for
  // that side. Only the normal image is cached; disabled and selected images are regenerated from
  // it by the style on every call, and the state is ignored.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    int side = std::min(size.width(), size.height());
    if (side <= 0) return {};
    QPixmap& normal = FPixmaps[side];
    if (normal.isNull()) {
      // One parsed renderer serves every size this engine draws.
      if (!FRenderer) FRenderer = std::make_unique<QSvgRenderer>(FSvg);
      normal = QPixmap(side, side);
      // A new pixmap's contents are undefined, so it is cleared to transparent before the picture
      // is drawn over it.
      normal.fill(Qt::transparent);
      QPainter painter(&normal);
      // Rendering into the whole painter device scales the 24-unit view box to the full side in
      // pixels.
      FRenderer->render(&painter);
    }
    // Active icons look the same as normal ones, so they share the cached image.
    if (mode == QIcon::Normal || mode == QIcon::Active) return normal;
    QStyleOption option;
    return QApplication::style()->generatedIconPixmap(mode, normal, &option);
  }
  // A clone copies only the source text. It parses again and builds its own cache on first use.
  QIconEngine* clone() const override { return new TSvgIconEngine(FSvg); }

 private:
  QByteArray FSvg;                          // the picture
  std::unique_ptr<QSvgRenderer> FRenderer;  // parsed at the first drawing
  std::map<int, QPixmap> FPixmaps;          // drawn sizes, by side length
};

}  // namespace

// Each call builds a new engine, so icons from separate calls share no cache; the QIcon takes
// ownership of the engine.
QIcon VardoIcon(TIconKind kind) {
  QByteArray svg = QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)") +
                   Picture(kind) + "</svg>";
  return QIcon(new TSvgIconEngine(std::move(svg)));
}

}  // namespace vardo
