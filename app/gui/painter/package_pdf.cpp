// Writing the calculation package as a PDF document (see package_pdf.h).
//
// The layout runs twice: once to count the pages, measuring only, then to
// draw them, so that every footer can say "page i of n".
#include "app/gui/painter/package_pdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

#include "app/gui/painter/plot_painter.h"

namespace vardo::gui {
namespace {

// The writer's resolution is set to this, so every length here is inches times 144: the 0.75-inch
// margin is 108 units.
constexpr int kDpi = 144;  // device units per inch of the document
constexpr double kMarginInches = 0.75;
constexpr double kBodyPoints = 8.5;  // table and body text
constexpr double kHeadingPoints = 13;

QString Q(const std::string& s) { return QString::fromStdString(s); }

QFont Font(double points, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// Places text, tables and drawings down the pages. With no painter it only
// measures and counts the pages.
class TComposer {
 public:
  // pages is the total shown in the footers, taken from the counting pass; FY advances the same
  // way whether or not a painter is given, so both passes break pages alike.
  TComposer(QPdfWriter& writer, QPainter* painter, const std::string& title, int pages)
      : FWriter(writer), FPainter(painter), FTitle(title), FPages(pages) {
    const int w = writer.width(), h = writer.height();
    const int m = static_cast<int>(kMarginInches * kDpi);
    // The body leaves 0.35 inch above for the header and 0.35 below for the footer; on Letter,
    // 1224 by 1584 units, it starts at x 108, y 158.4 and is 1008 wide and 1267.2 high.
    FBody = QRectF(m, m + 0.35 * kDpi, w - 2 * m, h - 2 * m - 0.7 * kDpi);
    FY = FBody.top();
  }

  // After a whole Compose the current page number is the page count.
  int Page() const { return FPage; }

  // Starts a new page (not before the first).
  void NewPage() {
    // Only the drawing pass asks the writer for a page; the counting pass just counts.
    if (FPainter) FWriter.newPage();
    ++FPage;
    FY = FBody.top();
    Frame();
  }
  // The header and footer of the current page; none on the title page.
  void Frame() {
    if (!FPainter || FPage == 1) return;
    FPainter->setPen(Qt::black);
    FPainter->setFont(Font(8));
    const double m = kMarginInches * kDpi;
    const QRectF head(FBody.left(), m, FBody.width(), 0.25 * kDpi);
    FPainter->drawText(
        head, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(Font(8), &FWriter).elidedText(Q(FTitle), Qt::ElideRight, FBody.width() * 0.75));
    FPainter->drawText(head, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("VARDO"));
    FPainter->drawLine(QPointF(FBody.left(), head.bottom()), QPointF(FBody.right(), head.bottom()));
    const QRectF foot(FBody.left(), FBody.bottom() + 0.15 * kDpi, FBody.width(), 0.25 * kDpi);
    // The footer sits 0.15 inch below the body, inside the bottom margin.
    FPainter->drawText(foot, Qt::AlignCenter, QStringLiteral("page %1 of %2").arg(FPage).arg(FPages));
  }
  // Moves to a new page unless `height` still fits.
  void Need(double height) {
    // On a fresh page nothing moves on, so a block higher than the whole body is placed there and
    // overflows instead of turning pages for ever.
    if (FY + height > FBody.bottom() && FY > FBody.top()) NewPage();
  }
  void Space(double inches) { FY += inches * kDpi; }

  // A paragraph, wrapped to the body's width.
  void Text(const std::string& text, double points, bool bold = false) {
    const QFont f = Font(points, bold);
    const QRectF box =
        QFontMetricsF(f, &FWriter).boundingRect(QRectF(0, 0, FBody.width(), 1e6), Qt::TextWordWrap, Q(text));
    Need(box.height());
    if (FPainter) {
      FPainter->setFont(f);
      FPainter->setPen(Qt::black);
      FPainter->drawText(QRectF(FBody.left(), FY, FBody.width(), box.height()), Qt::TextWordWrap, Q(text));
    }
    FY += box.height();
  }
  void Heading(const std::string& text) {
    // The room asked for is two thirds of an inch, 96 units, more than the heading itself takes.
    Need(4 * kDpi / 6.0);  // a heading never stands alone at the foot of a page
    Space(0.1);
    Text(text, kHeadingPoints, true);
    Space(0.08);
  }

  // The widths of the table's columns: each as wide as its widest cell; when
  // that is wider than the body, the text columns give up room first (their
  // cells wrap onto more lines, down to their longest word), then every column.
  std::vector<double> ColumnWidths(const TPackageTable& t, std::size_t columns, const QFontMetricsF& bm,
                                   const QFontMetricsF& hm, double pad) const {
    std::vector<double> width(columns, 0);
    auto measure = [&](const std::vector<std::string>& cells, const QFontMetricsF& m) {
      // A single cell in a table of several columns spans them all and adds no width to the first
      // column.
      if (cells.size() < columns && cells.size() == 1) return;  // a spanning line
      for (std::size_t c = 0; c < cells.size(); ++c)
        width[c] = std::max(width[c], m.horizontalAdvance(Q(cells[c])) + 2 * pad);
    };
    for (const auto& line : t.header) measure(line, hm);
    for (const auto& row : t.rows) measure(row, bm);
    double total = 0;
    for (double w : width) total += w;
    if (total <= FBody.width()) return width;
    std::vector<double> least(columns, 0);
    double fixed = 0, text = 0;
    for (std::size_t c = 0; c < columns; ++c) {
      const bool number = c < t.numeric.size() && t.numeric[c];
      // A text column can shrink to its longest word in the body rows, but not below the width of
      // its whole header cell.
      for (const auto& row : t.rows)
        if (c < row.size() && !(row.size() == 1 && columns > 1))
          for (const QString& word : Q(row[c]).split(' ', Qt::SkipEmptyParts))
            least[c] = std::max(least[c], bm.horizontalAdvance(word) + 2 * pad);
      for (const auto& line : t.header)
        if (c < line.size() && !(line.size() == 1 && columns > 1))
          least[c] = std::max(least[c], hm.horizontalAdvance(Q(line[c])) + 2 * pad);
      if (number) least[c] = width[c];  // numbers never wrap
      fixed += least[c];
      // fixed sums the widths that stay; text sums the room the text columns can give up.
      text += width[c] - least[c];
    }
    if (fixed <= FBody.width() && text > 0) {
      // Each text column gives up the same share of its spare room: with a body of 1000, fixed 600
      // and 800 to give, share is 0.5, so a column of 500 with least 100 keeps 100 + 400 * 0.5 =
      // 300.
      const double share = (FBody.width() - fixed) / text;
      for (std::size_t c = 0; c < columns; ++c)
        if (!(c < t.numeric.size() && t.numeric[c])) width[c] = least[c] + (width[c] - least[c]) * share;
    } else {
      // When even the least widths overflow, or nothing can shrink, every column is scaled alike:
      // a total of 1250 on a body of 1000 multiplies each by 0.8, numbers included.
      const double scale = FBody.width() / total;
      for (double& w : width) w *= scale;
    }
    return width;
  }

  void Table(const TPackageTable& t) {
    const QFont body = Font(kBodyPoints), bold = Font(kBodyPoints, true);
    const QFontMetricsF bm(body, &FWriter), hm(bold, &FWriter);
    std::size_t columns = 0;
    for (const auto& line : t.header) columns = std::max(columns, line.size());
    for (const auto& row : t.rows) columns = std::max(columns, row.size());
    // A table with no cells draws nothing, not even its caption.
    if (columns == 0) return;
    // Each cell keeps 0.08 inch, 11.52 units, clear on each side.
    const double pad = 0.08 * kDpi;
    const std::vector<double> width = ColumnWidths(t, columns, bm, hm, pad);
    double total = 0;
    for (double w : width) total += w;
    // Rows get 35 % more than the font height, the extra being shared as an inset above and below
    // the text.
    const double lineHeight = bm.height() * 1.35;
    // A row is as high as its most wrapped cell.
    auto heightOf = [&](const std::vector<std::string>& cells, bool header) {
      double h = lineHeight;
      if (cells.size() == 1 && columns > 1) return h;
      const QFontMetricsF& m = header ? hm : bm;
      for (std::size_t c = 0; c < cells.size() && c < columns; ++c) {
        const QRectF box = m.boundingRect(QRectF(0, 0, width[c] - 2 * pad, 1e6), Qt::TextWordWrap,
                                          Q(cells[c]));
        // A wrapped cell adds its extra lines to the one-line row height, keeping the same
        // leading.
        h = std::max(h, box.height() + lineHeight - m.height());
      }
      return h;
    };
    auto drawRow = [&](const std::vector<std::string>& cells, bool header) {
      const double rowHeight = heightOf(cells, header);
      if (FPainter) {
        FPainter->setFont(header ? bold : body);
        FPainter->setPen(Qt::black);
        // A spanning line is drawn bold across the table's total width, whatever its header flag.
        if (cells.size() == 1 && columns > 1) {
          FPainter->setFont(bold);
          FPainter->drawText(QRectF(FBody.left() + pad, FY, total - 2 * pad, rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, Q(cells[0]));
        } else {
          double x = FBody.left();
          const double inset = (lineHeight - (header ? hm : bm).height()) / 2;
          for (std::size_t c = 0; c < cells.size() && c < columns; ++c) {
            // Numeric columns are right-aligned in body rows only; header cells stay left.
            const bool right = !header && c < t.numeric.size() && t.numeric[c];
            const QRectF cell(x + pad, FY + inset, width[c] - 2 * pad, rowHeight - 2 * inset);
            FPainter->drawText(cell,
                               (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap,
                               Q(cells[c]));
            x += width[c];
          }
        }
      }
      FY += rowHeight;
    };
    // Draws the caption, the header rows and a rule under them; on continuation pages the caption
    // gets " (continued)".
    auto drawHeader = [&](bool continued) {
      if (!t.caption.empty()) {
        const std::string caption = t.caption + (continued ? " (continued)" : "");
        if (FPainter) {
          FPainter->setFont(bold);
          FPainter->drawText(QRectF(FBody.left(), FY, FBody.width(), lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, Q(caption));
        }
        FY += lineHeight;
      }
      for (const auto& line : t.header) drawRow(line, true);
      if (FPainter) FPainter->drawLine(QPointF(FBody.left(), FY), QPointF(FBody.left() + total, FY));
    };
    double headerHeight = t.caption.empty() ? 0 : lineHeight;
    for (const auto& line : t.header) headerHeight += heightOf(line, true);
    // Asks for the header and three lines, so a caption and header do not end a page without rows
    // under them.
    Need(headerHeight + 3 * lineHeight);
    drawHeader(false);
    for (const auto& row : t.rows) {
      // Rows are tested one by one against the body's foot; a row that would cross it starts a new
      // page with the header repeated.
      if (FY + heightOf(row, false) > FBody.bottom()) {
        NewPage();
        drawHeader(true);
      }
      drawRow(row, false);
    }
    Space(0.15);
  }

  // A result graph over the body's width, `inches` high.
  void Graph(const TGraphPlot& plot, double inches) {
    const double h = inches * kDpi;
    Need(h);
    TAxisRange view;
    // The graph is drawn only in the drawing pass and when ComputeRange finds a range, yet its
    // height is always taken, so both passes place the same.
    if (FPainter && ComputeRange(plot, view)) {
      const QRect client(static_cast<int>(FBody.left()), static_cast<int>(FY),
                         static_cast<int>(FBody.width()), static_cast<int>(h));
      FPainter->save();
      // The layout is computed at the origin and moved into place by the translation, which
      // restore undoes.
      FPainter->translate(client.topLeft());
      const QRect local(0, 0, client.width(), client.height());
      DrawPlot(*FPainter, plot, view, LayoutOn(plot, TSurface::Bitmap, local, kDpi, kDpi, view), false);
      FPainter->restore();
    }
    FY += h + 0.2 * kDpi;
  }

  // The shaft in its soil profile, to scale in depth, over the rest of the page.
  void Elevation(const TElevation& e) {
    // The elevation takes whatever is left of the page.
    const double h = FBody.bottom() - FY;
    if (FPainter && !e.layers.empty()) {
      const QFont f = Font(kBodyPoints);
      const QFontMetricsF m(f, &FWriter);
      // The drawn top of the shaft stands stickUp above the ground.
      const long double deepest = std::max(e.layers.back().bottom, e.shaftLength);
      const double top = FY + m.height(),
                   scale = (h - 2 * m.height()) / static_cast<double>(deepest + e.stickUp);
      auto row = [&](long double depth) { return top + static_cast<double>(depth + e.stickUp) * scale; };
      const double left = FBody.left(), right = FBody.right();
      const double axis = left + FBody.width() * 0.55;
      FPainter->setFont(f);
      FPainter->setPen(QPen(Qt::black, 1.5));
      FPainter->drawLine(QPointF(left, row(0)), QPointF(right, row(0)));
      for (int j = 0; j < 30; ++j) {
        // Thirty short slanted ticks, 0.08 inch apart and starting at 30 % of the width, mark the
        // ground.
        const double x = left + FBody.width() * 0.3 + j * 0.08 * kDpi;
        FPainter->drawLine(QPointF(x, row(0)), QPointF(x + 0.05 * kDpi, row(0) + 0.05 * kDpi));
      }
      FPainter->setPen(QPen(Qt::black, 1));
      for (const TElevationLayer& l : e.layers) {
        FPainter->drawLine(QPointF(left, row(l.bottom)), QPointF(right, row(l.bottom)));
        const QString label = Q(
            PrintedLayerLabel(l.soilType, GeneralNumber(l.top, 6), GeneralNumber(l.bottom, 6)));
        // Each layer's label sits midway between its top and bottom, left of the shaft axis, and
        // its bottom depth is written at the right end of its line.
        const double mid = (row(l.top) + row(l.bottom)) / 2;
        FPainter->drawText(QRectF(left, mid - m.height() / 2, axis - left - 0.6 * kDpi, m.height()),
                           Qt::AlignLeft | Qt::AlignVCenter,
                           m.elidedText(label, Qt::ElideRight, axis - left - 0.6 * kDpi));
        FPainter->drawText(QRectF(right - 1.2 * kDpi, row(l.bottom) - m.height(), 1.2 * kDpi, m.height()),
                           Qt::AlignRight | Qt::AlignBottom, Q(GeneralNumber(l.bottom, 6) + " " + e.unit));
      }
      // The water line is drawn only for a depth from the ground down to the deepest level.
      if (e.waterDepth >= 0 && e.waterDepth <= deepest) {
        FPainter->setPen(QPen(Qt::blue, 1.5, Qt::DashLine));
        FPainter->drawLine(QPointF(left, row(e.waterDepth)), QPointF(right, row(e.waterDepth)));
        FPainter->drawText(QRectF(axis + 0.6 * kDpi, row(e.waterDepth), 2.5 * kDpi, m.height()),
                           Qt::AlignLeft | Qt::AlignTop,
                           "Water table " + Q(GeneralNumber(e.waterDepth, 6) + " " + e.unit));
      }
      // The stem and the bell, to the drawing's depth scale and widened
      // alike across, so that the shape reads as drawn.
      long double half = 0;
      for (const TElevationShape& s : e.shapes)
        half = std::max({half, std::fabs(s.p0.x), std::fabs(s.p3.x), std::fabs(s.p2.x)});
      // Across never exceeds the depth scale, and the widest half-width, taken from p0, p2 and p3,
      // is held to at most 0.4 inch, 57.6 units: half 1.5 with scale 48 gives 57.6 / 1.5 = 38.4.
      const double across = half > 0 ? std::min(scale, 0.4 * kDpi / static_cast<double>(half)) : 0;
      FPainter->setPen(Qt::NoPen);
      FPainter->setBrush(Qt::darkGray);
      for (const TElevationShape& s : e.shapes) {
        auto p = [&](const TWorldPoint& w) {
          // Shape depths are counted from the drawn top of the shaft: subtracting stickUp before
          // row puts y 0 at top.
          return QPointF(axis + static_cast<double>(w.x) * across, row(w.y - e.stickUp));
        };
        FPainter->drawPolygon(QPolygonF({p(s.p0), p(s.p1), p(s.p3), p(s.p2)}));
      }
      FPainter->setBrush(Qt::NoBrush);
    }
    // FY moves to the foot in both passes, drawn or not.
    FY = FBody.bottom();
  }

 private:
  QPdfWriter& FWriter;
  QPainter* FPainter;
  std::string FTitle;
  // FPages is the total from the counting pass, and 0 while counting.
  int FPages;
  int FPage = 1;
  QRectF FBody;
  double FY = 0;
};

// An empty value prints as a dash.
std::string InfoLine(const char* label, const std::string& value) {
  return std::string(label) + ": " + (value.empty() ? "-" : value);
}

// Lays out every page of the package.
void Compose(TComposer& c, const TCalcPackage& p, TResultGraphs& graphs, const TElevation& e) {
  c.Frame();
  c.Space(1.5);
  c.Text("Calculation Package", 22, true);
  c.Space(0.1);
  c.Text("Axial capacity and load-settlement of drilled shafts", 12);
  c.Space(0.4);
  c.Text(p.title, 16, true);
  c.Space(0.4);
  for (const std::string& line :
       {InfoLine("Job number", p.info.jobNumber), InfoLine("Engineer", p.info.engineer),
        InfoLine("Checker", p.info.checker), InfoLine("Project file", p.projectFile),
        InfoLine("Date of the run", p.date), InfoLine("Program", "VARDO " + p.version)}) {
    c.Text(line, 11);
    c.Space(0.06);
  }
  c.Space(0.6);
  c.Text("Signed: ______________________ (engineer)      ______________________ (checker)", 10);

  // Each numbered section starts on a new page, except the graphs, which follow the run notes.
  c.NewPage();
  c.Heading("1  Input");
  for (const TPackageTable& t : p.inputs) c.Table(t);

  c.NewPage();
  c.Heading("2  Methods");
  c.Table(p.methods);

  // Results take one number per diameter from 3: with two diameters they are 3 and 4, the run
  // notes 5, the graphs 6 and the elevation 7.
  int section = 3;
  for (const TPackageDiameter& d : p.diameters) {
    c.NewPage();
    c.Heading(std::to_string(section++) + "  Results: " + d.heading);
    c.Table(d.shaft);
    c.Table(d.capacity);
    // An empty settlement table is left out, while the shaft and capacity tables are always passed
    // on.
    if (!d.settlement.rows.empty()) c.Table(d.settlement);
    if (!d.notes.empty()) {
      c.Text("Notes of this diameter", kBodyPoints, true);
      for (const std::string& n : d.notes) c.Text(n, kBodyPoints);
    }
  }

  c.NewPage();
  c.Heading(std::to_string(section++) + "  Run notes");
  if (p.runNotes.empty()) c.Text("The run gave no warning and no error.", kBodyPoints + 1);
  for (const std::string& n : p.runNotes) c.Text(n, kBodyPoints);

  c.Heading(std::to_string(section++) + "  Graphs");
  // The captions are listed once under the heading before the graphs themselves follow.
  for (const TPackageGraph& g : p.graphs) c.Text(g.caption, kBodyPoints + 1);
  for (std::size_t i = 0; i < p.graphs.size(); ++i) {
    // Graphs go two to a page, each 4.1 inches high with a 0.2-inch gap and its bold caption
    // above.
    if (i % 2 == 0) c.NewPage();
    // The id picks the member of graphs through a member pointer; the plot is changed in place,
    // hiding its layers and activating its curves, in both passes.
    TGraphPlot& plot = graphs.*ResultGraphEntry(p.graphs[i].id).graph;
    plot.ShowLayers = false;
    plot.ActivateCurves();
    c.Text(p.graphs[i].caption, kBodyPoints + 1, true);
    c.Graph(plot, 4.1);
  }

  c.NewPage();
  c.Heading(std::to_string(section) + "  Elevation of the shaft");
  c.Elevation(e);
}

}  // namespace

TPaper PaperOf(const std::string& text) {
  // Only "letter", in any case and with surrounding spaces, gives Letter; everything else, the
  // empty text too, gives A4.
  return QString::fromStdString(text).trimmed().compare("letter", Qt::CaseInsensitive) == 0 ? TPaper::Letter
                                                                                            : TPaper::A4;
}

bool RenderPackagePdf(const TCalcPackage& package, TResultGraphs& graphs, const TElevation& elevation,
                      TPaper paper, std::string& bytes, std::string& error) {
  // The document is written into memory and copied into bytes only after the painter has finished
  // it.
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(Q("Calculation package - " + package.title));
  writer.setCreator(QStringLiteral("VARDO"));
  writer.setResolution(kDpi);
  // No page margins: the composer keeps its own margins inside the full page.
  writer.setPageLayout(QPageLayout(QPageSize(paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  // The counting pass measures with the writer's metrics and no painter; its last page number is
  // the total for the drawing pass.
  TComposer counting(writer, nullptr, package.title, 0);
  Compose(counting, package, graphs, elevation);
  QPainter painter;
  // The painter is begun only after counting, so the counting pass opens no page on the writer.
  if (!painter.begin(&writer)) {
    error = "the PDF document could not be begun";
    return false;
  }
  TComposer drawing(writer, &painter, package.title, counting.Page());
  Compose(drawing, package, graphs, elevation);
  if (!painter.end()) {
    error = "the PDF document could not be finished";
    return false;
  }
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return true;
}

}  // namespace vardo::gui
