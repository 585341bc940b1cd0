// The result graphs of a project and their building from the plot data file.
//
// After every analysis run, and when a project whose plot data file exists
// is opened, the thirteen result graphs are filled from the plot data file:
// skin friction, tip resistance and total capacity versus depth for every
// stem diameter (ultimate and with factors of safety or LRFD factors), the
// combined graphs of the first diameter, and axial load versus settlement
// (trend, upper and lower bound). The depth graphs also get the soil
// profile as their layer lines, drawn as a strip beside the plot.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/graphics/graph_plot.h"
#include "app/project/program_data.h"

namespace vardo {

// The thirteen result graphs, with the captions, unit tags and curve name
// prefix they are stored with.
struct TResultGraphs {
  TResultGraphs();

  TGraphPlot pltSkin;            // ultimate skin friction vs depth, one curve per diameter
  TGraphPlot pltTip;             // ultimate tip resistance vs depth
  TGraphPlot pltTotal;           // ultimate total capacity vs depth
  TGraphPlot FSpltSkin;          // skin friction with F.S. or LRFD factor vs depth
  TGraphPlot FSpltTip;           // tip resistance with F.S. or LRFD factor (uplift: self-weight)
  TGraphPlot FSpltTotal;         // total capacity with F.S. or LRFD factors
  TGraphPlot pltCombine;         // skin, tip and total of the first diameter, ultimate
  TGraphPlot pltCombineD;        // the same with factors
  TGraphPlot pltAxial;           // axial load vs settlement, trend
  TGraphPlot pltUpper;           // upper-bound curves
  TGraphPlot pltLower;           // lower-bound curves
  TGraphPlot pltCombinedSettle;  // trend, upper and lower bound of the first diameter
  TGraphPlot pltLoad;            // load distribution (never filled, never shown)

  // Returns every graph, in the order above.
  std::vector<TGraphPlot*> All();
};

// The twelve result graphs a user can open, in the order of the Graphics menu.
enum class TResultGraph {
  UltimateSkin,
  UltimateTip,
  UltimateTotal,
  FactoredSkin,
  FactoredTip,
  FactoredTotal,
  CombinedUltimate,
  CombinedFactored,
  SettlementAveraged,
  SettlementUpper,
  SettlementLower,
  SettlementCombined,
};
inline constexpr int kResultGraphCount = 12;

// One result graph as every list of graphs knows it: the Graphics menu, the
// graph host of the windowed program, `vardo plot`, the calculation package.
struct TResultGraphEntry {
  TResultGraph id;
  const char* name;         // "skin", "tip", ... as typed on the command line
  const char* menuCaption;  // the Graphics menu item; "&" marks the access key
  bool separatorBefore;     // the menu puts a separator before the item
  bool needsBoundCurves;    // drawn only when the run wrote upper and lower bounds
  TGraphPlot TResultGraphs::*graph;
};

// The result graphs, in menu order (entry i has id i): skin, tip, total,
// skin-fs, tip-fs, total-fs, combined, combined-fs, settlement, upper,
// lower, settlement-combined.
const std::array<TResultGraphEntry, kResultGraphCount>& ResultGraphList();

// Returns the entry of a graph.
const TResultGraphEntry& ResultGraphEntry(TResultGraph graph);

// Returns the graph of a command-line name, or nullptr.
TGraphPlot* FindResultGraph(TResultGraphs& graphs, std::string_view name);

// The outcome of building the graphs.
struct TBuildResult {
  bool Complete = false;  // the plot data file was read completely
  std::string Message;    // to show the user in an information box; empty for none
  std::string Reason;     // why reading failed: file, line and word
  std::string Note;       // the project's units, design method or loading differ from those the
                          // plot data records: the graphs follow the plot data; empty otherwise
};

// The message shown when the plot data file of a run cannot be read.
inline constexpr const char* kRunFailedMessage = "An error occured in running the main program.";

// Fills every graph from the plot data file of `data`'s project: curves and
// their names, captions by design method and loading, the combined graphs
// and the soil layers of the project's layer table. Writes the number of
// settlement curves (the first block's MODE) to data.FSettlementCurves. On a
// file that cannot be read completely the graphs keep the diameters read
// before the failure; after a run (afterRun) the result carries the message
// to show, on opening a project it carries none.
TBuildResult BuildResultGraphs(TResultGraphs& graphs, TProgramData& data,
                               const std::filesystem::path& plotFile, bool afterRun);

// A project read from its file with its result graphs built from a plot
// data file, as the calculation package and `vardo plot` draw them.
struct TProjectResults {
  TProjectTables tables;
  std::unique_ptr<TProgramData> data;  // reads into tables
  TResultGraphs graphs;
  TBuildResult built;
};

// Reads the project file into results and fills its graphs from plotFile.
// Returns "" or why either could not be read completely: the project's
// reading error on one line after its file name ("pier.vrd: Error on Line
// 3 Item 1: ..."), or the plot data's reason (file, line and word).
std::string ReadProjectResults(const std::filesystem::path& project, const std::filesystem::path& plotFile,
                               TProjectResults& results);

// Lays the layers of the layer table D into the graph's layer lines: one
// line per layer, named "LAYER n" and the soil's short name, whose point
// holds the fill code and the layer's bottom depth. Only for a graph with at
// least one curve with at least one point.
void AddLayersGraphPlot(TGraphPlot& graph, const TGridTable& D);

}  // namespace vardo
