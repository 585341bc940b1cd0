// Drawing a result graph with QPainter.
//
// DrawPlot paints one TGraphPlot on any painter: the graph window's surface,
// a printer page, an image, an SVG drawing or a PDF page. It draws, in this
// order, the white client area, the bold captions (the y caption rotated to
// read upwards), the dotted grid with ticks and labels, the curves clipped
// to the plot with their markers, the legend box (printer pages and images),
// the soil-layer strip and the frame. Every position comes from the layout
// and geometry functions of app/graphics; this file only draws them.
#pragma once

#include <QFont>
#include <QPainter>

#include "app/graphics/plot_geometry.h"

namespace vardo::gui {

// Returns the surface font: "Times New Roman" (resolved by the system's font
// substitution), `pixels` high, of the given weight.
QFont SurfaceFont(int pixels, int weight = QFont::Normal);

// Lays out a graph over the view range on a surface of `kind`: the client
// rectangle, pixels per inch and the surface font height that goes with
// them, then FitLayout.
TPlotLayout LayoutOn(const TGraphPlot& plot, TSurface kind, const QRect& client, int ppx, int ppy,
                     const TAxisRange& view);

// Makes room left of the plot for the upright y labels of the view range,
// widens the soil-layer strip for its labels at the axis labels' text and,
// on surfaces that carry the legend box, places it where it hides no
// curve (beside the plot when every corner holds one).
TPlotLayout FitLayout(TPlotLayout layout, const TGraphPlot& plot, const TAxisRange& view);

// Returns the font of the soil-layer strip's labels on a device: the axis
// labels' font, made smaller (down to half its size) only when a label split
// on two lines is still wider than the strip, which happens only where the
// plot had no width left to give (under an inch).
QFont LayerLabelFont(const QPaintDevice* device, const TGraphPlot& plot, const TPlotLayout& layout);

// Draws the graph over the view range with a layout made by LayoutOn.
// Printer tiles fill the layer strip when printerTiles is set.
void DrawPlot(QPainter& painter, const TGraphPlot& plot, const TAxisRange& view, const TPlotLayout& layout,
              bool printerTiles);

}  // namespace vardo::gui
