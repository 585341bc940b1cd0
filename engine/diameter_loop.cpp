// The diameter loop: for each stem diameter of the series, the walk of the
// profile, the capacity rows up to the proposed length or the design load,
// the load-settlement analysis of the chosen shaft, each followed by the
// writing of what it computed: the diameter's tables, report sections, run
// notes and plot data (see capacity.h). The computing parts write nothing;
// this loop hands their values to the writers.
#include "engine/capacity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <new>

#include "engine/api.h"
#include "engine/fortran_io.h"
#include "engine/plot_data.h"
#include "engine/profile.h"
#include "engine/report.h"
#include "engine/resistance.h"
#include "engine/settlement_report.h"

namespace vardo::engine {
namespace {

constexpr double kEps = 1e-9;

double roundHalfUp(double x) { return std::floor(x + 0.5); }

// The longest shaft the per-foot store is sized for, ft: far beyond any
// drilled shaft, it keeps an absurd depth in a project from exhausting memory.
constexpr double kLongestShaft = 20000.0;

// Sizes the per-length store once for the deepest shaft of the series;
// returns false, writing why, when the profile and shaft are too long.
bool sizeStore(RunContext& ctx, double maxHb) {
  double deepest = 0.0;
  for (int I = 1; I <= ctx.layers.nLayers; ++I) {
    deepest = std::max({deepest, ctx.layers.DEPTH[I], ctx.layers.depthRead[I]});
  }
  const double longest = deepest + std::fabs(ctx.run.BS) + maxHb + std::fabs(ctx.run.TOPLEN);
  if (!(longest <= kLongestShaft)) {
    writeAll(ctx, kReport | kNotes | kConsole, {"", "", text::kErrorBanner, text::kProfileTooDeep, "", ""});
    return false;
  }
  const std::size_t size = static_cast<std::size_t>(longest) + 4;
  LengthStore& st = ctx.diameter.store;
  st.QS.assign(size, 0.0);
  st.lrfdQS.assign(size, 0.0);
  st.QB.assign(size, 0.0);
  st.f.assign(size, 0.0);
  st.length.assign(size, 0.0);
  st.volume.assign(size, 0.0);
  st.rockMark.assign(size, 1);
  st.lastIndex = 0;
  st.sideToDepth.assign(size, 0.0);
  st.cohesionlessSideToDepth.assign(size, 0.0);
  st.deepestSlice = 0;
  return true;
}

// The most rows an output-increment table may have.
constexpr double kMostIncrementRows = 100000.0;

// Checks the output increment against the longest shaft the store holds. An
// increment of 0 asks for no table at output increments: the report says so
// in one line and the run goes on. A positive step so small that the table
// would run to more than 100000 rows cannot be honoured: the project is
// refused (code 12) with the value and the limit, before any number is
// computed, rather than reporting success with the table missing. Returns
// false when the run must stop.
bool checkOutputIncrement(RunContext& ctx) {
  RunValues& run = ctx.run;
  if (run.outputIncrement == 0.0) {
    writeAll(ctx, kReport, {"", blanks(5) + text::kNoIncrementTable});
    return true;
  }
  const double longest = static_cast<double>(ctx.diameter.store.QS.size()) / (run.si ? kFtPerM : 1.0);
  if (run.outputIncrement > 0.0 && longest / run.outputIncrement <= kMostIncrementRows) return true;
  char value[64];
  std::snprintf(value, sizeof value, "%.6g %s", run.outputIncrement, run.si ? "M" : "FT");
  writeAll(ctx, kReport | kNotes, {"", "", text::kErrorBanner});
  writeText(ctx, kReport | kNotes,
            text::fillText(run.outputIncrement > 0.0 ? text::kOutputIncrementTooSmall
                                                     : text::kOutputIncrementNegative,
                           {value}));
  writeBlankLines(ctx, kReport | kNotes, 2);
  ctx.resultCode = kResultBadInput;
  return false;
}

// Clears the store of the previous diameter without reallocating it.
void clearStore(LengthStore& st) {
  std::fill(st.QS.begin(), st.QS.end(), 0.0);
  std::fill(st.lrfdQS.begin(), st.lrfdQS.end(), 0.0);
  std::fill(st.QB.begin(), st.QB.end(), 0.0);
  std::fill(st.f.begin(), st.f.end(), 0.0);
  std::fill(st.length.begin(), st.length.end(), 0.0);
  std::fill(st.volume.begin(), st.volume.end(), 0.0);
  std::fill(st.rockMark.begin(), st.rockMark.end(), 1);
  st.lastIndex = 0;
  std::fill(st.sideToDepth.begin(), st.sideToDepth.end(), 0.0);
  std::fill(st.cohesionlessSideToDepth.begin(), st.cohesionlessSideToDepth.end(), 0.0);
  st.deepestSlice = 0;
}

// The widest base the averaging window is counted for, ft.
constexpr double kWidestBase = 1000.0;

// Returns whether the shaft data can form a shaft; writes why not otherwise.
bool shaftDataValid(RunContext& ctx) {
  const RunValues& run = ctx.run;
  const double tanBell = std::tan(run.BELANG / kDegPerRad);
  const double widest = std::max(run.DSTART, run.DIALIM) * (belled(run) ? std::fabs(run.RATIO) : 1.0);
  const char* fault = nullptr;
  if (!(run.DSTART > 0.0) || !std::isfinite(run.DIALIM)) {
    fault = text::kDiameterNotPositive;
  } else if (run.RATIO < 0.0) {
    fault = text::kRatioNegative;
  } else if (!(widest <= kWidestBase)) {
    fault = text::kBaseTooWide;
  } else if (belled(run) && !(run.BELANG > 0.0 && run.BELANG < 90.0 && tanBell > 1e-6)) {
    fault = text::kBellAngle;
  }
  if (fault == nullptr) return true;
  writeAll(ctx, kReport | kNotes | kConsole, {"", "", text::kErrorBanner, fault, "", ""});
  return false;
}

// Records the tip of the final row of the diameter for the load-settlement
// analyses.
void recordTip(RunContext& ctx, int L, const CapacityRow& english) {
  DiameterState& d = ctx.diameter;
  d.rowDepth = L;
  d.tipLayer = tipLayerOf(ctx.layers, L);
  // The load-settlement analysis takes the shaft of the row as the table
  // shows it, however the row was chosen (design load or proposed length):
  // length L from the ground to the base, and side resistance down to the
  // slice the row counts, whose bottom lies BS and the bell height (on the
  // whole-foot grid of the walk) above the base.
  d.settlementLength = L;
  d.sideDepth = L - ctx.run.BS - std::floor(d.Hb + 0.5);
  d.tipQb = english.QB;
  d.tipQS = english.QS;
  d.rockRecorded = false;
  for (int I = 2; I <= ctx.layers.nLayers; ++I) {
    const LayerTransfer& tr = d.transfer[I];
    if (tr.reached && tr.soil >= 4 && tr.firstDepth + ctx.run.BS + d.Hb <= L - 1 + kEps) {
      d.rockRecorded = true;
    }
  }
}

// The capacity rows of the current diameter from length L1 to L2 (ft): every
// row into ctx.diameter.rows (output units), up to the row that reaches the
// design load or the proposed length. Returns whether the design load was
// reached; finalL and finalRow (English units) are those of the last row.
bool computeRows(RunContext& ctx, int L1, int L2, int& finalL, CapacityRow& finalRow) {
  const RunValues& run = ctx.run;
  DiameterState& d = ctx.diameter;
  for (int L = L1; L <= L2; ++L) {
    const CapacityRow english = capacityRow(ctx, L);
    d.rows.push_back(toOutputUnits(ctx, english));
    finalL = L;
    finalRow = english;
    if (is(run.IDESGN, DesignControl::DesignLoad) && designResistance(run, english) > run.P) {
      ctx.series.designLoadReached = true;
      return true;
    }
    if (is(run.IDESGN, DesignControl::ProposedLength) && L >= run.DGH) break;
  }
  return false;
}

// Keeps the diameter's last row as the most efficient shaft of the series
// when its capacity per volume is the highest so far.
void keepBestShaft(RunContext& ctx) {
  const DiameterState& d = ctx.diameter;
  if (d.rows.empty() || !(d.rows.back().QUV > ctx.series.bestQUV)) return;
  const CapacityRow& last = d.rows.back();
  ctx.series.bestQUV = last.QUV;
  ctx.series.bestD = d.D;
  ctx.series.bestDB = d.DB;
  ctx.series.bestLength = last.LENGTH;
  ctx.series.bestVolume = last.VOLUME;
  ctx.series.bestQU = last.QU;
}

// One diameter of the series; returns false when the run ends after it.
// Each step computes first and then writes what it computed, in the order
// the report, the run notes and the console hold it.
bool runDiameter(RunContext& ctx, WalkMemory& mem) {
  RunValues& run = ctx.run;
  DiameterState& d = ctx.diameter;
  writeDiameterHeading(ctx);

  run.BS = roundHalfUp(run.BS);
  clearStore(d.store);
  walkProfile(ctx, mem);
  writeFindings(ctx, d.findings);

  const int L1 = static_cast<int>(roundHalfUp(run.BS + run.TOPLEN + d.Hb)) + 1;
  const int L2 = d.store.lastIndex - d.nWindow - static_cast<int>(d.Hb + run.BS) - 1;
  if (L2 < L1) warnIncreaseSoilDepth(ctx);

  int finalL = 0;
  CapacityRow finalRow;
  const bool reached = computeRows(ctx, L1, L2, finalL, finalRow);
  writeCapacityRows(ctx, d.rows, is(run.IDESGN, DesignControl::DesignLoad));
  if (d.rows.empty()) {  // no capacity: never a "most efficient shaft" of 0 ft
    stopNoCapacityRow(ctx);
    ctx.resultCode = kResultInvalidShaft;
    return false;
  }
  recordTip(ctx, finalL, finalRow);

  if (is(run.IDESGN, DesignControl::ProposedLength) || !reached) {
    const std::vector<CapacityRow> increments = incrementRows(ctx, d.rows.back().LENGTH);
    writeIncrementRows(ctx, increments, !reached && is(run.IDESGN, DesignControl::DesignLoad));
  }

  if (is(run.IDESGN, DesignControl::DesignLoad) && !ctx.series.designLoadReached) {
    stopNeedAnotherLayer(ctx);
    ctx.resultCode = kResultNeedAnotherLayer;
    return false;
  }

  // Load-settlement of the chosen shaft; an error there ends the run before
  // the plot data of this diameter.
  if (analyseSettlement(ctx) > 0) return false;
  keepBestShaft(ctx);

  // The diameter's results, written to the plot data, then handed over.
  DiameterResult result = diameterResult(ctx);
  writePlotBlock(ctx, result, diameterCount(run));
  ctx.results.push_back(std::move(result));
  if (is(run.IDESGN, DesignControl::ProposedLength) && finalL < run.DGH) noteProposedDepth(ctx);
  return true;
}

}  // namespace

int analyseSettlement(RunContext& ctx) {
  SettlementOutcome outcome;
  const int code = computeSettlement(ctx, outcome);
  writeSettlement(ctx, outcome);
  return code;
}

void computeCapacity(RunContext& ctx) {
  try {
    RunValues& run = ctx.run;
    if (!shaftDataValid(ctx)) {
      ctx.resultCode = kResultInvalidShaft;
      return;
    }
    if (is(run.loading, Loading::Uplift)) run.FSB = 1.0;

    const std::vector<double> series = diameterSeries(run);
    double maxHb = 0.0;
    for (double D : series) {
      setGeometry(ctx, D);
      maxHb = std::max(maxHb, ctx.diameter.Hb);
    }
    if (!sizeStore(ctx, maxHb)) {
      ctx.resultCode = kResultInvalidShaft;
      return;
    }
    if (!checkOutputIncrement(ctx)) return;

    WalkMemory mem;
    int step = 0;
    for (double D : series) {
      DiameterState& d = ctx.diameter;
      d.step = ++step;
      d.rows.clear();
      d.rowsWritten = 0;
      d.findings.clear();
      d.transfer = {};
      d.tipLayer = 0;
      d.rowDepth = d.settlementLength = d.sideDepth = d.tipQb = d.tipQS = 0.0;
      d.rockRecorded = false;
      setGeometry(ctx, D);
      if (!runDiameter(ctx, mem)) return;
      if (ctx.resultCode > 0) return;
    }

    if (series.size() > 1) writeAll(ctx, kReport, bestShaftLines(ctx));
    if (mem.typeFourRockSeen && mem.lastRockStrength < 144000.0) {
      writeAll(ctx, kReport, rockNoteLines());
    }
  } catch (const std::bad_alloc&) {
    throw;  // the run driver gives back the run's memory and says why
  } catch (const std::exception&) {
    if (ctx.resultCode == 0) ctx.resultCode = kResultInternal;
  }
}

}  // namespace vardo::engine
