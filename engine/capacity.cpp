// Capacity versus length, the rules: the shaft's geometry, the capacity row
// of a length, the table at output increments and the design resistance (see
// capacity.h). The diameter loop that strings them together and writes the
// tables is engine/diameter_loop.
#include "engine/capacity.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/api.h"
#include "engine/interpolation.h"
#include "engine/profile.h"
#include "engine/resistance.h"

namespace vardo::engine {
namespace {

constexpr double kConcreteUnitWeight = 150.0;  // pcf
constexpr double kEps = 1e-9;

// A factor of safety that is not positive (an LRFD project may leave them at
// 0) would divide by zero; it is taken as 1, no reduction.
double safetyFactor(double fs) { return fs > 0.0 ? fs : 1.0; }

}  // namespace

bool belled(const RunValues& run) { return static_cast<long>(run.RATIO) != 0; }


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
  d.Vu = belled(run)
             ? (kPiCapacity * (d.Hb - d.t) / 3.0 * (D * D / 4.0 + d.DB * d.DB / 4.0 + D * d.DB / 4.0) +
                d.t * d.Ab) /
                   27.0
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

}  // namespace vardo::engine
