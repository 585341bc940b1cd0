// The graph window (see graph_window.h).
#include "app/gui/graph_window.h"

#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>
#include <QRubberBand>
#include <QStyledItemDelegate>

#include <algorithm>

#include "app/core/errors.h"
#include "app/core/write_file_safely.h"
#include "app/graphics/plot_zoom.h"
#include "app/gui/graph_dialogs.h"
#include "app/gui/platform.h"
#include "app/gui/message_texts.h"

namespace vardo {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A menu caption shows a legend text as it is, "&" included.
QString MenuText(const QString& text) {
  // In a menu caption "&" marks a mnemonic, so each one is doubled to show it literally: "R&D"
  // becomes "R&&D".
  QString escaped = text;
  return escaped.replace("&", "&&");
}

QColor PaletteQColor(int position) {
  const TColor c = PaletteColor(position);
  return QColor(c.R, c.G, c.B);
}

// Draws a legend entry on white, 4 pixels from the left, in the palette
// colour of its position.
class TLegendDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The painter's pen, brush and font are restored afterwards, so later items start from the
    // view's own state.
    painter->save();
    painter->fillRect(option.rect, Qt::white);
    painter->setFont(option.font);
    // The colour comes from the legend row, not from the curve's index.
    const QColor colour = PaletteQColor(index.row());
    painter->setPen(colour);
    painter->setBrush(colour);
    // The curve's marker, as on the graph, then its text.
    const int ppi = option.widget != nullptr ? option.widget->logicalDpiX() : 96;
    // The marker's centre is 4 + ppi/16 pixels from the left edge, 10 pixels at 96 dpi, and it is
    // vertically centred in the row.
    QPolygon marker;
    for (const TPixel& v :
         MarkerVertices(option.rect.left() + 4 + ppi / 16, option.rect.center().y(), index.row(), ppi, ppi))
      marker << QPoint(v.X, v.Y);
    // The polygon is filled, because the brush was set to the same colour as the pen.
    painter->drawPolygon(marker);
    // The text starts 4 + ppi/8 pixels in, 16 pixels at 96 dpi, to the right of the marker.
    painter->drawText(option.rect.adjusted(4 + ppi / 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data().toString());
    painter->restore();
  }
};

// The marker intervals, font scales and line widths the menu offers; 0 in
// a table stands for a separator.
struct TTaggedItem {
  const char* text;
  // The value handed to the menu's handler: a marker interval, a font scale in tenths, or a
  // line-width factor.
  int tag;
};
// The tag is the marker interval stored in FPlot.Markers; "Never" has tag 0.
constexpr TTaggedItem kMarkerItems[] = {{"&Never", 0},
                                        {nullptr, 0},
                                        {"Every &Increment", 1},
                                        {"Every &2 Increments", 2},
                                        {"Every &3 Incrments", 3},
                                        {"Every &5 Increments", 5},
                                        {"Every &10 Incements", 10}};
// Font tags are scales times ten (15 means 1.5 times), which RescaleLegend divides by 10 again.
constexpr TTaggedItem kFontItems[] = {{"&Default", 10},    {nullptr, 0},          {"1.5 * Default", 15},
                                      {"2 * Default", 20}, {"2.5 * Default", 25}, {"3 * Default", 30},
                                      {"4 * Default", 40}};
// Width tags are the factor applied to the default line width.
constexpr TTaggedItem kWidthItems[] = {{"&Default", 1},    {nullptr, 0},       {"2 * Default", 2},
                                       {"4 * Default", 4}, {"6 * Default", 6}, {"10 * Default", 10}};

// Fills menu with one item per entry of items (a null text: a separator),
// each carrying its tag as data; choosing one calls pick(tag). With a group
// the items are checkable members of it.
template <std::size_t N, class Pick>
void AddTaggedItems(QMenu* menu, const TTaggedItem (&items)[N], QObject* context, Pick pick,
                    QActionGroup* group = nullptr) {
  for (const TTaggedItem& item : items) {
    if (item.text == nullptr) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(item.text);
    // The tag is stored on the action so that MarkersShow can find the item matching the current
    // setting.
    action->setData(item.tag);
    // Only the markers menu passes a group, so only its items show a check mark.
    if (group != nullptr) {
      action->setCheckable(true);
      group->addAction(action);
    }
    // Each connection captures its own tag by value, so every item reports its own number.
    QObject::connect(action, &QAction::triggered, context, [pick, tag = item.tag] { pick(tag); });
  }
}

}  // namespace

// --- Legend list ----------------------------------------------------------

TLegendList::TLegendList(QWidget* parent) : QListWidget(parent) {
  setObjectName("Legend");
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);
  // Scroll bars are off because SizeLegend makes the list tall and wide enough for all its
  // entries.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list is display-only: it takes no selection or focus, and its mouse handlers use clicks to
  // drag it.
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setItemDelegate(new TLegendDelegate(this));
  // The size-all cursor shows that the legend can be dragged.
  setCursor(Qt::SizeAllCursor);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  setPalette(colours);
}

// A curve that is shown gets " *" after its text, e.g. "Wall" becomes "Wall *".
QString TLegendList::EntryText(const QString& text, bool shown) { return shown ? text + " *" : text; }

void TLegendList::mousePressEvent(QMouseEvent* event) {
  // The press point inside the list is remembered, so the same point stays under the cursor while
  // dragging. The base class is not called, so no item gets selected.
  FDragging = true;
  FGrab = event->position().toPoint();
  event->accept();
}

void TLegendList::mouseMoveEvent(QMouseEvent* event) {
  if (!FDragging || parentWidget() == nullptr) return;
  // The cursor is mapped into the parent's coordinates, and the grab offset is subtracted to get
  // the list's new top-left corner.
  QPoint to = mapToParent(event->position().toPoint()) - FGrab;
  const QSize area = parentWidget()->size();
  // The list is clamped to stay wholly inside the parent. With a parent 400 pixels wide and a list
  // 100 wide, x stays between 0 and 300; a list wider than the parent ends up at 0.
  to.setX(std::max(0, std::min(to.x(), area.width() - width())));
  to.setY(std::max(0, std::min(to.y(), area.height() - height())));
  move(to);
  // Once the legend is moved by hand, layouts keep it where it was put instead of placing it
  // again.
  Moved = true;
  event->accept();
}

void TLegendList::mouseReleaseEvent(QMouseEvent* event) {
  FDragging = false;
  event->accept();
}

// A double click ends any drag and asks for the curve under the cursor to be toggled. The
// constructor maps the row to a curve through FLegendCurves.
void TLegendList::mouseDoubleClickEvent(QMouseEvent* event) {
  FDragging = false;
  QListWidgetItem* entry = itemAt(event->position().toPoint());
  if (entry != nullptr) emit ToggleRequested(row(entry));
  event->accept();
}

// --- Graph window ----------------------------------------------------------

TPlotForm::TPlotForm(TGraphPlot& plot, const TAxisRange& full, TUserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), FPlot(plot), FDialogs(dialogs), FFull(full), FView(full) {
  setObjectName("PlotForm");
  setWindowTitle("PlotForm");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // The window takes the focus when its frame becomes active, so that the
  // frame's keys reach it: Ctrl+W closes a graph as it closes a data window.
  setFocusPolicy(Qt::ClickFocus);
  // The smallest size at which the plot is still laid out.
  setMinimumSize(120, 90);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setAutoFillBackground(true);
  const int ppi = logicalDpiY();
  // The size passed grows with the screen's logical dpi: 14 at 96 dpi, 21 at 144 dpi.
  setFont(gui::SurfaceFont(14 * ppi / 96));
  setWindowTitle(Q(GraphName(FPlot)));

  // The rubber band shows the zoom rectangle while the left button is held.
  FBand = new QRubberBand(QRubberBand::Rectangle, this);
  FLegend = new TLegendList(this);
  FLegend->setFont(gui::SurfaceFont(15 * ppi / 96));
  // LegendFont is the base size that RescaleLegend scales. When the font has no point size
  // (pointSize() is -1), 15 pixels at 96 dpi are converted to points with rounding: (1080 + 48) /
  // 96 = 11. The result is never below 1.
  FPlot.LegendFont = std::max(1, FLegend->font().pointSize() > 0 ? FLegend->font().pointSize()
                                                                 : (15 * 72 + 48) / 96);
  // at() throws for a row that has no entry in FLegendCurves.
  connect(FLegend, &TLegendList::ToggleRequested, this,
          [this](int row) { ToggleCurve(FLegendCurves.at(static_cast<std::size_t>(row))); });

  // The menu must exist before FillLegend, which appends one menu item per legend entry to it.
  CreateMenu();
  FPlot.ActivateCurves();
  // Each legend row is the font's height plus 2 pixels.
  FItemHeight = FLegend->fontMetrics().height() + 2;
  FillLegend();
  // With no curves or ShowLegend off, both the legend and its menu item stay hidden for the
  // window's whole life.
  FLegendAvailable = FPlot.LineCount() > 0 && FPlot.ShowLegend;
  FLegend->setVisible(FLegendAvailable);
  FShowLegend->setVisible(FLegendAvailable);

  // One printer object is kept for the window, so page setup and print settings carry over between
  // prints.
  FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  FMargins = TPrinterPage{};  // one inch on every side
  // The first layout places the legend where it covers no curve.
  NewLayout(true);
}

// FMenu is created without a parent, so it is deleted here, together with the actions it owns.
TPlotForm::~TPlotForm() { delete FMenu; }

void TPlotForm::CreateMenu() {
  FMenu = new QMenu("&Plot");
  FMenu->setObjectName("PlotMenu");
  // The check marks and visibility are refreshed from the plot each time the menu opens.
  connect(FMenu, &QMenu::aboutToShow, this, &TPlotForm::MenuShow);
  auto add = [this](QMenu* menu, const char* text, const char* name) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
  };
  FShowLegend = add(FMenu, "Show &Legend", "ShowLegend");
  FShowLegend->setCheckable(true);
  connect(FShowLegend, &QAction::triggered, this, [this] {
    FPlot.ShowLegend = !FPlot.ShowLegend;
    FLegend->setVisible(FPlot.ShowLegend);
    // A legend beside the plot gives its room back when it is hidden.
    NewLayout(!FLegend->Moved);
  });
  FShowLayers = add(FMenu, "Show &Soil Layer", "ShowSoilLayer");
  FShowLayers->setCheckable(true);
  connect(FShowLayers, &QAction::triggered, this, [this] {
    FPlot.ShowLayers = !FPlot.ShowLayers;
    // Showing or hiding layers changes the layout, so the legend is placed again.
    NewLayout(true);
  });
  FShowWall = add(FMenu, "Show &Wall Geometry", "ShowWall");
  FShowWall->setCheckable(true);
  connect(FShowWall, &QAction::triggered, this, [this] {
    FPlot.ShowWall = !FPlot.ShowWall;
    NewLayout(true);
  });

  FMarkersMenu = FMenu->addMenu("Show &Markers");
  FMarkersMenu->setObjectName("MarkersMenu");
  connect(FMarkersMenu, &QMenu::aboutToShow, this, &TPlotForm::MarkersShow);
  auto* markers = new QActionGroup(FMarkersMenu);
  // ExclusiveOptional allows at most one checked item but also none, which MarkersShow can produce
  // when Markers matches no tag.
  markers->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  AddTaggedItems(
      FMarkersMenu, kMarkerItems, this,
      [this](int tag) {
        FPlot.Markers = tag;
        update();
      },
      markers);

  QMenu* fonts = FMenu->addMenu("&Font Size");
  fonts->setObjectName("FontSizeMenu");
  // The submenu's action is kept so that MenuShow can hide the whole submenu.
  FFontMenu = fonts->menuAction();
  AddTaggedItems(fonts, kFontItems, this, [this](int tag) {
    FPlot.SizeFont = tag;
    // The legend is resized before the layout, so the new placement uses its new size.
    RescaleLegend(tag);
    NewLayout(true);
  });
  QMenu* widths = FMenu->addMenu("&Line Width");
  widths->setObjectName("LineWidthMenu");
  FLineMenu = widths->menuAction();
  AddTaggedItems(widths, kWidthItems, this, [this](int tag) {
    FPlot.WidthLine = tag;
    // A line width only needs a repaint; the layout stays as it is.
    update();
  });

  connect(add(FMenu, "&Graph Title", "GraphTitle"), &QAction::triggered, this, &TPlotForm::GraphTitleClick);
  connect(add(FMenu, "&Edit Legend", "EditLegend"), &QAction::triggered, this, &TPlotForm::EditLegendClick);
  connect(add(FMenu, "&Active Curves", "ActiveCurves"), &QAction::triggered, this,
          &TPlotForm::ActiveCurvesClick);
  FMenu->addSeparator();
  // Printing needs no installed printer: the print dialog always offers a
  // PDF file as its printer.
  connect(add(FMenu, "&Print...", "Print"), &QAction::triggered, this, &TPlotForm::PrintClick);
  connect(add(FMenu, "P&age Setup", "PageSetup"), &QAction::triggered, this, &TPlotForm::PageSetupClick);
  connect(add(FMenu, "&Save To Disk...", "SaveToDisk"), &QAction::triggered, this,
          &TPlotForm::SaveToDiskClick);
  // Curve items are appended by AddCurveItem after this last separator.
  FMenu->addSeparator();
}

void TPlotForm::MenuShow() {
  FShowLegend->setChecked(FPlot.ShowLegend);
  FShowLayers->setChecked(FPlot.ShowLayers);
  // The layer item appears only when the plot has layer lines.
  FShowLayers->setVisible(FPlot.LayerLineCount() > 0);
  FShowWall->setVisible(FPlot.WallLineCount > 0);
  // Wall geometry can be switched only while layers are shown.
  FShowWall->setEnabled(FPlot.ShowLayers);
  FShowWall->setChecked(FPlot.ShowWall);
  FFontMenu->setVisible(FPlot.ShowFontWidth);
  FLineMenu->setVisible(FPlot.ShowFontWidth);
  // Each curve item carries its curve index as data and is checked from that curve's Shown flag.
  for (QAction* item : FCurveItems) item->setChecked(FPlot.Lines(item->data().toInt()).Shown);
}

void TPlotForm::MarkersShow() {
  for (QAction* item : FMarkersMenu->actions())
    if (item->isCheckable()) item->setChecked(item->data().toInt() == FPlot.Markers);
}

// --- Legend entries -----------------------------------------------------------

QAction* TPlotForm::AddCurveItem(int position) {
  QAction* item = FMenu->addAction(QString());
  // The position is only used for the object name; the curve index is set later by RefreshEntry.
  item->setObjectName(QString("Curve%1").arg(position));
  item->setCheckable(true);
  // The curve index is read when the item is triggered, because RefreshEntry resets it whenever
  // the legend is refilled.
  connect(item, &QAction::triggered, this, [this, item] { ToggleCurve(item->data().toInt()); });
  return item;
}

void TPlotForm::RefreshEntry(int position) {
  const int curve = FLegendCurves[static_cast<std::size_t>(position)];
  // Qt::UserRole holds the bare legend text; the displayed text may have " *" added.
  const QString text = FLegend->item(position)->data(Qt::UserRole).toString();
  const bool shown = FPlot.Lines(curve).Shown;
  FLegend->item(position)->setText(TLegendList::EntryText(text, shown));
  QAction* item = FCurveItems[position];
  item->setText(MenuText(text));
  item->setData(curve);
  item->setChecked(shown);
}

// FLegendCurves, the list items and FCurveItems are kept the same length: surplus entries are
// deleted from the end, existing ones are reused, and missing ones are added. For example, going
// from 5 entries to 3 deletes the last 2 list items and menu items.
void TPlotForm::FillLegend() {
  FLegendCurves = FPlot.LegendItems();
  const int n = static_cast<int>(FLegendCurves.size());
  while (FLegend->count() > n) delete FLegend->takeItem(FLegend->count() - 1);
  while (FCurveItems.size() > n) delete FCurveItems.takeLast();
  for (int p = 0; p < n; ++p) {
    const int curve = FLegendCurves[static_cast<std::size_t>(p)];
    std::string text = FPlot.GetLineName(curve);
    // The caption hook, when set, may rewrite the text before it is shown.
    if (FPlot.OnGetCaption) FPlot.OnGetCaption(curve, text);
    if (p >= FLegend->count()) {
      auto* entry = new QListWidgetItem(FLegend);
      entry->setSizeHint(QSize(1, FItemHeight));
    }
    FLegend->item(p)->setData(Qt::UserRole, Q(text));
    if (p >= FCurveItems.size()) FCurveItems.append(AddCurveItem(p));
    RefreshEntry(p);
  }
  SizeLegend();
}

void TPlotForm::SizeLegend() {
  // Row heights are set again, because RescaleLegend may have changed FItemHeight.
  for (int p = 0; p < FLegend->count(); ++p) FLegend->item(p)->setSizeHint(QSize(1, FItemHeight));
  const int frame = 2 * FLegend->frameWidth();
  int w = 21;
  const QFontMetrics metrics(FLegend->font());
  for (int p = 0; p < FLegend->count(); ++p) {
    const QString text = FLegend->item(p)->data(Qt::UserRole).toString() + " *";
    // Each width is measured with " *" added so the legend does not change size when curves are
    // toggled. ppi/4 + ppi/8 adds room for the marker and gaps: 36 pixels at 96 dpi. The width is
    // never below 21.
    w = std::max(w, metrics.horizontalAdvance(text) + logicalDpiX() / 4 + logicalDpiX() / 8);
  }
  // The height is rows times row height plus 3 plus the frame: 3 rows of 18 pixels with a 1-pixel
  // frame give 54 + 3 + 2 = 59.
  FLegend->resize(w + frame, FLegend->count() * FItemHeight + 3 + frame);
}

void TPlotForm::RescaleLegend(int sizeFont) {
  QFont font = FLegend->font();
  // The scale is in tenths: tag 15 with LegendFont 11 gives 165 / 10 = 16 points, never below 1.
  font.setPointSize(std::max(1, sizeFont * FPlot.LegendFont / 10));
  FLegend->setFont(font);
  // The row height is the larger of 1.5 times the point size and the font's height plus 2.
  FItemHeight = std::max((3 * font.pointSize()) / 2, QFontMetrics(font).height() + 2);
  SizeLegend();
}

void TPlotForm::ToggleCurve(int index) {
  TLine& line = FPlot.Lines(index);
  line.Shown = !line.Shown;
  // Every legend position showing this curve is refreshed, however many there are.
  for (int p = 0; p < static_cast<int>(FLegendCurves.size()); ++p)
    if (FLegendCurves[static_cast<std::size_t>(p)] == index) RefreshEntry(p);
  update();
  // The legend's viewport is repainted separately, because update() on the window does not redraw
  // the legend's contents.
  FLegend->viewport()->update();
}

// --- Layout ---------------------------------------------------------------------

void TPlotForm::NewLayout(bool placeLegend) {
  // The layout is recomputed from the current window rectangle, dpi and view range.
  FLayout = gui::LayoutOn(FPlot, TSurface::Window, rect(), logicalDpiX(), logicalDpiY(), FView);
  // True places the legend again; false keeps it where it is and only pulls it inside the window.
  if (placeLegend)
    PlaceLegendClear();
  else
    KeepLegendInside();
  update();
}

void TPlotForm::PlaceLegendClear() {
  // Moved is cleared, so later resizes go on placing the legend until the user drags it again.
  FLegend->Moved = false;
  if (FLegend->isHidden()) return;
  // The legend goes where it covers no curve, or beside the plot.
  const TPixelRect at = PlaceLegend(FPlot, FView, FLayout, FLegend->width(), FLegend->height());
  FLegend->move(at.Left + 1, at.Top + 1);
  KeepLegendInside();
}

// Right and bottom are clamped first, then left and top, so a legend larger than the window ends
// up at 0,0.
void TPlotForm::KeepLegendInside() {
  QPoint at = FLegend->pos();
  at.setX(std::min(at.x(), width() - FLegend->width()));
  at.setY(std::min(at.y(), height() - FLegend->height()));
  at.setX(std::max(at.x(), 0));
  at.setY(std::max(at.y(), 0));
  FLegend->move(at);
}

void TPlotForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The window gets its final size only once it is shown maximised: until
  // the user moves the legend it stays at the plot's corner.
  NewLayout(!FLegend->Moved);
}

void TPlotForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  gui::DrawPlot(painter, FPlot, FView, FLayout, false);
}

// --- Mouse ------------------------------------------------------------------------

QPoint TPlotForm::ClampToPlot(QPoint p) const {
  const TPixelRect& r = FLayout.Plot;
  // The max guards a degenerate plot rectangle with Right below Left, where std::clamp would get a
  // lower bound above its upper one.
  return {std::clamp(p.x(), r.Left, std::max(r.Left, r.Right)),
          std::clamp(p.y(), r.Top, std::max(r.Top, r.Bottom))};
}

void TPlotForm::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking calls this without a button held. Clamping keeps the values shown in the title
  // within the plotted range.
  const QPoint p = ClampToPlot(event->position().toPoint());
  const TFloatPoint v = PixelToValue(FView, FLayout.Plot, FPlot.XOnTop, p.x(), p.y());
  setWindowTitle(Q(GraphName(FPlot) + " X: " + GeneralNumber(v.X, 5) + " Y: " + GeneralNumber(v.Y, 5)));
  if (FBandActive) FBand->setGeometry(QRect(FBandStart, p).normalized());
}

void TPlotForm::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const TPixelRect& r = FLayout.Plot;
  const bool inside = p.x() >= r.Left && p.x() <= r.Right && p.y() >= r.Top && p.y() <= r.Bottom;
  // Presses outside the plot rectangle start nothing.
  if (!inside) return;
  // Band zoom is off when ShowThree is set; a right click still zooms out.
  if (event->button() == Qt::LeftButton && !FPlot.ShowThree) {
    FBandActive = true;
    FBandStart = p;
    FBand->setGeometry(QRect(p, QSize()));
    FBand->show();
  } else if (event->button() == Qt::RightButton) {
    const TFloatPoint at = PixelToValue(FView, FLayout.Plot, FPlot.XOnTop, p.x(), p.y());
    // Zooming out is centred on the value under the click and bounded by the full range.
    FView = ZoomOut(FFull, FView, at);
    NewLayout(!FLegend->Moved);
  }
}

void TPlotForm::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !FBandActive) return;
  FBandActive = false;
  FBand->hide();
  const QPoint end = event->position().toPoint();
  // A click without a drag, or a band with no width or height, does not zoom. The check uses the
  // unclamped end point.
  if (end.x() == FBandStart.x() || end.y() == FBandStart.y()) return;
  // The start point was inside the plot, so only the end needs clamping.
  const QPoint corner = ClampToPlot(end);
  const TFloatPoint a = PixelToValue(FView, FLayout.Plot, FPlot.XOnTop, FBandStart.x(), FBandStart.y());
  const TFloatPoint b = PixelToValue(FView, FLayout.Plot, FPlot.XOnTop, corner.x(), corner.y());
  // The new view is computed from the two corners and the full range.
  FView = ZoomToBand(FFull, a, b);
  NewLayout(!FLegend->Moved);
}

// --- Dialogs ----------------------------------------------------------------------

void TPlotForm::GraphTitleClick() {
  TfrmGraphCaption dialog(FPlot.Title, FPlot.TitleOnTop, this);
  dialog.exec();
  // However the dialog was closed, the title shown in it is the graph's.
  FPlot.Title = dialog.Title();
  FPlot.TitleOnTop = dialog.OnTop();
  // A title change keeps a moved legend's position and only pulls it inside the window.
  NewLayout(false);
}

void TPlotForm::EditLegendClick() {
  std::vector<std::string> names;
  // The dialog gets the name of every curve, not only those in the legend.
  for (int i = 0; i < FPlot.LineCount(); ++i) names.push_back(FPlot.GetLineName(i));
  TfrmLineNames dialog(std::move(names), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::vector<std::string>& edited = dialog.Names();
  // Names are copied back only up to the shorter of the curve count and the dialog's list.
  for (int i = 0; i < FPlot.LineCount() && i < static_cast<int>(edited.size()); ++i)
    FPlot.Lines(i).Name = edited[static_cast<std::size_t>(i)];
  // Legend texts are reread with GetLineName, then redrawn with their " *" marks and resized.
  for (int p = 0; p < static_cast<int>(FLegendCurves.size()); ++p)
    FLegend->item(p)->setData(Qt::UserRole, Q(FPlot.GetLineName(FLegendCurves[static_cast<std::size_t>(p)])));
  for (int p = 0; p < static_cast<int>(FLegendCurves.size()); ++p) RefreshEntry(p);
  SizeLegend();
  update();
}

void TPlotForm::ActiveCurvesClick() {
  std::vector<std::string> names;
  std::vector<bool> active;
  for (int i = 0; i < FPlot.LineCount(); ++i) {
    names.push_back(FPlot.GetLineName(i));
    // The dialog gets every curve's Active state, in curve order.
    active.push_back(FPlot.Lines(i).Active);
  }
  TfrmActiveLines dialog(names, active, this);
  if (dialog.exec() != QDialog::Accepted) return;
  for (int i = 0; i < FPlot.LineCount(); ++i)
    FPlot.Lines(i).Active = dialog.Active()[static_cast<std::size_t>(i)];
  // The legend and its menu items are rebuilt after the change.
  FillLegend();
  update();
  FLegend->viewport()->update();
}

// --- Printing and saving ------------------------------------------------------------

void TPlotForm::PageSetupClick() {
  // Margins are kept in thousandths of an inch: 1000 is 1.0 in.
  FPrinter->setPageMargins(QMarginsF(FMargins.MarginLeft / 1000.0, FMargins.MarginTop / 1000.0,
                                     FMargins.MarginRight / 1000.0, FMargins.MarginBottom / 1000.0),
                           QPageLayout::Inch);
  QPageSetupDialog dialog(FPrinter.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The margins come back in inches and are stored rounded to thousandths: 0.75 in becomes 750.
  const QMarginsF m = FPrinter->pageLayout().margins(QPageLayout::Inch);
  FMargins.MarginLeft = Nearest(m.left() * 1000);
  FMargins.MarginTop = Nearest(m.top() * 1000);
  FMargins.MarginRight = Nearest(m.right() * 1000);
  FMargins.MarginBottom = Nearest(m.bottom() * 1000);
}

void TPlotForm::PrintClick() {
  // Nothing is printed when the print dialog is cancelled.
  if (!FDialogs.AskPrint(this, *FPrinter)) return;
  // When printing fails, the user is told.
  if (!gui::PrintPlot(*FPrinter, FPlot, FView, FMargins)) FDialogs.Inform(this, kPrintRefused);
  update();
}

QStringList TPlotForm::SaveFilters() {
  // The order must match TPlotFormat, because SaveToDiskClick turns a filter's index into a
  // format.
  return {"Bitmap (*.bmp)", "PNG image (*.png)", "SVG drawing (*.svg)", "PDF document (*.pdf)"};
}

void TPlotForm::SaveToDiskClick() {
  // A PNG keeps every colour of the graph and is read everywhere: it is the
  // type the dialog starts with.
  QString filter = SaveFilters().at(1);
  // An empty name means the dialog was cancelled. filter is updated to the type the user chose.
  const QString typed = FDialogs.AskSaveGraph(this, SaveFilters(), filter);
  if (typed.isEmpty()) return;
  // An extension typed with the name decides the format; a name without one
  // takes the type chosen in the dialog.
  const TPlotFormat chosen = static_cast<TPlotFormat>(std::max<qsizetype>(0, SaveFilters().indexOf(filter)));
  const QString name = Q(PlotFileName(typed.toStdString(), chosen));
  // The picture starts at the window's own size and resolution, so that
  // nothing shown on the screen is lost in it.
  const int ppi = logicalDpiX();
  // The size dialog starts from the window's size in inches at the screen's dpi.
  TdlgFormat dialog(this, {InchesCovering(width(), ppi), InchesCovering(height(), ppi), ppi});
  if (dialog.exec() != QDialog::Accepted) return;
  std::string error;
  // Any failure to render or write is shown to the user in the message box.
  if (!SaveToFile(name, dialog.Size(), error)) FDialogs.Inform(this, Q(error));
  update();
}

bool TPlotForm::SaveToFile(const QString& fileName, const gui::TPlotSize& size, std::string& error) {
  const std::string file = fileName.toStdString();
  // The format comes from the final name's extension; any other extension is refused with a
  // message.
  const auto format = PlotFormatOf(file);
  if (!format) {
    error = file + ": the file type must be .bmp, .png, .svg or .pdf.";
    return false;
  }
  QByteArray bytes;
  // The picture is rendered into memory first, so nothing is written when rendering fails.
  if (!gui::RenderPlotFile(FPlot, FView, size, *format, bytes, error)) return false;
  try {
    // Write errors arrive as exceptions and are turned into the error text.
    WriteFileSafely(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const Exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace vardo
