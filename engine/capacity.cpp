// Capacity versus length: see capacity.h.
#include "engine/capacity.h"

#include <algorithm>
#include <new>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/api.h"
#include "engine/fortran_io.h"
#include "engine/interpolation.h"
#include "engine/plot_data.h"
#include "engine/profile.h"
#include "engine/report.h"
#include "engine/resistance.h"
#include "engine/settlement_report.h"

namespace vardo::engine {
namespace {

constexpr double kConcreteUnitWeight = 150.0;  // pcf
constexpr double kEps = 1e-9;

double roundHalfUp(double x) { return std::floor(x + 0.5); }

// A factor of safety that is not positive (an LRFD project may leave them at
// 0) would divide by zero; it is taken as 1, no reduction.
double safetyFactor(double fs) { return fs > 0.0 ? fs : 1.0; }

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
    writeAll(ctx, kReport | kNotes | kConsole,
             {"", "", "*********************ERROR**********************",
              "THE SOIL PROFILE AND THE SHAFT MUST END ABOVE A DEPTH OF 20000 FT", "", ""});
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

// Checks the output increment against the longest shaft the store holds: a
// step that is not positive, or so small that the table would run to more
// than 100000 rows, leaves the output-increment tables out (increment 0)
// with a message, instead of a report without end.
void checkOutputIncrement(RunContext& ctx) {
  RunValues& run = ctx.run;
  const double longest = static_cast<double>(ctx.diameter.store.QS.size()) / (run.si ? kFtPerM : 1.0);
  if (run.outputIncrement > 0.0 && longest / run.outputIncrement <= kMostIncrementRows) return;
  run.outputIncrement = 0.0;
  writeAll(ctx, kReport | kNotes,
           {"", "", "*********************ERROR**********************",
            "THE OUTPUT INCREMENT IS NOT POSITIVE OR TOO SMALL FOR THE",
            "SOIL PROFILE: THE TABLES AT OUTPUT INCREMENTS ARE LEFT OUT.", "", ""});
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

bool belled(const RunValues& run) { return static_cast<long>(run.RATIO) != 0; }

// The widest base the averaging window is counted for, ft.
constexpr double kWidestBase = 1000.0;

// Returns whether the shaft data can form a shaft; writes why not otherwise.
bool shaftDataValid(RunContext& ctx) {
  const RunValues& run = ctx.run;
  const double tanBell = std::tan(run.BELANG / kDegPerRad);
  const double widest = std::max(run.DSTART, run.DIALIM) * (belled(run) ? std::fabs(run.RATIO) : 1.0);
  const char* fault = nullptr;
  if (!(run.DSTART > 0.0) || !std::isfinite(run.DIALIM)) {
    fault = "THE SMALLEST DIAMETER OF THE SHAFT MUST BE GREATER THAN ZERO";
  } else if (run.RATIO < 0.0) {
    fault = "THE RATIO OF BASE TO STEM DIAMETER MUST NOT BE NEGATIVE";
  } else if (!(widest <= kWidestBase)) {
    fault = "THE BASE DIAMETER OF THE SHAFT MUST NOT EXCEED 1000 FT";
  } else if (belled(run) && !(run.BELANG > 0.0 && run.BELANG < 90.0 && tanBell > 1e-6)) {
    fault = "THE ANGLE OF THE BELL MUST LIE BETWEEN 0 AND 90 DEGREES";
  }
  if (fault == nullptr) return true;
  writeAll(ctx, kReport | kNotes | kConsole,
           {"", "", "*********************ERROR**********************", fault, "", ""});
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

// One diameter of the series; returns false when the run ends after it.
bool runDiameter(RunContext& ctx, WalkMemory& mem) {
  RunValues& run = ctx.run;
  DiameterState& d = ctx.diameter;
  writeDiameterHeading(ctx);

  run.BS = roundHalfUp(run.BS);
  clearStore(d.store);
  walkProfile(ctx, mem);

  const int L1 = static_cast<int>(roundHalfUp(run.BS + run.TOPLEN + d.Hb)) + 1;
  const int L2 = d.store.lastIndex - d.nWindow - static_cast<int>(d.Hb + run.BS) - 1;
  if (L2 < L1) warnIncreaseSoilDepth(ctx);

  bool reached = false;
  int finalL = 0;
  CapacityRow finalRow;
  for (int L = L1; L <= L2; ++L) {
    const CapacityRow english = capacityRow(ctx, L);
    const CapacityRow out = toOutputUnits(ctx, english);
    const std::string line = tableRow(ctx, out);
    writeLine(ctx, is(run.IDESGN, DesignControl::DesignLoad) ? (kConsole | kReport) : kConsole, line);
    d.rows.push_back(out);
    finalL = L;
    finalRow = english;
    if (is(run.IDESGN, DesignControl::DesignLoad) && designResistance(run, english) > run.P) {
      reached = true;
      ctx.series.designLoadReached = true;
      break;
    }
    if (is(run.IDESGN, DesignControl::ProposedLength) && L >= run.DGH) break;
  }
  if (!d.rows.empty()) recordTip(ctx, finalL, finalRow);
  if (d.rows.empty()) {  // no capacity: never a "most efficient shaft" of 0 ft
    stopNoCapacityRow(ctx);
    ctx.resultCode = kResultInvalidShaft;
    return false;
  }

  if (is(run.IDESGN, DesignControl::ProposedLength) || !reached) {
    const double finalOut = d.rows.empty() ? 0.0 : d.rows.back().LENGTH;
    const std::vector<CapacityRow> increments = incrementRows(ctx, finalOut);
    // Under a design load the per-foot table stands above: set the table at
    // output increments apart from it.
    if (!reached && is(run.IDESGN, DesignControl::DesignLoad) && !increments.empty())
      writeAll(ctx, kReport, {"", blanks(5) + "THE DESIGN LOAD IS NOT REACHED. AT OUTPUT INCREMENTS:"});
    for (const CapacityRow& row : increments) writeLine(ctx, kReport, tableRow(ctx, row));
  }

  if (is(run.IDESGN, DesignControl::DesignLoad) && !ctx.series.designLoadReached) {
    stopNeedAnotherLayer(ctx);
    ctx.resultCode = kResultNeedAnotherLayer;
    return false;
  }

  // Load-settlement of the chosen shaft; an error there ends the run before
  // the plot data of this diameter.
  if (analyseSettlement(ctx) > 0) return false;

  if (!d.rows.empty() && d.rows.back().QUV > ctx.series.bestQUV) {
    const CapacityRow& last = d.rows.back();
    ctx.series.bestQUV = last.QUV;
    ctx.series.bestD = d.D;
    ctx.series.bestDB = d.DB;
    ctx.series.bestLength = last.LENGTH;
    ctx.series.bestVolume = last.VOLUME;
    ctx.series.bestQU = last.QU;
  }

  // The diameter's results, written to the plot data, then handed over.
  DiameterResult result = diameterResult(ctx);
  writePlotBlock(ctx, result, diameterCount(run));
  ctx.results.push_back(std::move(result));
  if (is(run.IDESGN, DesignControl::ProposedLength) && finalL < run.DGH) noteProposedDepth(ctx);
  return true;
}

}  // namespace

int diameterCount(const RunValues& run) { return static_cast<int>(diameterSeries(run).size()); }

double designResistance(const RunValues& run, const CapacityRow& row) {
  return is(run.ILRFD, DesignMethod::LRFD) ? row.lrfdQU : row.QDN;
}

std::vector<double> diameterSeries(const RunValues& run) {
  std::vector<double> series;
  if (!(run.DSTART > 0.0)) return series;
  const double limit = std::max(run.DIALIM, run.DSTART) + 0.02;
  for (double D = run.DSTART; D < limit; D += 0.5) series.push_back(D);
  return series;
}

void setGeometry(RunContext& ctx, double D) {
  const RunValues& run = ctx.run;
  DiameterState& d = ctx.diameter;
  d.D = D;
  d.As = kPiCapacity * D * D / 4.0;
  d.diameterRatio = run.DSTART > 0.0 ? D / run.DSTART : 1.0;
  d.As1 = 0.01 * kPiCapacity * D * D / 4.0 * 144.0;
  if (belled(run)) {
    d.DB = run.RATIO * D;
    d.t = D <= 3.52 ? 0.25 : 0.5;
    d.Hb = (d.DB - D) / (2.0 * std::tan(run.BELANG / kDegPerRad)) + d.t;
  } else {
    d.DB = D;
    d.t = 0.0;
    d.Hb = 0.0;
  }
  d.Ab = kPiCapacity * d.DB * d.DB / 4.0;
  d.Vu = belled(run) ? (kPiCapacity * (d.Hb - d.t) / 3.0 *
                            (D * D / 4.0 + d.DB * d.DB / 4.0 + D * d.DB / 4.0) +
                        d.t * d.Ab) / 27.0
                     : 0.0;
  d.nWindow = static_cast<int>(2.0 * d.DB);
}

int tipLayerOf(const LayerTable& layers, double x) {
  // Against the layer bottoms rounded to whole feet, the grid of the walk:
  // the layer that holds the slice just below a tip at whole-foot depth x.
  for (int I = 2; I <= layers.nLayers; ++I) {
    if (roundToFoot(layers.DEPTH[I]) > x) return I;
  }
  return layers.nLayers;
}

CapacityRow capacityRow(const RunContext& ctx, int L) {
  const RunValues& run = ctx.run;
  const DiameterState& d = ctx.diameter;
  const LengthStore& st = d.store;
  const int size = static_cast<int>(st.QS.size());
  CapacityRow row;
  row.LENGTH = L;
  row.VOLUME = (L - d.Hb) * d.As / 27.0 + d.Vu;
  row.QS = (L >= 0 && L < size) ? st.QS[L] : 0.0;
  row.f = (L >= 0 && L < size) ? st.f[L] : 0.0;
  const int j0 = L + static_cast<int>(d.Hb + run.BS) + 1;
  double QB = baseWindow(st, j0, d.nWindow, d.D);
  double lrfdQB = QB * ctx.layers.lrfdTip[tipLayerOf(ctx.layers, L)];
  if (is(run.loading, Loading::Uplift)) {
    // Shaft weight of 150 pcf concrete, less buoyancy below the water table
    // (62.4 pcf = 0.0312 tons per cubic foot).
    QB = row.VOLUME * 27.0 * kConcreteUnitWeight / kPoundsPerTon;
    if (L > run.WTD) QB -= 0.0312 * (L - run.WTD) * d.D * d.D * kQuarterPi;
    lrfdQB = QB;
  }
  row.QB = QB;
  row.QU = row.QS + QB;
  row.QBD = row.QS + QB / safetyFactor(run.FSB);
  row.QDN = row.QS / safetyFactor(run.FST) + QB / safetyFactor(run.FSB);
  row.QUV = row.VOLUME > 0.0 ? row.QU / row.VOLUME : 0.0;
  row.lrfdQS = (L >= 0 && L < size) ? st.lrfdQS[L] : 0.0;
  row.lrfdQB = lrfdQB;
  row.lrfdQU = row.lrfdQS + row.lrfdQB;
  return row;
}

CapacityRow toOutputUnits(const RunContext& ctx, const CapacityRow& row) {
  if (!ctx.run.si) return row;
  CapacityRow out = row;
  out.LENGTH = row.LENGTH / kFtPerM;
  out.VOLUME = row.VOLUME / kYd3PerM3;
  out.QS = row.QS / kTonPerKn;
  out.QB = row.QB / kTonPerKn;
  out.QU = row.QU / kTonPerKn;
  out.QBD = row.QBD / kTonPerKn;
  out.QDN = row.QDN / kTonPerKn;
  out.QUV = row.QUV / (kTonPerKn / kYd3PerM3);
  out.lrfdQS = row.lrfdQS / kTonPerKn;
  out.lrfdQB = row.lrfdQB / kTonPerKn;
  out.lrfdQU = out.lrfdQS + out.lrfdQB;
  return out;
}

std::vector<CapacityRow> incrementRows(const RunContext& ctx, double finalLength) {
  const RunValues& run = ctx.run;
  const DiameterState& d = ctx.diameter;
  const std::vector<CapacityRow>& rows = d.rows;
  std::vector<CapacityRow> out;
  const double delta = run.outputIncrement;
  if (rows.empty() || !(delta > 0.0)) return out;

  const double unit = run.si ? kFtPerM : 1.0;
  const double lowest = (run.BS + run.TOPLEN) / unit;
  const double above = (run.BS + run.TOPLEN + d.Hb) / unit;
  double limit = -std::numeric_limits<double>::infinity();
  if (is(run.IDESGN, DesignControl::ProposedLength)) {
    limit = run.DGH / unit;
  } else {
    // Design load: the table runs to the row that reached it or, when no
    // row did, to the last row of the profile.
    limit = finalLength;
  }

  const double last = rows.back().LENGTH;
  const long jmax = static_cast<long>(last / delta + 1.0);
  for (long j = 1; j <= jmax; ++j) {
    const double Lj = j * delta;
    if (Lj > finalLength + kEps) continue;
    std::size_t i = 0;
    while (i < rows.size() && rows[i].LENGTH < Lj - kEps) ++i;
    if (i == rows.size()) continue;
    CapacityRow r;
    if (std::fabs(rows[i].LENGTH - Lj) <= kEps) {
      r = rows[i];
    } else if (i == 0 && rows[0].QS < 1e-5) {
      const CapacityRow& a = rows[0];
      r.QS = a.QS / 2;
      r.QB = a.QB / 2;
      r.QU = a.QU / 2;
      r.QBD = a.QBD / 2;
      r.QDN = a.QDN / 2;
      r.QUV = a.QUV / 2;
      r.lrfdQS = a.lrfdQS / 2;
      r.lrfdQB = a.lrfdQB / 2;
      r.VOLUME = a.LENGTH > 0.0 ? Lj * a.VOLUME / a.LENGTH : 0.0;
    } else {
      // Linear in length between the enclosing rows; before the first row,
      // between the origin (no shaft) and the first row.
      const CapacityRow zero;
      const CapacityRow& a = i == 0 ? zero : rows[i - 1];
      const CapacityRow& b = rows[i];
      const double t = (Lj - a.LENGTH) / (b.LENGTH - a.LENGTH);
      auto lerp = [t](double x, double y) { return lerpFraction(x, y, t); };
      r.VOLUME = lerp(a.VOLUME, b.VOLUME);
      r.QS = lerp(a.QS, b.QS);
      r.QB = lerp(a.QB, b.QB);
      r.QU = lerp(a.QU, b.QU);
      r.QBD = lerp(a.QBD, b.QBD);
      r.QDN = lerp(a.QDN, b.QDN);
      r.QUV = lerp(a.QUV, b.QUV);
      r.lrfdQS = lerp(a.lrfdQS, b.lrfdQS);
      r.lrfdQB = lerp(a.lrfdQB, b.lrfdQB);
      r.f = lerp(a.f, b.f);
    }
    r.LENGTH = Lj;
    r.lrfdQU = r.lrfdQS + r.lrfdQB;
    if (Lj >= lowest - kEps && Lj > above + kEps && Lj <= limit + kEps) out.push_back(r);
  }
  return out;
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
    checkOutputIncrement(ctx);

    WalkMemory mem;
    int step = 0;
    for (double D : series) {
      DiameterState& d = ctx.diameter;
      d.step = ++step;
      d.rows.clear();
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
