// Drawing a result graph into files and onto printer pages.
//
// A graph is drawn as the graph window saves it: on a surface of a given
// width and height in inches at a given number of pixels per inch, with the
// image layout (legend box drawn, screen pattern tiles). The result is an
// image (PNG, BMP), an SVG drawing or a one-page PDF, handed back as the
// file's bytes so that the caller writes it through the safe file writer. A
// printer page is drawn with the printer layout (page margins, printer
// pattern tiles).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPrinter>

#include <string>

#include "app/graphics/plot_format.h"
#include "app/gui/painter/plot_painter.h"
#include "app/gui/message_texts.h"

namespace vardo::gui {

// The message shown when the image of a graph cannot be allocated.

// The size of a saved graph.
struct TPlotSize {
  double WidthInches = 6;  // at least 2 in the save dialog
  double HeightInches = 4;
  int Ppi = 72;  // pixels per inch of the image and of its layout
  // Returns the image size in pixels: nearest(ppi * inches).
  int WidthPixels() const;
  int HeightPixels() const;
};

// Draws the graph over its full range into an image of size.WidthPixels() x
// size.HeightPixels(). Returns a null image when it cannot be allocated.
QImage RenderPlotImage(const TGraphPlot& plot, const TAxisRange& view, const TPlotSize& size);

// Draws the graph over the view range into the bytes of a file of the given
// format. Returns false with the reason in error (kNoMemoryMessage when the
// image cannot be allocated).
bool RenderPlotFile(const TGraphPlot& plot, const TAxisRange& view, const TPlotSize& size, TPlotFormat format,
                    QByteArray& bytes, std::string& error);

// Draws the graph on one printer page inside the page margins (thousandths
// of an inch, at least the printer's unprintable border), the plot's
// Caption being the job title. Returns false when the page cannot be begun.
bool PrintPlot(QPrinter& printer, const TGraphPlot& plot, const TAxisRange& view,
               const TPrinterPage& margins);

}  // namespace vardo::gui
