// The elevation view: the current project's soil profile with the shaft in
// it, to scale, as a child window of the main window. One line and label per
// layer boundary, the ground surface with a hatch, the stem and the bell
// filled. The view is rebuilt from the project each time it becomes active,
// so it follows the edits made in the data windows; moving the pointer over it
// shows the depth under the pointer (measured from the drawn top of the shaft)
// in the caption, and "Print" puts the same picture on a landscape page.
#pragma once

#include <QWidget>

#include <functional>

#include "app/graphics/elevation.h"
#include "app/gui/child_window.h"

class QLabel;
class QPrinter;
class QPushButton;

namespace vardo {

class TMainForm;
class TProgramData;

class TDlgSideView : public QWidget, public TChildWindow {
  Q_OBJECT
 public:
  // project returns the program's current project (it is replaced by New and
  // Open, so the view never keeps it).
  explicit TDlgSideView(std::function<const TProgramData&()> project, QWidget* parent = nullptr);

  // The view shows values only; nothing to store.
  bool CommitValues() override { return true; }
  void ReloadValues() override { FormActivate(); }

  // Rebuilds the drawing from the project and repaints (what becoming active does).
  void FormActivate();
  // Draws the page of "Print" on painter over the page rectangle page.
  void Draw2(QPainter& painter, const QRect& page) const;
  // Prints the page on printer, in landscape, as the job "Soil-Pile Profile";
  // returns whether the page was drawn.
  bool Print(QPrinter& printer) const;
  // Replaces how "Print" chooses its printer (the print dialog by default);
  // chooser returns false when the user cancels.
  void SetPrinterChooser(std::function<bool(QPrinter&)> chooser) { FChoosePrinter = std::move(chooser); }

  const TElevation& Elevation() const { return FElevation; }
  const TWorldWindow& CurrentWindow() const { return FCurrent; }
  // True after the drawing's range could not be fitted to the window (a
  // degenerate shaft); the view then draws nothing and shows no depth.
  bool IsDisabled() const { return FDisabled; }
  QPushButton* PrintButton() const { return FPrintButton; }
  // The part of the window the drawing takes: left of the caption and the
  // Print button, with a text height's margin above and below.
  TDrawingArea DrawingArea() const;

  QSize sizeHint() const override { return {648, 460}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormResize();
  void Button1Click();
  void PlaceControls();

  std::function<const TProgramData&()> FProject;
  std::function<bool(QPrinter&)> FChoosePrinter;
  TElevation FElevation;
  TWorldWindow FCurrent;
  bool FDisabled = false;
  bool FWatchingFrame = false;
  QLabel* FLabel1 = nullptr;
  QPushButton* FPrintButton = nullptr;
};

// Registers the elevation view with the main window: Computation ▸ "View
// Shaft Elevation" and the tool button "View Soil Profile" open it.
void RegisterElevationView(TMainForm& form);

}  // namespace vardo
