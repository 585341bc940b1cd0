// The pattern pictures of the soil-layer strip (see soil_patterns.h). Every
// tile is drawn so that it repeats without seams: strokes stay inside the
// tile or are drawn again one tile width or height away.
#include "app/gui/painter/soil_patterns.h"

#include <QPainter>

#include <array>
#include <cstdint>

namespace vardo::gui {
namespace {

// A small deterministic sequence (Marsaglia's xorshift32), so that the
// scattered grains of sand and gravel are the same in every tile and run.
class Grains {
 public:
  explicit Grains(std::uint32_t seed) : state_(seed) {}
  // Returns a number in 0 .. n - 1.
  int Next(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<int>(state_ % static_cast<std::uint32_t>(n));
  }

 private:
  std::uint32_t state_;
};

// Draws `draw` at (x, y) and again shifted by a tile where it would cross an
// edge, so that the tile repeats without seams.
template <typename Draw>
void Wrapped(int w, int h, int x, int y, Draw draw) {
  for (int dx : {-w, 0, w})
    for (int dy : {-h, 0, h}) draw(x + dx, y + dy);
}

void DrawClay(QPainter& p, int w, int h) {  // staggered short dashes
  const int rows = 8, dash = w / 8;
  for (int r = 0; r < rows; ++r) {
    const int y = r * h / rows + h / (2 * rows);
    const int shift = (r % 2) * w / 8;
    for (int k = 0; k < 4; ++k) {
      const int x = shift + k * w / 4;
      Wrapped(w, h, x, y, [&](int a, int b) { p.drawLine(a, b, a + dash, b); });
    }
  }
}

void DrawDots(QPainter& p, int w, int h, int count, std::uint32_t seed) {
  Grains g(seed);
  p.setBrush(Qt::black);
  for (int k = 0; k < count; ++k) {
    const int x = g.Next(w), y = g.Next(h);
    Wrapped(w, h, x, y, [&](int a, int b) { p.drawRect(a, b, 1, 1); });
  }
}

void DrawPebbles(QPainter& p, int w, int h, int count, int size, std::uint32_t seed) {
  Grains g(seed);
  p.setBrush(Qt::NoBrush);
  for (int k = 0; k < count; ++k) {
    const int x = g.Next(w), y = g.Next(h);
    const int rw = size / 2 + g.Next(size), rh = size / 3 + g.Next(size);
    Wrapped(w, h, x, y, [&](int a, int b) { p.drawEllipse(a, b, rw, rh); });
  }
}

void DrawShale(QPainter& p, int w, int h) {  // thin laminations with breaks
  const int rows = 6;
  for (int r = 0; r < rows; ++r) {
    const int y = r * h / rows + h / (2 * rows);
    const int gap = (r * 7 % 5) * w / 5;
    p.drawLine(0, y, gap, y);
    p.drawLine(gap + w / 6, y, w, y);
  }
}

void DrawBlocks(QPainter& p, int w, int h, bool fractured) {  // jointed rock
  const int rows = 3;
  for (int r = 0; r < rows; ++r) {
    const int top = r * h / rows;
    p.drawLine(0, top, w, top);
    const int x = (r % 2) ? w / 2 : 0;
    p.drawLine(x, top, x, top + h / rows);
    if (fractured) {
      const int fx = x + w / 4;
      p.drawLine(fx, top + h / (3 * rows), fx + w / 6, top + 2 * h / (3 * rows));
    }
  }
}

QImage MakeTile(TSoilPicture picture, bool printer) {
  const bool narrow = picture == TSoilPicture::C || picture == TSoilPicture::D || picture == TSoilPicture::E;
  const bool tall = picture == TSoilPicture::F || picture == TSoilPicture::G;
  const int w = printer ? 96 : (narrow ? 30 : 80);
  const int h = printer ? (narrow ? 69 : tall ? 192 : 96) : (narrow ? 42 : 80);
  QImage tile(w, h, QImage::Format_RGB32);
  tile.fill(Qt::white);
  QPainter p(&tile);
  p.setPen(QPen(Qt::black, 1));
  const int area = w * h;
  switch (picture) {
    case TSoilPicture::A: DrawClay(p, w, h); break;
    case TSoilPicture::B: DrawDots(p, w, h, area / 60, 7); break;
    case TSoilPicture::C: DrawShale(p, w, h); break;
    case TSoilPicture::D: DrawBlocks(p, w, h, false); break;
    case TSoilPicture::E: DrawBlocks(p, w, h, true); break;
    case TSoilPicture::F:
      DrawDots(p, w, h, area / 90, 11);
      DrawPebbles(p, w, h, area / 1200, w / 12, 13);
      break;
    case TSoilPicture::G: DrawPebbles(p, w, h, area / 500, w / 8, 17); break;
  }
  return tile;
}

// Returns the brush of a fill code at the size its tile or hatch was drawn for.
QBrush DesignBrush(int code, bool printer) {
  switch (code) {
    case 1: return QBrush(SoilTile(TSoilPicture::A, printer));
    case 2: return QBrush(Qt::black, Qt::FDiagPattern);
    case 3: return QBrush(Qt::black, Qt::CrossPattern);
    case 4: return QBrush(Qt::black, Qt::DiagCrossPattern);
    case 5: return QBrush(Qt::black, Qt::HorPattern);
    case 6: return QBrush(Qt::black, Qt::VerPattern);
    case 7: return QBrush(SoilTile(TSoilPicture::B, printer));
    case 8: return QBrush(SoilTile(TSoilPicture::C, printer));
    case 9: return QBrush(SoilTile(TSoilPicture::D, printer));
    case 10: return QBrush(SoilTile(TSoilPicture::E, printer));
    case 11: return QBrush(SoilTile(TSoilPicture::F, printer));
    case 12: return QBrush(SoilTile(TSoilPicture::G, printer));
    default: return QBrush(Qt::NoBrush);
  }
}

}  // namespace

const QImage& SoilTile(TSoilPicture picture, bool printer) {
  static const std::array<std::array<QImage, 7>, 2> tiles = [] {
    std::array<std::array<QImage, 7>, 2> t;
    for (int k = 0; k < 7; ++k) {
      t[0][static_cast<std::size_t>(k)] = MakeTile(static_cast<TSoilPicture>(k), false);
      t[1][static_cast<std::size_t>(k)] = MakeTile(static_cast<TSoilPicture>(k), true);
    }
    return t;
  }();
  return tiles[printer ? 1 : 0][static_cast<std::size_t>(picture)];
}

QBrush LayerBrush(int code, bool printer, int ppi) {
  QBrush brush = DesignBrush(code, printer);
  const double scale = ppi / (printer ? 300.0 : 96.0);
  if (scale > 1) brush.setTransform(QTransform::fromScale(scale, scale));
  return brush;
}

}  // namespace vardo::gui
