// Building the result graphs from the plot data file (see result_graphs.h).
#include "app/graphics/result_graphs.h"

#include <algorithm>
#include <array>

#include "app/core/errors.h"
#include "app/core/units.h"
#include "app/graphics/plot_data_file.h"

namespace vardo {
namespace {

// Sets the captions and unit tags a graph is stored with.
void Define(TGraphPlot& g, const char* caption, const char* xCaption, const char* xUnits,
            const char* yCaption, const char* yUnits) {
  g.Caption = caption;
  g.XCaption = xCaption;
  g.XUnits = xUnits;
  g.YCaption = yCaption;
  g.YUnits = yUnits;
}

// Rows that lead every block of the plot data file before its capacity
// rows: a row of zeros and the first capacity row's depth with zeros.
constexpr int kLeadRows = 2;

// Largest number of diameter steps: a project holds at most 100 diameters,
// and the engine may write one block more than it announces.
constexpr int kMaxDiameters = 101;

// Most points of all curves of one depth graph (diameters times rows): real
// runs stay below 20,000 (100 diameters of 200 rows); the bound keeps a
// damaged file from making the nine depth graphs take gigabytes.
constexpr long long kMaxGraphPoints = 200000;

// Diameter step between curves: 0.5 ft, or 0.152 m in SI.
constexpr long double kDiameterStepFt = 0.5L;
constexpr long double kDiameterStepM = 0.152L;
// Feet per metre as the engine converts an SI project (its diameter series).
constexpr long double kFtPerMetre = 3.2808L;

// A factor of safety that is not positive is taken as 1, as the engine does
// for the allowable values of the plot data file.
long double Safety(long double factor) { return factor > 0 ? factor : 1; }

// Returns curve 0 of `from` with every X divided by `divisor`.
std::vector<TFloatPoint> Divided(const TGraphPlot& from, long double divisor) {
  std::vector<TFloatPoint> points = from.Lines(0).Points;
  for (TFloatPoint& p : points) p.X /= divisor;
  return points;
}

// The soil types' labels in the layer strip and fill codes (1 to 9).
struct TSoilStrip {
  const char* name;
  int fill;
};
// Types 5 (decomposed rock or gravel) and 6 (weak rock) carry the gravel
// label and pattern and the weak-rock label and pattern respectively, so
// that a weak-rock layer is never labelled as gravel.
constexpr std::array<TSoilStrip, 9> kSoilStrip{{
    {" SAND ", 7},
    {" CLAY ", 1},
    {" SHALE ", 8},
    {" ROCK ", 9},
    {" GW ", 12},
    {" WEAK ROCK ", 10},
    {" ROCK ", 9},
    {" GW ", 11},
    {" GRAVEL ", 12},
}};

// Reads the first ND blocks of the plot data file (each block by its own
// MODE); stops at the first failure, keeping the blocks read before it.
std::string ReadBlocks(const std::filesystem::path& plotFile, bool currentLayout,
                       std::vector<TPlotBlock>& blocks) {
  const std::string name = plotFile.string();
  try {
    TWordReader words(plotFile);
    TPlotDataReader reader(words, name);
    TPlotBlock block;
    if (!reader.ReadBlock(block, currentLayout)) return name + ": the file holds no plot data";
    const int nd = block.ND;
    if (nd < 1 || nd > kMaxDiameters)
      return name + ", line 1: the number of diameters ND " + std::to_string(nd) + " is outside 1 to " +
             std::to_string(kMaxDiameters);
    blocks.push_back(std::move(block));
    while (static_cast<int>(blocks.size()) < nd) {
      if (!reader.ReadBlock(block, currentLayout))
        return name + ": the file ends before the block of diameter step " +
               std::to_string(blocks.size() + 1) + " of " + std::to_string(nd);
      blocks.push_back(std::move(block));
    }
    long long rows = 0;
    for (const TPlotBlock& b : blocks) rows = std::max<long long>(rows, b.NR);
    if (rows * nd > kMaxGraphPoints) {
      blocks.clear();
      return name + ": " + std::to_string(nd) + " diameters of up to " + std::to_string(rows) +
             " rows are more than the graphs take (" + std::to_string(kMaxGraphPoints) + " points)";
    }
  } catch (const EInOutError& e) {
    return e.message();
  }
  return {};
}

}  // namespace

TResultGraphs::TResultGraphs() {
  Define(pltSkin, "Skin Ultimate Friction vs Depth", "Ultimate Skin Friction ", "F2", "Depth ", "L2");
  Define(pltTip, "Ultimate Tip Resistance vs Depth", "Ultimate Tip Resistance ", "F2", "Depth ", "L2");
  Define(pltTotal, "Ultimate Total Capacity vs Depth", "Ultimate Total Capacity ", "F2", "Depth ", "L2");
  Define(FSpltSkin, "Skin Friction vs Depth (w/F.S.)", "Skin Friction w/F.S.", "F2", "Depth", "L2");
  Define(FSpltTip, "Tip Resistance vs Depth (w/F.S.)", "Tip Resistance w/F.S.", "F2", "Depth", "L2");
  Define(FSpltTotal, "Total Capacity vs Depth (w/F.S.)", "Total Capacity w/F.S.", "F2", "Depth", "L2");
  Define(pltCombine, "Axial Capacity vs Depth (Ultimate)", "Ultimate Axial Capacity", "F2", "Depth", "L2");
  Define(pltCombineD, "Axial Capacity vs Depth (w/Factor of Safety)", "Axial Capacity w/F. S.", "F2", "Depth",
         "L2");
  Define(pltAxial, "Axial Load vs Settlement", "Axial Load ", "F2", "Settlement ", "L");
  Define(pltUpper, "", "Axial Load (upper bound)", "F2", "Settlement", "L");
  Define(pltLower, "", "Axial Load (lower bound)", "F2", "Settlement", "L");
  Define(pltCombinedSettle, "", "Axial Load", "F2", "Settlement", "L");
  Define(pltLoad, "Load Distribution", "Total Capacity ", "F2", "Depth ", "L2");
}

std::vector<TGraphPlot*> TResultGraphs::All() {
  return {&pltSkin,     &pltTip,   &pltTotal, &FSpltSkin, &FSpltTip,          &FSpltTotal, &pltCombine,
          &pltCombineD, &pltAxial, &pltUpper, &pltLower,  &pltCombinedSettle, &pltLoad};
}

const std::array<TResultGraphEntry, kResultGraphCount>& ResultGraphList() {
  using G = TResultGraph;
  using R = TResultGraphs;
  static constexpr std::array<TResultGraphEntry, kResultGraphCount> list{{
      {G::UltimateSkin, "skin", "Ultimate &Skin Friction vs Depth", false, false, &R::pltSkin},
      {G::UltimateTip, "tip", "Ultimate &Tip Resistance vs Depth", false, false, &R::pltTip},
      {G::UltimateTotal, "total", "Ultimate Total &Capacity vs Depth", false, false, &R::pltTotal},
      {G::FactoredSkin, "skin-fs", "ASD/LRFD Skin Friction vs Depth ", true, false, &R::FSpltSkin},
      {G::FactoredTip, "tip-fs", "ASD/LRFD Tip Resistance vs Depth ", false, false, &R::FSpltTip},
      {G::FactoredTotal, "total-fs", "ASD/LRFD Total Capacity vs Depth", false, false, &R::FSpltTotal},
      {G::CombinedUltimate, "combined", "C&ombined Plots vs Depth (ultimate)", true, false, &R::pltCombine},
      {G::CombinedFactored, "combined-fs", "Combined Plots vs Depth (ASD/LRFD)", false, false,
       &R::pltCombineD},
      {G::SettlementAveraged, "settlement", "Axial Load vs Settlement (averaged)", true, false, &R::pltAxial},
      {G::SettlementUpper, "upper", "Axial Load vs Settlement (upper bound)", false, true, &R::pltUpper},
      {G::SettlementLower, "lower", "Axial Load vs Settlement (lower bound)", false, true, &R::pltLower},
      {G::SettlementCombined, "settlement-combined", "Combined Plots of Load vs Settlement", false, true,
       &R::pltCombinedSettle},
  }};
  static_assert(
      [] {
        for (std::size_t i = 0; i < list.size(); ++i)
          if (static_cast<std::size_t>(list[i].id) != i) return false;
        return true;
      }(),
      "every entry stands at the position of its id");
  return list;
}

const TResultGraphEntry& ResultGraphEntry(TResultGraph graph) {
  return ResultGraphList()[static_cast<std::size_t>(graph)];
}

TGraphPlot* FindResultGraph(TResultGraphs& graphs, std::string_view name) {
  for (const TResultGraphEntry& g : ResultGraphList())
    if (name == g.name) return &(graphs.*g.graph);
  return nullptr;
}

namespace {

// The run the plot data file comes from, as its header records it (the
// project's present values for a file of the earlier header).
struct TRunKind {
  int units;    // 1 English, 2 SI
  int method;   // 1 LRFD, 2 ASD
  int loading;  // 1 compression, 2 uplift
  bool Uplift() const { return loading > 1; }
  bool Lrfd() const { return method == 1; }
};

// The graphs with one curve per stem diameter.
std::array<TGraphPlot*, 9> PerDiameterGraphs(TResultGraphs& g) {
  return {&g.pltSkin,    &g.pltTip,   &g.pltTotal, &g.FSpltSkin, &g.FSpltTip,
          &g.FSpltTotal, &g.pltAxial, &g.pltUpper, &g.pltLower};
}

// Gives every graph its curves, empty: nd per diameter, and `rows` points on
// each depth curve, 16 on each load-settlement curve.
void SizeCurves(TResultGraphs& g, int nd, int rows) {
  // Every curve starts anew, so that nothing of an earlier run stays behind.
  for (TGraphPlot* graph : g.All()) graph->SetLineCount(0);
  for (TGraphPlot* graph : PerDiameterGraphs(g)) graph->SetLineCount(nd);
  g.pltLoad.SetLineCount(9);
  for (TGraphPlot* graph : {&g.pltCombine, &g.pltCombineD, &g.pltCombinedSettle}) graph->SetLineCount(3);
  for (TGraphPlot* graph : {&g.pltSkin, &g.pltTip, &g.pltTotal, &g.FSpltSkin, &g.FSpltTip, &g.FSpltTotal,
                            &g.pltLoad, &g.pltCombine, &g.pltCombineD})
    graph->SetPointCount(rows);
  for (TGraphPlot* graph : {&g.pltAxial, &g.pltUpper, &g.pltLower, &g.pltCombinedSettle})
    graph->SetPointCount(16);
}

// Sets the captions of the factored graphs by design method and loading, the
// names of the combined graphs' curves, and one curve name per diameter.
void LabelCurves(TResultGraphs& g, const TRunKind& run, const TProgramData& data, int nd) {
  if (run.Lrfd()) {
    g.FSpltSkin.XCaption = "LRFD Side Resistance ";
    g.FSpltTip.XCaption = "LRFD Tip Resistance ";
    g.FSpltTotal.XCaption = "LRFD Total Resistance ";
    g.pltCombineD.XCaption = "LRFD Resistance ";
  } else if (run.method == 2) {
    g.FSpltSkin.XCaption = "Side Resistance/F.S. ";
    g.FSpltTip.XCaption = "Tip Resistance/F.S. ";
    g.FSpltTotal.XCaption = "Total Resistance/F.S. ";
    g.pltCombineD.XCaption = "Resistance/F.S. ";
  }
  if (run.Uplift()) g.FSpltTip.XCaption = "Self-Weight";

  const char* middle = run.Uplift() ? "  Self-Weight" : "  Tip Resistance";
  for (TGraphPlot* graph : {&g.pltCombine, &g.pltCombineD}) {
    graph->Lines(0).Name = "  Skin Friction";
    graph->Lines(1).Name = middle;
    graph->Lines(2).Name = "  Total Capacity";
  }
  g.pltCombinedSettle.Lines(0).Name = "  Trend (Averaged)";
  g.pltCombinedSettle.Lines(1).Name = "  Upper Bound";
  g.pltCombinedSettle.Lines(2).Name = "  Lower Bound";

  const bool si = run.units == kSIUnits;
  // The first stem diameter is the project's, in the run's length unit.
  long double dstart = data.FShaft[kShaftMinDiameter];
  if (run.units != data.FUnits) dstart = si ? dstart / kFtPerMetre : dstart * kFtPerMetre;
  for (int i = 0; i < nd; ++i) {
    const long double diameter = i * (si ? kDiameterStepM : kDiameterStepFt) + dstart;
    const std::string name = "Dia=" + GeneralNumber(diameter, 15) + (si ? " m" : " ft");
    for (TGraphPlot* graph : PerDiameterGraphs(g)) graph->Lines(i).Name = name;
  }
}

// Fills the six depth curves of diameter i from its block: `rows` points, a
// shorter block repeating its last point.
void FillDepthCurves(TResultGraphs& g, const TProgramData& data, const TRunKind& run, const TPlotBlock& b,
                     int i, int rows) {
  const long double safetySide = Safety(data.FSafetySide);
  const long double safetyBase = Safety(data.FSafetyBase);
  TGraphPlot* const depthGraphs[] = {&g.pltSkin,   &g.pltTip,   &g.pltTotal,
                                     &g.FSpltSkin, &g.FSpltTip, &g.FSpltTotal};
  for (int j = 0; j < rows; ++j) {
    if (j >= b.NR - kLeadRows) {
      if (j == 0) continue;  // a block without capacity rows: its curve stays empty
      for (TGraphPlot* graph : depthGraphs) graph->Points(i, j) = graph->Points(i, j - 1);
      continue;
    }
    const auto& r = b.resistance[static_cast<std::size_t>(j)];
    const long double d = r[0];
    g.pltSkin.Points(i, j) = {r[1], d};
    g.pltTip.Points(i, j) = {r[2], d};
    g.pltTotal.Points(i, j) = {r[3], d};
    if (data.FCurrentFormat) {
      g.FSpltSkin.Points(i, j) = {r[4], d};
      g.FSpltTip.Points(i, j) = {run.Uplift() ? r[2] : r[5], d};
      g.FSpltTotal.Points(i, j) = {r[6], d};
    } else {
      const long double side = r[1] / safetySide;
      const long double tip = run.Uplift() ? r[2] : r[2] / safetyBase;
      g.FSpltSkin.Points(i, j) = {side, d};
      g.FSpltTip.Points(i, j) = {tip, d};
      g.FSpltTotal.Points(i, j) = {side + tip, d};
    }
  }
  // The deepest tip value is never quite 0.
  if (rows > 0 && g.pltTip.Points(i, rows - 1).X < 0.0001L) g.pltTip.Points(i, rows - 1).X = 0.00001L;
}

// Fills the load-settlement curves of diameter i from its block: point 0 is
// the origin, points 1 to 15 the table rows; the bounds only where the block
// holds three curves.
void FillSettlementCurves(TResultGraphs& g, const TPlotBlock& b, int i) {
  auto fillCurve = [&](TGraphPlot& graph, std::size_t firstRow) {
    graph.Points(i, 0) = {0, 0};
    for (std::size_t k = 0; k < 15; ++k)
      graph.Points(i, static_cast<int>(k) + 1) = {b.settlement[firstRow + k][0],
                                                  b.settlement[firstRow + k][1]};
  };
  fillCurve(g.pltAxial, 0);
  if (b.MODE > 2) {
    fillCurve(g.pltUpper, 15);
    fillCurve(g.pltLower, 30);
  } else {  // one curve only: no bounds for this diameter
    g.pltUpper.Lines(i).Points.clear();
    g.pltLower.Lines(i).Points.clear();
  }
}

// Fills the three combined graphs from the first diameter's curves.
void FillCombinedGraphs(TResultGraphs& g, const TProgramData& data, const TRunKind& run) {
  const long double safetySide = Safety(data.FSafetySide);
  const long double safetyBase = Safety(data.FSafetyBase);
  // The combined graphs show the first diameter alone, and say so.
  for (TGraphPlot* graph : {&g.pltCombine, &g.pltCombineD, &g.pltCombinedSettle})
    graph->Title = g.pltSkin.Lines(0).Name;
  g.pltCombine.Lines(0).Points = g.pltSkin.Lines(0).Points;
  g.pltCombine.Lines(1).Points = g.pltTip.Lines(0).Points;
  g.pltCombine.Lines(2).Points = g.pltTotal.Lines(0).Points;
  // With LRFD the factored graphs already hold the plot data file's LRFD
  // columns; with factors of safety the ultimate values are divided.
  const bool lrfdColumns = run.Lrfd() && data.FCurrentFormat;
  g.pltCombineD.Lines(0).Points = lrfdColumns ? g.FSpltSkin.Lines(0).Points : Divided(g.pltSkin, safetySide);
  g.pltCombineD.Lines(1).Points = lrfdColumns    ? g.FSpltTip.Lines(0).Points
                                  : run.Uplift() ? g.pltTip.Lines(0).Points
                                                 : Divided(g.pltTip, safetyBase);
  std::vector<TFloatPoint> total = g.pltTotal.Lines(0).Points;
  for (std::size_t j = 0; j < total.size(); ++j)
    total[j].X = g.pltCombineD.Lines(0).Points[j].X + g.pltCombineD.Lines(1).Points[j].X;
  g.pltCombineD.Lines(2).Points = std::move(total);
  g.pltCombinedSettle.Lines(0).Points = g.pltAxial.Lines(0).Points;
  g.pltCombinedSettle.Lines(1).Points = g.pltUpper.Lines(0).Points;
  g.pltCombinedSettle.Lines(2).Points = g.pltLower.Lines(0).Points;
}

// Returns the note that the graphs follow the run, not the project changed
// since (empty when they agree).
std::string ChangedProjectNote(const TRunKind& run, const TProgramData& data,
                               const std::filesystem::path& plotFile) {
  if (run.units == data.FUnits && run.method == data.FDesignMethod && run.loading == data.FLoadingType)
    return {};
  return "the project has changed since the run that wrote " + plotFile.string() +
         ": the graphs follow the run's " + (run.units == kSIUnits ? "SI" : "English") + " units, " +
         (run.method == 1 ? "LRFD" : "ASD") + " and " + (run.Uplift() ? "uplift" : "compression") +
         "; run the project again for its present values";
}

}  // namespace

TBuildResult BuildResultGraphs(TResultGraphs& g, TProgramData& data, const std::filesystem::path& plotFile,
                               bool afterRun) {
  std::vector<TPlotBlock> blocks;
  const std::string reason = ReadBlocks(plotFile, data.FCurrentFormat, blocks);
  // The graphs are labelled by the units, design method and loading of the
  // run that wrote the plot data, as its header records them; the project
  // may have been changed since.
  const TPlotBlock* recorded = !blocks.empty() && blocks.front().units != 0 ? &blocks.front() : nullptr;
  const TRunKind run = recorded ? TRunKind{recorded->units, recorded->method, recorded->loading}
                                : TRunKind{data.FUnits, data.FDesignMethod, data.FLoadingType};

  g.pltSkin.ShowFontWidth = true;
  g.pltCombine.ShowFontWidth = true;
  const int nd = blocks.empty() ? 0 : blocks.front().ND;
  // Every depth curve gets the points of the longest block read; a shorter
  // block repeats its last point. The two rows that lead each block (zeros
  // at the ground and at the first capacity row's depth) are no results: a
  // curve drawn from them would show a jump from nothing at the first depth,
  // so the curves start at the first capacity row.
  int rows = 0;
  for (const TPlotBlock& b : blocks) rows = std::max(rows, b.NR - kLeadRows);
  SizeCurves(g, nd, rows);
  if (!blocks.empty()) data.FSettlementCurves = blocks.front().MODE;
  LabelCurves(g, run, data, nd);

  for (int i = 0; i < static_cast<int>(blocks.size()) && i < nd; ++i) {
    FillDepthCurves(g, data, run, blocks[static_cast<std::size_t>(i)], i, rows);
    FillSettlementCurves(g, blocks[static_cast<std::size_t>(i)], i);
  }
  if (nd > 0) FillCombinedGraphs(g, data, run);

  for (TGraphPlot* graph : {&g.FSpltSkin, &g.FSpltTip, &g.FSpltTotal, &g.pltSkin, &g.pltTip, &g.pltTotal,
                            &g.pltCombine, &g.pltCombineD})
    AddLayersGraphPlot(*graph, data.Tables().D());
  for (TGraphPlot* graph : g.All()) graph->SetUnits(run.units);

  TBuildResult result;
  result.Complete = reason.empty();
  result.Reason = reason;
  if (recorded) result.Note = ChangedProjectNote(run, data, plotFile);
  if (!result.Complete && afterRun) result.Message = kRunFailedMessage;
  return result;
}

void AddLayersGraphPlot(TGraphPlot& graph, const TGridTable& D) {
  bool hasPoint = false;
  for (int i = 0; i < graph.LineCount(); ++i) hasPoint = hasPoint || !graph.Lines(i).Points.empty();
  if (!hasPoint) return;
  graph.SetLayerLineCount(D.RowCount());
  graph.SetLayerPointCount(1);
  for (int i = 0; i < D.RowCount(); ++i) {
    const int soil = D.Cells(kLayerSoilType, i).AsInteger();
    TLine& line = graph.LayerLines(i);
    line.Name = "LAYER " + std::to_string(i + 1);
    TFloatPoint& point = graph.LayerPoints(i, 0);
    point.X = 0;  // an unknown soil type: no fill
    if (soil >= 1 && soil <= 9) {
      const TSoilStrip& s = kSoilStrip[static_cast<std::size_t>(soil - 1)];
      line.Name += s.name;
      point.X = s.fill;
    }
    point.Y = D.Cells(kLayerDepth, i).AsFloat();
  }
}

std::string ReadProjectResults(const std::filesystem::path& project, const std::filesystem::path& plotFile,
                               TProjectResults& results) {
  results.data = std::make_unique<TProgramData>(results.tables, project, true);
  if (!results.data->ReadError().empty())
    return project.string() + ": " + ReaderLine(results.data->ReadError());
  results.built = BuildResultGraphs(results.graphs, *results.data, plotFile, false);
  return results.built.Complete ? std::string() : results.built.Reason;
}

}  // namespace vardo
