// The graph window: one result graph in a maximised child window of the main
// window.
//
// The window draws its TGraphPlot over a view range, reads out the values
// under the pointer in its caption, zooms into a dragged band (never below a
// twentieth of the full range) and out around a right click, and carries a
// movable legend list and the "&Plot" menu that the main window shows in its
// menu bar while the graph window is active: display options, the title,
// legend and active-curve dialogs, printing, page setup, saving to an image
// or drawing file, and one item per legend entry to show or hide its curve.
#pragma once

#include <QListWidget>
#include <QPageLayout>
#include <QWidget>

#include <memory>

#include "app/graphics/plot_geometry.h"
#include "app/gui/painter/plot_export.h"

class QAction;
class QActionGroup;
class QMenu;
class QPrinter;
class QRubberBand;

namespace vardo {

class TUserDialogs;

// The legend list: one entry per active curve, in its palette colour, " *"
// after the curves that are drawn; dragged with any mouse button, a
// double-click shows or hides the entry's curve.
class TLegendList : public QListWidget {
  Q_OBJECT
 public:
  explicit TLegendList(QWidget* parent);
  // Returns the text an entry shows: the legend text, " *" when drawn.
  static QString EntryText(const QString& text, bool shown);

  bool Moved = false;  // the user has dragged the list since it was last placed

 signals:
  void ToggleRequested(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool FDragging = false;
  QPoint FGrab;  // pointer's offset from the list's corner
};

class TPlotForm : public QWidget {
  Q_OBJECT
 public:
  // Opens a window on plot, whose full range is `full` (ComputeRange).
  TPlotForm(TGraphPlot& plot, const TAxisRange& full, TUserDialogs& dialogs, QWidget* parent = nullptr);
  ~TPlotForm() override;

  TGraphPlot& Plot() { return FPlot; }
  const TAxisRange& FullRange() const { return FFull; }
  const TAxisRange& View() const { return FView; }
  const TPlotLayout& Layout() const { return FLayout; }
  // The "&Plot" menu the main window shows while this window is active.
  QMenu* PlotMenu() const { return FMenu; }
  TLegendList* Legend() const { return FLegend; }

  // Shows or hides curve `index` and repaints window and legend.
  void ToggleCurve(int index);
  // The menu's commands.
  void GraphTitleClick();
  void EditLegendClick();
  void ActiveCurvesClick();
  void PrintClick();
  void PageSetupClick();
  void SaveToDiskClick();
  // Draws the graph into a file whose format its extension names, at the
  // given size, through the safe file writer. Returns false with the reason
  // (kNoMemoryMessage when the image cannot be allocated).
  bool SaveToFile(const QString& fileName, const gui::TPlotSize& size, std::string& error);

  // The file types of the save dialog, bitmap first.
  static QStringList SaveFilters();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void CreateMenu();
  void MenuShow();
  void MarkersShow();
  void NewLayout(bool placeLegend);
  void PlaceLegendClear();
  void KeepLegendInside();
  void SizeLegend();
  void RescaleLegend(int sizeFont);
  void FillLegend();
  void RefreshEntry(int position);
  QAction* AddCurveItem(int position);
  QPoint ClampToPlot(QPoint p) const;

  TGraphPlot& FPlot;
  TUserDialogs& FDialogs;
  TAxisRange FFull, FView;
  TPlotLayout FLayout;
  TLegendList* FLegend = nullptr;
  std::vector<int> FLegendCurves;  // curve index per legend entry
  bool FLegendAvailable = false;   // the legend was shown when the window opened
  int FItemHeight = 0;             // legend entry height, pixels

  QMenu* FMenu = nullptr;
  QAction* FShowLegend = nullptr;
  QAction* FShowLayers = nullptr;
  QAction* FShowWall = nullptr;
  QMenu* FMarkersMenu = nullptr;
  QAction* FFontMenu = nullptr;
  QAction* FLineMenu = nullptr;
  QList<QAction*> FCurveItems;  // one per legend entry; data() = curve index

  bool FBandActive = false;
  QPoint FBandStart;
  QRubberBand* FBand = nullptr;

  std::unique_ptr<QPrinter> FPrinter;
  TPrinterPage FMargins;  // thousandths of an inch
};

}  // namespace vardo
