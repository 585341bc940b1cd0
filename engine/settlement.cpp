// The normalized load-transfer curve analysis of a shaft whose tip lies in
// soil: computation only (the writers are engine/settlement_report).
//
// The method cuts the shaft into segments, gives each segment the side
// resistance the capacity walk counted over its depths and the normalized
// side load-transfer (t-z) curves of its soil, and the tip one base
// load-transfer curve scaled by the base resistance, and carries 15 assumed
// tip movements up the shaft to obtain load and movement at its top. A pass
// runs for one curve family (trend, upper bound, lower bound), fills its
// result table and keeps the curves of the side file.
#include "engine/settlement.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "engine/api.h"
#include "engine/decomposed_rock.h"
#include "engine/finite_output.h"  // requireFiniteOutput: a curve value must be finite
#include "engine/interpolation.h"
#include "engine/rock_socket.h"
#include "engine/weak_rock.h"

namespace vardo::engine {
namespace loadtransfer {
namespace {

// Normalized side load transfer versus relative movement (movement over stem
// diameter), Reese and O'Neill (1988), FHWA-HI-88-042: trend, upper-bound and
// lower-bound curves for drilled shafts in cohesive soil ...
constexpr std::array<double, kPointsPerCurve> kCohesiveSideMove = {0,     0.001, 0.002, 0.003, 0.005,
                                                                   0.006, 0.008, 0.012, 0.016, 0.02};
constexpr std::array<std::array<double, kPointsPerCurve>, 3> kCohesiveSideRatio = {{
    {0, 0.51, 0.72, 0.9, 0.925, 0.945, 0.955, 0.925, 0.9, 0.835},
    {0, 0.74, 0.92, 0.97, 1.01, 1.02, 1.02, 1.0, 0.96, 0.92},
    {0, 0.29, 0.52, 0.7, 0.84, 0.87, 0.89, 0.85, 0.8, 0.75},
}};

// ... and in cohesionless soil, whose last point lies at a relative movement
// of 0.1 (the curve stays near its peak over large movements).
constexpr std::array<double, kPointsPerCurve> kCohesionlessSideMove = {0,     0.001, 0.002, 0.003, 0.005,
                                                                       0.006, 0.008, 0.012, 0.016, 0.1};
constexpr std::array<std::array<double, kPointsPerCurve>, 3> kCohesionlessSideRatio = {{
    {0, 0.335, 0.58, 0.72, 0.86, 0.91, 0.95, 0.965, 0.96, 0.95},
    {0, 0.45, 0.76, 0.9, 0.98, 1.0, 1.0, 1.0, 1.0, 1.0},
    {0, 0.22, 0.4, 0.54, 0.74, 0.82, 0.9, 0.93, 0.92, 0.9},
}};

// Normalized base load transfer versus tip movement over base diameter,
// Reese and O'Neill (1988), FHWA-HI-88-042: cohesive soil ...
constexpr std::array<double, kPointsPerCurve> kTipMove = {0,    0.005, 0.01, 0.015, 0.025,
                                                          0.03, 0.04,  0.05, 0.07,  0.1};
constexpr std::array<std::array<double, kPointsPerCurve>, 3> kCohesiveTipRatio = {{
    {0, 0.395, 0.56, 0.7, 0.865, 0.9, 0.95, 0.97, 0.98, 0.991},
    {0, 0.59, 0.75, 0.86, 0.96, 0.98, 0.995, 0.995, 0.994, 0.992},
    {0, 0.2, 0.37, 0.54, 0.77, 0.82, 0.9, 0.94, 0.97, 0.99},
}};

// ... and cohesionless soil, where the base keeps gaining load beyond the
// ultimate value of the capacity analysis.
constexpr std::array<std::array<double, kPointsPerCurve>, 3> kCohesionlessTipRatio = {{
    {0, 0.175, 0.345, 0.485, 0.64, 0.73, 0.88, 1.015, 1.195, 1.46},
    {0, 0.25, 0.48, 0.67, 0.76, 0.84, 0.96, 1.08, 1.28, 1.61},
    {0, 0.1, 0.21, 0.3, 0.52, 0.62, 0.8, 0.95, 1.11, 1.32},
}};

// The first twelve assumed tip movements (in); the last three follow the
// stem diameter.
constexpr std::array<double, 12> kFixedTipMovements = {0.00001, 0.00005, 0.0001, 0.005, 0.0075, 0.01,
                                                       0.025,   0.05,    0.075,  0.1,   0.25,   0.5};

// Returns the index 0..2 of a settlement mode 1..3: the passes run modes 1,
// 2 and 3 and no other.
int modeIndex(int mode) {
  assert(mode >= 1 && mode <= 3);
  return mode - 1;
}

}  // namespace

SideProfile sideProfileOf(const RunContext& ctx) {
  const LengthStore& st = ctx.diameter.store;
  SideProfile side;
  side.start = std::max(ctx.run.TOPLEN, 0.0);
  side.end = std::min(ctx.diameter.sideDepth, static_cast<double>(st.deepestSlice));
  const std::size_t n = side.end > 0.0
                            ? std::min(st.sideToDepth.size(), static_cast<std::size_t>(side.end) + 1)
                            : 0;
  side.all.resize(n);
  side.cohesionless.resize(n);
  for (std::size_t z = 0; z < n; ++z) {
    side.all[z] = st.sideToDepth[z] * kPoundsPerTon;
    side.cohesionless[z] = st.cohesionlessSideToDepth[z] * kPoundsPerTon;
  }
  return side;
}

namespace {

// Returns the cumulative side resistance (lb) of one family's table from the
// top of side resistance down to the depth x (ft), linear within a slice.
double sideTo(const SideProfile& side, const std::vector<double>& cumulative, double x) {
  x = std::min(x, side.end);
  if (!(x > side.start) || cumulative.empty()) return 0.0;
  const double last = static_cast<double>(cumulative.size() - 1);
  if (x >= last) return cumulative.back();
  const int m = static_cast<int>(std::ceil(x));  // the slice that ends at m ft holds x
  const double top = std::max(m - 1.0, side.start);
  const double above = top > side.start ? cumulative[static_cast<std::size_t>(m - 1)] : 0.0;
  const double below = cumulative[static_cast<std::size_t>(m)];
  return above + (below - above) * (x - top) / (m - top);
}

}  // namespace

SideLoad sideBetween(const SideProfile& side, double top, double bottom) {
  const double a = top / 12.0, b = bottom / 12.0;
  const double all = sideTo(side, side.all, b) - sideTo(side, side.all, a);
  SideLoad load;
  load.cohesionless = sideTo(side, side.cohesionless, b) - sideTo(side, side.cohesionless, a);
  load.cohesive = all - load.cohesionless;
  return load;
}

TzCurve shapeSideCurve(int soil, int mode, double Din, double fmax) {
  const int m = modeIndex(mode);
  const bool cohesionless = is(soil, SoilType::Sand);
  const auto& move = cohesionless ? kCohesionlessSideMove : kCohesiveSideMove;
  const auto& ratio = cohesionless ? kCohesionlessSideRatio[m] : kCohesiveSideRatio[m];
  TzCurve c;
  c.soil = soil;
  c.fmax = fmax;
  c.points = kPointsPerCurve;
  for (int p = 0; p < kPointsPerCurve; ++p) {
    c.move[p] = move[p] * Din;
    c.t[p] = ratio[p] * fmax;
  }
  return c;
}

TipCurve buildTipCurve(int tipSoil, int mode, double B, double QbLb) {
  const int m = modeIndex(mode);
  const bool cohesionless = tipSoil == 1 || tipSoil == 8 || tipSoil == 9;
  const auto& ratio = cohesionless ? kCohesionlessTipRatio[m] : kCohesiveTipRatio[m];
  TipCurve tip;
  for (int p = 0; p < kPointsPerCurve; ++p) {
    tip.move[p] = kTipMove[p] * B;
    tip.load[p] = ratio[p] * QbLb;
  }
  return tip;
}

std::array<double, kTipMovements> tipMovementSeries(double Din) {
  std::array<double, kTipMovements> w{};
  std::copy(kFixedTipMovements.begin(), kFixedTipMovements.end(), w.begin());
  const std::array<double, 3> factors = {0.01, 0.025, 0.05};
  for (int i = 0; i < 3; ++i) {
    const int k = 12 + i;
    w[k] = factors[i] * Din;
    // Small shafts: keep the series rising by a quarter at each step.
    if (w[k] < w[k - 1]) w[k] = 1.25 * w[k - 1];
  }
  return w;
}

ShaftStiffness buildStiffness(double L, double Hb, double D, double Db, double EcPsi) {
  const double stem = kQuarterPi * D * D * EcPsi;
  const double base = kQuarterPi * Db * Db * EcPsi;
  ShaftStiffness s;
  s.depth = {0.0, L - Hb, L};
  s.AE = {stem, stem, base};
  return s;
}

double stiffnessAt(const ShaftStiffness& s, double z) {
  for (int i = 0; i < 3; ++i) {
    if (s.depth[i] > z) {
      return i == 0 ? s.AE[0] : lerp(s.depth[i - 1], s.AE[i - 1], s.depth[i], s.AE[i], z);
    }
  }
  return s.AE[2];
}

double readSideCurve(const TzCurve& c, double w) {
  // Every curve has its ten chart points (shapeCurves).
  assert(c.points == kPointsPerCurve);
  return readTable<OnPoint::tabulated>(c.move, c.t, w);
}

double readTipCurve(const TipCurve& c, double w) {
  // Beyond the last point of the chart the base load holds its last value.
  return readTable(c.move, c.load, w);
}

namespace {

// Reads a t-z curve at movement w as readSideCurve does, starting from the
// interval of the reading before.
double readSideCurveNear(const TzCurve& c, double w, std::size_t& interval) {
  assert(c.points == kPointsPerCurve);
  return valueAt(locateNear<OnPoint::tabulated>(c.move, w, interval), c.move, c.t, w);
}

// Returns the unit side resistance (psi) of a segment at movement w (in), as
// segmentSideResistance does, each curve read from the interval of the
// reading before.
double segmentSideResistanceNear(const PassSegments& cut, const Segment& s, double w, std::size_t& onCohesive,
                                 std::size_t& onCohesionless) {
  double t = 0.0;
  if (s.fCohesive != 0.0) t += s.fCohesive * readSideCurveNear(cut.cohesive, w, onCohesive);
  if (s.fCohesionless != 0.0) t += s.fCohesionless * readSideCurveNear(cut.cohesionless, w, onCohesionless);
  return t;
}

}  // namespace

double segmentSideResistance(const PassSegments& cut, const Segment& s, double w) {
  std::size_t onCohesive = 0, onCohesionless = 0;
  return segmentSideResistanceNear(cut, s, w, onCohesive, onCohesionless);
}

PassSegments cutSegments(const PassShaft& shaft, const SideProfile& side, const ShaftStiffness& stiffness,
                         int mode) {
  PassSegments cut;
  cut.D = shaft.D;
  cut.cohesive = shapeSideCurve(static_cast<int>(SoilType::Clay), mode, shaft.D, 1.0);
  cut.cohesionless = shapeSideCurve(static_cast<int>(SoilType::Sand), mode, shaft.D, 1.0);
  // A pass has a segment at least, even without a capacity row above the tip.
  assert(shaft.N >= 1);
  const int N = shaft.N;
  cut.h = shaft.L / N;
  cut.segment.reserve(static_cast<std::size_t>(N));
  // The side resistance of a segment over its shaft surface, h pi D.
  const double surface = cut.h * kPiLoadTransfer * shaft.D;
  for (int k = 0; k < N; ++k) {
    const double bottom = shaft.L - k * cut.h;
    const double top = shaft.L - (k + 1) * cut.h;
    Segment& s = cut.segment.emplace_back();
    s.z = (top + bottom) / 2.0;
    s.AE = stiffnessAt(stiffness, s.z);
    const SideLoad load = sideBetween(side, top, bottom);
    s.fCohesive = surface > 0.0 ? load.cohesive / surface : 0.0;
    s.fCohesionless = surface > 0.0 ? load.cohesionless / surface : 0.0;
  }
  return cut;
}

void carryToTop(const PassSegments& cut, const TipCurve& tip, std::span<const double> wt,
                std::span<TopResult> out, int maxRepetitions) {
  assert(out.size() == wt.size());
  const double h = cut.h;
  const std::size_t n = wt.size();
  // One walk per tip movement. The walks share nothing but the segments, so
  // they go up the shaft side by side: while one waits on the divisions of
  // its repetition, the processor works on the others. Each walk's
  // arithmetic is exactly that of a walk on its own.
  struct Walk {
    double P;         // load at the bottom of the segment
    double w;         // movement at the bottom of the segment
    double estimate;  // movement at mid-segment, current estimate
    int rep;          // repetitions so far in this segment
    // The intervals of the last readings of the two side curves: a walk's
    // movement changes little from one reading to the next.
    std::size_t onCohesive = 0, onCohesionless = 0;
  };
  std::vector<Walk> walks(n);
  for (std::size_t k = 0; k < n; ++k) {
    walks[k].P = readTipCurve(tip, wt[k]);
    walks[k].w = wt[k];
    out[k] = TopResult{};
    out[k].tipLoad = walks[k].P;
    out[k].tipMove = wt[k];
  }
  // The side load over a segment per unit side resistance, h pi D, in the
  // order of operations of h * pi * D * t.
  const double perUnitSide = h * kPiLoadTransfer * cut.D;
  // The walks still repeating in the current segment, in their order.
  std::vector<std::size_t> unsettled(n);
  int m = 2;  // number of the segment, counted from the tip
  for (const Segment& s : cut.segment) {
    for (std::size_t k = 0; k < n; ++k) {
      walks[k].estimate = walks[k].w;
      walks[k].rep = 0;
      unsettled[k] = k;
    }
    for (std::size_t left = n; left > 0;) {
      std::size_t kept = 0;
      for (std::size_t j = 0; j < left; ++j) {
        const std::size_t k = unsettled[j];
        Walk& a = walks[k];
        ++a.rep;
        const double t = segmentSideResistanceNear(cut, s, a.estimate, a.onCohesive, a.onCohesionless);
        const double dP = perUnitSide * t;
        const double Pm = a.P + dP;
        const double wMid = a.w + (h / 2.0) * (((Pm + a.P) / 2.0 + a.P) / 2.0) / s.AE;
        if (std::fabs(wMid - a.estimate) > kTolerance && a.rep < maxRepetitions) {
          a.estimate = wMid;
          unsettled[kept++] = k;
          continue;
        }
        if (std::fabs(wMid - a.estimate) > kTolerance && out[k].cappedSegments++ == 0) out[k].firstCapped = m;
        // The top of the segment, from the side load of the last reading:
        // the shortening under the bottom load and half the side load.
        a.w = a.w + h * (a.P + dP / 2.0) / s.AE;
        a.P = Pm;
      }
      left = kept;
    }
    ++m;
  }
  for (std::size_t k = 0; k < n; ++k) {
    out[k].topLoad = walks[k].P;
    out[k].topMove = walks[k].w;
  }
}

TopResult carryToTop(const PassSegments& cut, const TipCurve& tip, double wt, int maxRepetitions) {
  TopResult r;
  carryToTop(cut, tip, std::span<const double>(&wt, 1), std::span<TopResult>(&r, 1), maxRepetitions);
  return r;
}

// Keeps the side load-transfer curves and the tip curve of a pass for the
// side file, in output units: one t-z curve per segment that carries side
// resistance, from the top down, at the segment's mid-depth. A segment in
// soils of both families gets the movements of the family holding most of
// its side resistance and the sum of both curves there. A value that is not
// finite stops the run here, in the pass that made it, as it would if the
// file were written now, and leaves the curves of the pass before held.
void holdSideCurves(SideFileCurves& kept, const PassSegments& cut, const TipCurve& tip, bool si) {
  SideFileCurves held;
  const double len = si ? 0.0254 : 1.0;
  const double stress = si ? kKpaPerPsiSideFile : 1.0;
  const double load = si ? 4.448 / 1000.0 : 1.0 / kPoundsPerTon;
  static_assert(kSideCurvePoints == kPointsPerCurve);
  held.held = true;
  held.si = si;
  held.curves.reserve(cut.segment.size());
  // A curve read at one of its own points gives that point's value when its
  // points rise strictly (as the normalized curves do): only the other
  // family's curve needs reading, from point to point upwards. Otherwise
  // both are read as segmentSideResistance reads them.
  const auto strictlyRising = [](const TzCurve& c) {
    const auto notBelow = [](double a, double b) { return !(a < b); };
    return std::adjacent_find(c.move.begin(), c.move.end(), notBelow) == c.move.end();
  };
  const bool ownPoints = strictlyRising(cut.cohesive) && strictlyRising(cut.cohesionless);
  for (auto s = cut.segment.rbegin(); s != cut.segment.rend(); ++s) {
    if (s->fCohesive == 0.0 && s->fCohesionless == 0.0) continue;
    const bool cohesionless = s->fCohesionless > s->fCohesive;
    const TzCurve& family = cohesionless ? cut.cohesionless : cut.cohesive;
    SideFileCurves::Curve& h = held.curves.emplace_back();
    h.depth = s->z * len;
    requireFiniteOutput(h.depth);
    std::size_t onOther = 0;
    for (int p = 0; p < kPointsPerCurve; ++p) {
      const double w = family.move[p];
      double t = 0.0;
      if (!ownPoints) {
        t = segmentSideResistance(cut, *s, w);
      } else if (cohesionless) {
        if (s->fCohesive != 0.0) t += s->fCohesive * readSideCurveNear(cut.cohesive, w, onOther);
        if (s->fCohesionless != 0.0) t += s->fCohesionless * cut.cohesionless.t[p];
      } else {
        if (s->fCohesive != 0.0) t += s->fCohesive * cut.cohesive.t[p];
        if (s->fCohesionless != 0.0) t += s->fCohesionless * readSideCurveNear(cut.cohesionless, w, onOther);
      }
      h.t[p] = t * stress;
      h.move[p] = w * len;
      requireFiniteOutput(h.t[p]);
      requireFiniteOutput(h.move[p]);
    }
  }
  for (int p = 0; p < kPointsPerCurve; ++p) {
    held.tipLoad[p] = tip.load[p] * load;
    held.tipMove[p] = tip.move[p] * len;
    requireFiniteOutput(held.tipLoad[p]);
    requireFiniteOutput(held.tipMove[p]);
  }
  kept = std::move(held);
}

}  // namespace loadtransfer
namespace {

using namespace loadtransfer;

// True when every value holdSideCurves builds from cut and tip is surely
// finite: all its inputs are finite and below 1E100 in size, so that no
// reading of a curve between its points, product or sum can overflow.
bool sideCurvesSurelyFinite(const PassSegments& cut, const TipCurve& tip) {
  constexpr double kBound = 1e100;
  const auto small = [](double v) { return std::fabs(v) < kBound; };  // false for NaN
  const auto allSmall = [&small](const auto& values) {
    return std::all_of(values.begin(), values.end(), small);
  };
  return allSmall(cut.cohesive.move) && allSmall(cut.cohesive.t) && allSmall(cut.cohesionless.move) &&
         allSmall(cut.cohesionless.t) && allSmall(tip.move) && allSmall(tip.load) &&
         std::all_of(cut.segment.begin(), cut.segment.end(), [&small](const Segment& s) {
           return small(s.z) && small(s.fCohesive) && small(s.fCohesionless);
         });
}

// The side file's curves of the last pass of a diameter, kept as the pass's
// segments and tip curve until no later pass replaces them: only the last
// pass's curves are written, so the passes before it need not build theirs.
// A pass whose curves might not be finite builds them at once (and stops the
// run there when they are not, as holdSideCurves does).
struct PendingSideCurves {
  std::optional<PassSegments> cut;
  TipCurve tip;
};

bool isSI(const RunContext& ctx) { return is(ctx.run.unitSystem, UnitSystem::SI) || ctx.run.si; }

// Builds the curves of the pending pass into ctx.sideCurves, if one is pending.
void settleSideCurves(RunContext& ctx, PendingSideCurves& pending) {
  if (!pending.cut) return;
  holdSideCurves(ctx.sideCurves, *pending.cut, pending.tip, isSI(ctx));
  pending.cut.reset();
}

// Returns the number of capacity rows of the diameter whose length does not
// exceed L (ft).
int rowsUpTo(const RunContext& ctx, double L) {
  const double toFt = isSI(ctx) ? kFtPerM : 1.0;
  int n = 0;
  for (const CapacityRow& r : ctx.diameter.rows) {
    if (r.LENGTH * toFt > L + 1e-4) break;
    ++n;
  }
  return n;
}

// Computes a pass as computePass does; with pending, the side file's curves
// of the pass are left pending there when they are surely finite.
int runPass(RunContext& ctx, PassNotes& notes, int maxRepetitions, PendingSideCurves* pending) {
  const int mode = ctx.settlementMode;
  const bool si = isSI(ctx);
  const DiameterState& dia = ctx.diameter;

  PassShaft shaft;
  const double Lft = dia.settlementLength;
  shaft.L = Lft * 12.0;
  shaft.D = dia.D * 12.0;
  shaft.Hb = dia.Hb * 12.0;
  const double Db = (dia.DB > 0.0 ? dia.DB : dia.D) * 12.0;
  const double EcPsi = si ? ctx.run.ECinput / kKpaPerPsiModulus : ctx.run.ECinput;
  const double QbLb = dia.tipQb * kPoundsPerTon;
  shaft.N = std::max(1, rowsUpTo(ctx, Lft));

  const int tipSoil = (dia.tipLayer >= 1 && dia.tipLayer <= kMaxLayerEntries) ? ctx.layers.SOIL[dia.tipLayer]
                                                                              : 0;
  if (isClayLike(tipSoil) || is(tipSoil, SoilType::GravellySand) || is(tipSoil, SoilType::Gravel)) {
    // The tip must lie within the profile the walk went through.
    if (Lft > dia.store.deepestSlice) {
      notes.tipBelowProfile = shaft.L;
      return kResultSettlementLookupTip;
    }
  }
  const TipCurve tip = buildTipCurve(tipSoil, mode, std::max(shaft.D, Db), QbLb);
  const auto series = tipMovementSeries(shaft.D);
  const ShaftStiffness stiffness = buildStiffness(shaft.L, shaft.Hb, shaft.D, Db, EcPsi);
  // Every tip movement meets the same segments: cut them once.
  PassSegments cutHere = cutSegments(shaft, sideProfileOf(ctx), stiffness, mode);
  const PassSegments* segmentsAt = &cutHere;
  // The side file holds the curves of the last pass that got this far: each
  // pass replaces the curves held, and the run writes them once at its end.
  if (!ctx.sideFile.empty()) {
    if (pending && sideCurvesSurelyFinite(cutHere, tip)) {
      pending->cut = std::move(cutHere);
      pending->tip = tip;
      segmentsAt = &*pending->cut;
    } else {
      if (pending) settleSideCurves(ctx, *pending);
      holdSideCurves(ctx.sideCurves, cutHere, tip, si);
    }
  }
  const PassSegments& segments = *segmentsAt;

  const double loadOut = si ? 4.448 / 1000.0 : 1.0 / kPoundsPerTon;
  const double moveOut = si ? 1.0 / 39.37 : 1.0;
  SettlementTable& table = ctx.settlement[modeIndex(mode)];
  std::array<TopResult, kTipMovements> top;
  carryToTop(segments, tip, series, top, maxRepetitions);
  notes.segments = shaft.N;
  notes.maxRepetitions = maxRepetitions;
  for (int i = 0; i < kTipMovements; ++i) {
    const TopResult& r = top[static_cast<std::size_t>(i)];
    table.topLoad[i] = r.topLoad * loadOut;
    table.topMove[i] = r.topMove * moveOut;
    table.tipLoad[i] = r.tipLoad * loadOut;
    table.tipMove[i] = r.tipMove * moveOut;
    notes.cappedSegments[static_cast<std::size_t>(i)] = r.cappedSegments;
    notes.firstCapped[static_cast<std::size_t>(i)] = r.firstCapped;
  }
  return 0;
}

// Computes the three normalized-curve passes (trend, upper and lower bound)
// into ctx.settlement and outcome, until one returns a result code; the side
// file's curves are those of the last pass that got through, built once.
int runPasses(RunContext& ctx, SettlementOutcome& outcome) {
  PendingSideCurves pending;
  try {
    for (int mode = 1; mode <= 3; ++mode) {
      ctx.settlementMode = mode;
      outcome.passes = mode;
      const int rc = runPass(ctx, outcome.notes[static_cast<std::size_t>(mode - 1)], kMaxRepetitions,
                             &pending);
      if (rc > 0) {
        settleSideCurves(ctx, pending);
        return rc;
      }
    }
  } catch (...) {
    settleSideCurves(ctx, pending);
    throw;
  }
  settleSideCurves(ctx, pending);
  return 0;
}

}  // namespace

int computePass(RunContext& ctx, PassNotes& notes, int maxRepetitions) {
  return runPass(ctx, notes, maxRepetitions, nullptr);
}

int computeSettlement(RunContext& ctx, SettlementOutcome& outcome) {
  // Every diameter starts from empty result tables, so that no curve of an
  // earlier diameter is ever shown as a result of this one.
  ctx.settlement = {};
  ctx.diameter.plotMode = 0;
  ctx.diameter.socketHeading = false;
  outcome = SettlementOutcome{};
  outcome.firstFinding = ctx.diameter.findings.size();
  const int tipLayer = ctx.diameter.tipLayer;
  const int code = (tipLayer >= 1 && tipLayer <= kMaxLayerEntries) ? ctx.layers.SOIL[tipLayer] : 0;
  switch (code) {
    case 1:
    case 2:
    case 3:
    case 8:
    case 9:
      if (ctx.run.ECinput <= 0.0) {
        // Without a shaft stiffness the segments would shorten without end.
        Finding found;
        found.kind = FindingKind::curvesWithoutModulus;
        found.severity = Severity::Warning;
        found.layer = tipLayer;
        ctx.diameter.findings.push_back(found);
        break;
      }
      {
        const int rc = runPasses(ctx, outcome);
        if (rc > 0) {
          outcome.code = rc;
          ctx.resultCode = rc;
          return rc;
        }
      }
      ctx.diameter.plotMode = 3;
      break;
    case 6:
      if (ctx.diameter.rockRecorded) weakRockSettlement(ctx);
      break;
    case 5: decomposedRockSettlement(ctx); break;
    case 4:
    case 7:
      if (ctx.diameter.rockRecorded) rockSocketSettlement(ctx);
      break;
    default: break;
  }
  return ctx.resultCode;
}

}  // namespace vardo::engine
