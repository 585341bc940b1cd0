// The drilled-shaft properties dialog and its drawing of a belled shaft.
#include "app/gui/dialogs/shaft_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>

#include "app/gui/data_edit_widget.h"
#include "app/project/program_data.h"

namespace vardo {

namespace {

// The read-only note under the fields, line by line as the engineer reads it.
constexpr const char* kShaftNote[] = {
    "Shaft diameter, B, is automatically incremented in 6-inch or 0.15 m increments between the "
    "specified minimum ",
    "and maximum diameters.",
    "",
    "For shafts in cohesive soils, the upper exclusion zone, Lue, is used to eliminate side "
    "resistance lost due to ",
    "desiccation cracking and the lower exclusion zone, Lle, is used to account for side "
    "resistance lost due to horizontal ",
    "stress loss under loading.  ",
    "",
    "For shafts in cohesive soils, a lower exclusion zone for side resistance is usually not "
    "reccomended for uplift loading. ",
    "",
    "No exclusion zones are recommended for shafts in cohesionless soils.",
    "",
    "Bells should not be specified for shafts in cohesionless soils or rock.",
};

// Draws a horizontal dimension line from x1 to x2 at y with its text above.
void HorizontalDimension(QPainter& p, qreal x1, qreal x2, qreal y, const QString& text) {
  p.drawLine(QPointF(x1, y), QPointF(x2, y));
  for (qreal x : {x1, x2}) p.drawLine(QPointF(x, y - 4), QPointF(x, y + 4));
  QRectF box(std::min(x1, x2), y - 18, std::abs(x2 - x1), 16);
  p.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
}

// Draws a vertical dimension line from y1 to y2 at x with its text beside it.
void VerticalDimension(QPainter& p, qreal x, qreal y1, qreal y2, const QString& text) {
  p.drawLine(QPointF(x, y1), QPointF(x, y2));
  for (qreal y : {y1, y2}) p.drawLine(QPointF(x - 4, y), QPointF(x + 4, y));
  p.drawText(QRectF(x + 6, std::min(y1, y2), 60, std::abs(y2 - y1)), Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

TShaftDrawing::TShaftDrawing(QWidget* parent) : QWidget(parent) {
  setObjectName("ShaftDrawing");
  setMinimumSize(220, 280);
  setToolTip("Belled drilled shaft with the dimensions of the fields");
}

void TShaftDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), palette().base());
  const qreal w = width(), h = height();
  // Proportions of a usual bell: base three times the stem, bell at 45 degrees.
  const qreal ground = 30, base = h - 30;
  // The bell spans 60 % of the width, the stem B a third of it; the right
  // quarter holds the dimensions of the exclusion zones.
  const qreal cx = w * 0.38;
  const qreal bell = w * 0.30;                      // half the base width Bb/2
  const qreal stem = bell / 2.6;                    // half the stem width B/2
  const qreal bellTop = base - 12 - (bell - stem);  // 45-degree flank
  const qreal bellFoot = base - 12;
  // Ground surface with hatching.
  p.setPen(QPen(palette().text().color(), 1.5));
  p.drawLine(QPointF(6, ground), QPointF(w - 6, ground));
  for (qreal x = 10; x < w - 6; x += 12) p.drawLine(QPointF(x, ground), QPointF(x - 6, ground + 6));
  // The shaft outline, filled as concrete.
  QPainterPath outline;
  outline.moveTo(cx - stem, ground);
  outline.lineTo(cx - stem, bellTop);
  outline.lineTo(cx - bell, bellFoot);
  outline.lineTo(cx - bell, base);
  outline.lineTo(cx + bell, base);
  outline.lineTo(cx + bell, bellFoot);
  outline.lineTo(cx + stem, bellTop);
  outline.lineTo(cx + stem, ground);
  p.fillPath(outline, QColor(205, 205, 200));
  p.drawPath(outline);
  // Exclusion zones: shaded bands on the stem.
  const qreal upperZone = ground + (bellTop - ground) * 0.22;
  const qreal lowerZone = bellTop - (bellTop - ground) * 0.20;
  QBrush zone(QColor(120, 120, 120), Qt::BDiagPattern);
  p.fillRect(QRectF(cx - stem, ground, 2 * stem, upperZone - ground), zone);
  p.fillRect(QRectF(cx - stem, lowerZone, 2 * stem, bellTop - lowerZone), zone);
  // Dimensions.
  QFont font = p.font();
  font.setItalic(true);
  p.setFont(font);
  p.setPen(QPen(QColor(0, 0, 160), 1));
  HorizontalDimension(p, cx - stem, cx + stem, (ground + lowerZone) / 2, "B");
  HorizontalDimension(p, cx - bell, cx + bell, base + 16, "Bb");
  const qreal side = cx + bell + 10;
  VerticalDimension(p, side, ground, upperZone, "Lue");
  VerticalDimension(p, side, lowerZone, bellTop, "Lle");
  p.setPen(QPen(QColor(0, 0, 160), 1, Qt::DashLine));
  p.drawLine(QPointF(cx - bell, bellTop), QPointF(cx - bell, bellFoot));
  p.drawLine(QPointF(cx + bell, bellTop), QPointF(side, bellTop));
  p.drawLine(QPointF(cx + stem, upperZone), QPointF(side, upperZone));
  p.drawLine(QPointF(cx + stem, lowerZone), QPointF(side, lowerZone));
  // The bell angle between the vertical and the left flank.
  p.setPen(QPen(QColor(0, 0, 160), 1));
  const qreal r = (bell - stem) * 0.7;
  p.drawArc(QRectF(cx - stem - r, bellTop - r, 2 * r, 2 * r), 225 * 16, 45 * 16);
  p.drawText(QRectF(cx - bell - 4, bellTop - 4, bell - stem, 20), Qt::AlignRight | Qt::AlignTop, "Ang");
}

TfrmShaftpeneta::TfrmShaftpeneta(const TDataContext& context, QWidget* parent)
    : TDataDialog(context, parent) {
  setObjectName("frmShaftpeneta");
  setWindowTitle("Drilled-Shaft Properties");
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* fields = new QGridLayout;
  AddField(fields, 0, "Minimum Shaft Diameter, B, to be Considered", "L2", 30,
           "Practical minimum value is 2 ft or 0.6 m");
  AddField(fields, 1, "Maximum Shaft Diameter, B, to be Considered", "L2", 30,
           "Practical maximum is 12 ft or 3.6 m", "(Enter 0 if same as minimum)");
  AddField(fields, 2, "&Ratio of Base Diameter to Shaft Diameter,  Bb/B", "", 10,
           "Usual value for belled shafts is 3", "(Enter 0 for straight shaft)");
  AddField(fields, 3, "&Angle of Bell with Respect to Vertical,  Ang ", "deg", 90,
           "Usual value for belled shafts is 45 degrees", "(Enter 0 for straight shaft)");
  AddField(fields, 4, "Length of &Upper Exclusion Zone without Skin Friction, Lue", "L2", 0);
  AddField(fields, 5, "Lenght of Bottom Portion of Shaft without Skin Friction, Lle", "L2", 100,
           "From top of bell for belled shafts or from base for straight shafts");
  AddField(fields, 6, "&Modulus of Elasticity of Drilled Shaft ", "F/L\xC2\xB2", 300000000);
  fields->setRowStretch(7, 1);
  top->addLayout(fields, 1);
  top->addWidget(new TShaftDrawing(this));
  outer->addLayout(top);
  QStringList lines;
  for (const char* line : kShaftNote) lines << QString::fromUtf8(line);
  auto* note = new QPlainTextEdit(lines.join('\n'), this);
  note->setObjectName("ShaftNote");
  note->setReadOnly(true);
  note->setFocusPolicy(Qt::NoFocus);
  note->setLineWrapMode(QPlainTextEdit::NoWrap);
  note->setMinimumHeight(fontMetrics().lineSpacing() * 13);
  outer->addWidget(note);
}

void TfrmShaftpeneta::LoadValues() {
  SetFieldUnits();
  for (int k = 0; k < 7; ++k)
    SetLimit(FFields[static_cast<std::size_t>(k)], ShaftValueLimit(k, Project().FUnits == 2));
  for (int k = 0; k < 7; ++k)
    FFields[static_cast<std::size_t>(k)]->SetNumber(Project().FShaft[static_cast<std::size_t>(k)]);
}

void TfrmShaftpeneta::StoreValues() {
  std::array<long double, 7> values{};
  for (int k = 0; k < 7; ++k)
    values[static_cast<std::size_t>(k)] = FFields[static_cast<std::size_t>(k)]->Number();
  Project().FShaft = values;
}

}  // namespace vardo
