// Side and base resistance per slice: see resistance.h.
//
// Methods by soil type, as in the FHWA drilled shaft design procedure of
// Reese and O'Neill: the K or beta method in sand, gravelly sand and gravel;
// the alpha method in clay and clay shale (or an estimate from the blow count
// when no strength is given); the square-root law of rock-socket side
// resistance in rock; end bearing by Nc·cu in clays, by friction angle or
// blow count in sands, and by the coefficient Ksp in strong rock.
#include "engine/resistance.h"

#include <algorithm>
#include <cmath>

#include "engine/decomposed_rock.h"
#include "engine/interpolation.h"
#include "engine/profile.h"
#include "engine/weak_rock.h"

namespace vardo::engine {
namespace {

// Friction angle (degrees) against SPT blow count N for three effective
// overburden pressures, 0, 20 and 40 psi.
constexpr double kCurve0N[] = {0, 2, 4, 6, 10, 15, 20};
constexpr double kCurve0Phi[] = {0, 32, 34, 36, 38, 42, 45};
constexpr double kCurve20N[] = {6, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
constexpr double kCurve20Phi[] = {30, 32, 34, 36, 37, 39, 40, 41, 42, 44, 45};
constexpr double kCurve40N[] = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90};
constexpr double kCurve40Phi[] = {31, 32, 34, 35, 36, 36, 37, 38, 39, 39, 40, 41, 42, 42, 43, 44, 44};

// Bearing capacity factor Nc of a clay base against undrained strength (psf),
// rising from 6.5 for soft clay to 9 (Reese and O'Neill, FHWA-HI-88-042).
constexpr double kNcStrength[] = {500, 1000, 2000};
constexpr double kNcFactor[] = {6.5, 8.0, 9.0};

constexpr double kFullRockStrength = 144000.0;      // 1000 psi in psf
constexpr double kSquareRootLawStrength = 40320.0;  // 280 psi in psf

// An interpolated value that falls below both end values (a layer whose
// values do not vary linearly with the slice position) takes the top value.
double atLeastTop(double v, const TopBottom& tb) { return (v < tb.top && v < tb.bottom) ? tb.top : v; }


}  // namespace

double frictionAngleFromN(double N, double sPsi, double previous) {
  if (sPsi <= 20.0) {
    if (N < 6.0) {
      const double a = readTable(kCurve0N, kCurve0Phi, N);
      return lerp(0.0, a, 20.0, 30.0, sPsi);
    }
    if (N <= 20.0) {
      const double a = readTable(kCurve0N, kCurve0Phi, N);
      const double b = readTable(kCurve20N, kCurve20Phi, N);
      return lerp(0.0, a, 20.0, b, sPsi);
    }
    if (N <= 55.0) {
      const double b = readTable(kCurve20N, kCurve20Phi, N);
      return lerp(20.0, b, 0.0, 45.0, sPsi);
    }
    return 45.0;
  }
  if (sPsi < 40.0) {
    if (N <= 6.0) return 30.0 * N / 6.0;
    if (N < 10.0) return 30.0 + (N - 6.0) * 2.0 / 4.0;
    if (N <= 55.0) {
      const double b = readTable(kCurve20N, kCurve20Phi, N);
      const double c = readTable(kCurve40N, kCurve40Phi, N);
      return lerp(20.0, b, 40.0, c, sPsi);
    }
    if (N <= 90.0) {
      const double c = readTable(kCurve40N, kCurve40Phi, N);
      return lerp(40.0, c, 20.0, 45.0, sPsi);
    }
    return 45.0;
  }
  if (N <= 10.0) return 30.0 * N / 10.0;
  if (N <= 90.0) return readTable(kCurve40N, kCurve40Phi, N);
  return previous;
}

double derivedSideCoefficient(int soil, int selector, double k, double z, double N) {
  if (is(soil, SoilType::GravellySand)) {
    return std::clamp(2.0 - 0.15 * std::pow(0.3048 * z, 0.75), 0.25, 1.8);
  }
  if (is(soil, SoilType::Gravel)) {
    return std::clamp(3.4 * std::exp(-0.085 * 0.3048 * z), 0.25, 3.0);
  }
  if (isClayLike(soil)) return k;
  if (is(soil, SoilType::Sand) && selector >= 2) {
    k = 1.5 - 0.135 * std::sqrt(z);
    if (N > 0.0 && N < 15.0) k *= N / 15.0;
  }
  return std::clamp(k, 0.25, 1.2);
}

RockSideTerms rockSide(int soil, double qu, double qc, bool uplift) {
  RockSideTerms r;
  r.strength = std::min(qu, qc);
  if (r.strength > kSquareRootLawStrength) {
    r.c = 144.0 * std::sqrt(r.strength / 144.0);
    r.k = 2.5;
  } else {
    r.c = r.strength;
    r.k = 0.15;
  }
  if (is(soil, SoilType::StrongRock) && !uplift && r.strength > kFullRockStrength) r.c = 0.0;
  return r;
}

double sliceNc(double CU, double L, double DB) {
  double Nc = readTable(kNcStrength, kNcFactor, CU);
  const double r = DB > 0.0 ? L / DB : 0.0;
  if (r < 3.0) Nc *= (2.0 / 3.0) * (1.0 + r / 6.0);
  return Nc;
}

double largeBaseReduction(double cu, double z, double DB) {
  if (DB <= 6.25) return 1.0;
  const double b = std::clamp(0.45 * std::sqrt(2.0 * std::max(cu, 0.0)), 0.5, 1.5);
  const double a = std::min(0.0071 + 0.0021 * z / DB, 0.015);
  return std::min(2.5 / (12.0 * a * DB + 2.5 * b), 1.0);
}

double clayBase(int soil, double cu, double Nc, double z, double DB, double Ab) {
  double qb = cu * Nc;
  if (is(soil, SoilType::Clay)) qb = std::min(qb, 40.0);
  return Ab * qb * largeBaseReduction(cu, z, DB);
}

double rockBase(double s, double delta, double qu, double Bs) {
  // A socket of no diameter has no base: the limit of Ksp·Bs² as Bs goes to 0.
  if (Bs <= 0.0) return 0.0;
  double Ksp;
  if (s > 0.0) {
    Ksp = (3.0 + s / Bs) / (10.0 * std::sqrt(1.0 + 300.0 * delta / s));
  } else {
    // Spacing 0: the limit of the formula, 0.3 for closed and 0 for open joints.
    Ksp = delta > 0.0 ? 0.0 : 0.3;
  }
  return 3.0 * Ksp * (qu / kPoundsPerTon) * kQuarterPi * Bs * Bs;
}

double sandBase(bool phiGiven, double phiDeg, double N, double z, double DB, double Ab, bool reduce) {
  double QB;
  if (phiGiven && phiDeg <= 30.0) {
    QB = 1e-5;
  } else {
    double qb;
    if (phiGiven) {
      if (phiDeg <= 36.0) {
        qb = 2.667 * (phiDeg - 30.0);
      } else if (phiDeg <= 41.0) {
        qb = 16.0 + 4.8 * (phiDeg - 36.0);
      } else {
        qb = 40.0;
      }
    } else {
      qb = std::min(0.6 * N, 45.0);
    }
    QB = qb * Ab;
    if (reduce && DB > 4.17) QB *= 50.0 / (12.0 * DB);
  }
  if (reduce && z < 10.0 * DB) QB *= z / (10.0 * DB);
  return QB;
}

double limitEndBearing(double QB, double m, double Ab) {
  if (m < -1e-6) QB = std::fabs(m) * Ab;
  if (Ab > 0.0 && m < QB / Ab) QB = std::fabs(m) * Ab;
  return QB;
}

double baseWindow(const LengthStore& store, int j0, int n, double D) {
  const int size = static_cast<int>(store.QB.size());
  if (j0 < 0 || j0 >= size) return 0.0;
  if (D < 1.0 || n <= 0) return store.QB[j0];
  const bool startsInSoil = store.rockMark[j0] == 1;
  double lastSoilQB = store.QB[j0];
  double sumW = 0.0, sumWQ = 0.0;
  for (int j = j0; j < j0 + n && j < size; ++j) {
    const double r = static_cast<double>(j - j0) / n;
    const double w = r <= 0.5 ? 0.6 * r / 0.5 : 0.6 * (2.0 - r) / 1.5;
    double q = store.QB[j];
    if (store.rockMark[j] == 1) {
      lastSoilQB = q;
    } else if (startsInSoil) {
      q = lastSoilQB;
    }
    sumW += w;
    sumWQ += w * q;
  }
  return sumW > 0.0 ? sumWQ / sumW : store.QB[j0];
}

namespace {

// One slice of the walk and the layer that holds it.
struct Slice {
  int I = 2;           // layer entry
  int soil = 0;        // soil code of the layer
  double h = 0.0;      // thickness, ft; below 1 only for a first slice from TOPLEN
  double z = 0.0;      // depth of the slice bottom, ft
  double dz = 0.0;     // the slice bottom below the layer top, ft
  double thick = 0.0;  // thickness of the layer, ft

  // Returns a layer property at the slice bottom.
  double at(const TopBottom& v) const { return interpolate(v, dz, thick); }
};

// What the walk of one diameter carries from slice to slice.
struct WalkSums {
  double sigma = 0.0;           // effective vertical stress at the slice bottom, psf
  double QS = 0.0;              // ultimate side resistance, tons
  double lrfdQS = 0.0;          // factored side resistance, tons
  double cohesionlessQS = 0.0;  // the part of QS in soil of cohesionless load transfer, tons
  int mark = 1;                 // 1 while no strong rock was walked in this diameter
};

// Records a warning of the method met at a slice of layer entry I.
void recordSliceWarning(RunContext& ctx, FindingKind kind, int I) {
  Finding found;
  found.kind = kind;
  found.severity = Severity::Warning;
  found.layer = I;
  ctx.diameter.findings.push_back(found);
}

// Returns the side coefficient of the slice: the layer's given coefficient
// at the slice, recomputed with depth where the layer's was derived. Kept as
// the layer's last coefficient.
double sideCoefficient(RunContext& ctx, WalkMemory& mem, const Slice& sl, double N) {
  const LayerTable& L = ctx.layers;
  const TopBottom& cf = L.coef[sl.I];
  if (cf.top > 1e-5 && cf.bottom > 1e-5) mem.k[sl.I] = sl.at(cf);
  if (L.derivedCoef[sl.I]) {
    mem.k[sl.I] = derivedSideCoefficient(sl.soil, L.selector[sl.I], mem.k[sl.I], sl.z, N);
    const bool gravel = is(sl.soil, SoilType::GravellySand) || is(sl.soil, SoilType::Gravel);
    if (gravel && N <= 25.0) recordSliceWarning(ctx, FindingKind::gravelBlowCounts, sl.I);
  }
  return mem.k[sl.I];
}

// The rock terms of a slice in rock.
struct SliceRock {
  double strength = 0.0;         // smaller of rock and concrete strength, psf (0 in soil)
  double socketPerimeter = 0.0;  // perimeter of the rock socket, ft (0 in soil)
};

// Returns the rock terms of a slice in rock and replaces its strength term c
// and side coefficient k by the rock's (nothing in soil).
SliceRock rockTerms(const RunContext& ctx, WalkMemory& mem, const Slice& sl, bool uplift, double& c,
                    double& k) {
  SliceRock r;
  if (!isRock(sl.soil)) return r;
  const LayerTable& L = ctx.layers;
  const double qu = atLeastTop(sl.at(L.QUR[sl.I]), L.QUR[sl.I]);
  const double qc = atLeastTop(sl.at(L.QUCON[sl.I]), L.QUCON[sl.I]);
  const RockSideTerms rock = rockSide(sl.soil, qu, qc, uplift);
  r.strength = rock.strength;
  c = rock.c;
  k = rock.k;
  mem.k[sl.I] = k;
  r.socketPerimeter = kPiCapacity * sl.at(L.BDS[sl.I]) * ctx.diameter.diameterRatio;
  if (is(sl.soil, SoilType::StrongRock)) {
    mem.typeFourRockSeen = true;
    mem.lastRockStrength = r.strength;
  }
  return r;
}

// The shear strength of a slice and the base capacity an intermediate
// geomaterial gives with it.
struct SliceStrength {
  double s = 0.0;      // shear strength, psf (a unit side resistance in IGM)
  double igmQB = 0.0;  // base capacity of an intermediate geomaterial, tons
};

// Returns the shear strength at the slice bottom under the effective stress
// sigma (psf), from the strength term c (psf) and friction angle phi (rad):
// intermediate geomaterials by their own methods (FHWA cohesive and
// cohesionless IGM); sand without a friction angle with the angle from the
// blow count N; clay and shale without strength estimated from N. QS is the
// side resistance above the slice (tons), which weak rock keeps at its first
// slice for its load-settlement curve.
SliceStrength shearStrength(RunContext& ctx, WalkMemory& mem, const Slice& sl, double sigma, double QS,
                            double c, double phi, double N) {
  SliceStrength r;
  r.s = c + sigma * std::tan(phi);
  if (is(sl.soil, SoilType::WeakRock)) {
    // Taken once, at the first weak-rock slice: a flag and not a zero
    // test, since rock met at the top has no resistance above it.
    if (!mem.weakRockSeen) {
      mem.weakRockSeen = true;
      ctx.diameter.weakRockFirstQS = QS;
    }
    const RowResistance row = weakRockRow(ctx, sl.I, sl.dz, sigma);
    r.s = row.fs;
    r.igmQB = row.Qb;
  } else if (is(sl.soil, SoilType::DecomposedRock)) {
    const RowResistance row = decomposedRockRow(ctx, sl.I, sl.dz, sl.z, sigma);
    r.s = row.fs;
    r.igmQB = row.Qb;
  }
  if (is(sl.soil, SoilType::Sand) && phi < 1e-5) {
    const double deg = frictionAngleFromN(N, sigma / 144.0, mem.lastPhi);
    mem.lastPhi = deg;
    r.s = c + sigma * std::tan(deg / kDegPerRad);
  }
  if (c < 1e-5) {
    if (is(sl.soil, SoilType::Clay)) {
      r.s = 0.1 * N * kPoundsPerTon;
      recordSliceWarning(ctx, FindingKind::clayFromBlowCount, sl.I);
    } else if (is(sl.soil, SoilType::ClayShale)) {
      r.s = N * kPoundsPerTon / 53.0;
    }
  }
  return r;
}

// Returns the unit side resistance f (tsf) of a slice with side coefficient
// k > 0 and shear strength s (psf): s/2000 in intermediate geomaterials, the
// beta method on the stress at the slice middle (sigma less half the slice's
// own weight, buoyant) in sands and gravels, s k elsewhere; limited to the
// layer's maximum fmax (tsf) when one is given. Under uplift the strength is
// reduced by the uplift factor and raised by RATIO.
double unitSideResistance(const RunValues& run, const LayerTable& L, const Slice& sl, double s, double k,
                          double sigma, double buoyant, double fmax) {
  const bool uplift = is(run.loading, Loading::Uplift);
  if (uplift) {
    s *= run.upliftFactor;
    if (run.RATIO > 1.0) s *= run.RATIO;
  }
  const bool beta = (is(sl.soil, SoilType::Sand) && L.selector[sl.I] >= 2) ||
                    is(sl.soil, SoilType::GravellySand) || is(sl.soil, SoilType::Gravel);
  double f;
  if (is(sl.soil, SoilType::DecomposedRock) || is(sl.soil, SoilType::WeakRock)) {
    f = s / kPoundsPerTon;
  } else if (beta) {
    const double mid = sigma - 0.5 * buoyant;
    f = mid / kPoundsPerTon * (uplift ? run.upliftFactor : 1.0) * k;
    if (sl.soil != 9) f = std::min(f, 2.1);
  } else {
    f = s * k / kPoundsPerTon;
  }
  if (fmax > 0.0001 && f > fmax) f = fmax;
  return f;
}

// Adds the side resistance of a slice, unit side resistance f (tsf) over the
// perimeter p (ft), to the sums of the walk, the factored sum with the
// layer's resistance factor.
void accumulateSide(WalkSums& sums, double p, double f, double h, double lrfdSide, bool cohesionless) {
  sums.QS += p * f * h;
  sums.lrfdQS += p * f * h * lrfdSide;
  if (cohesionless) sums.cohesionlessQS += p * f * h;
}

// Returns the ultimate base resistance QB (tons) of a base at the slice
// bottom, shaft length Lslice (ft): Nc cu in clay and shale, Ksp in strong
// rock (none in type-4 rock up to 1000 psi), by friction angle or blow count
// in sands, the geomaterial's own igmQB otherwise; limited by the maximum
// unit end bearing; none under uplift. A strong-rock slice clears mark.
double baseResistance(const RunContext& ctx, const Slice& sl, double Lslice, double N, double rockStrength,
                      double igmQB, int& mark) {
  const LayerTable& L = ctx.layers;
  const RunValues& run = ctx.run;
  const DiameterState& d = ctx.diameter;
  const int I = sl.I;
  double QB = 0.0;
  if (isClayLike(sl.soil)) {
    const double CU = sl.at(L.CU[I]);
    double Nc = sl.at(L.NC[I]);
    // A layer whose NC the project left at 0 at both ends re-derives it
    // at every slice, as does a slice where the given values leave no
    // factor; a given NC is used as given, whatever other layers do.
    if (L.derivedNC[I] || Nc <= 1e-9) Nc = sliceNc(CU, Lslice, d.DB);
    const bool noCU = L.CU[I].top <= 1e-5 && L.CU[I].bottom <= 1e-5;
    const double cu = noCU ? N / 10.0 : CU / kPoundsPerTon;
    QB = clayBase(sl.soil, cu, Nc, sl.z, d.DB, d.Ab);
  } else if (isStrongRock(sl.soil)) {
    const double sp = atLeastTop(sl.at(L.CS[I]), L.CS[I]);
    const double delta = sl.at(L.DISCT[I]);
    const double qu = atLeastTop(sl.at(L.QUR[I]), L.QUR[I]);
    const double Bs = atLeastTop(sl.at(L.BDS[I]), L.BDS[I]) * d.diameterRatio;
    QB = rockBase(sp, delta, qu, Bs);
    if (is(sl.soil, SoilType::StrongRock) && rockStrength <= kFullRockStrength) QB = 0.0;
    mark = 0;
  } else if (isSandLike(sl.soil)) {
    const bool phiGiven = L.PHI[I].bottom > 1e-5;
    QB = sandBase(phiGiven, sl.at(L.PHI[I]), N, sl.z, d.DB, d.Ab, run.endBearingOption == 1);
  } else {
    QB = igmQB;
  }
  QB = limitEndBearing(QB, sl.at(L.QMAX[I]) / kPoundsPerTon, d.Ab);
  if (is(run.loading, Loading::Uplift)) QB = 0.0;
  return QB;
}

// Records the slice under the whole-foot shaft length Lslice (ft) it ends,
// for the capacity tables, and as the first or the latest slice of its
// layer, for the load-transfer analysis.
void recordSlice(DiameterState& d, const Slice& sl, double Lslice, const WalkSums& sums, double f,
                 double QB) {
  LengthStore& st = d.store;
  const int idx = static_cast<int>(std::floor(Lslice + 0.5));
  if (idx >= 0 && idx < static_cast<int>(st.QS.size())) {
    st.QS[idx] = sums.QS;
    st.lrfdQS[idx] = sums.lrfdQS;
    st.QB[idx] = QB;
    st.f[idx] = f;
    st.length[idx] = Lslice;
    st.volume[idx] = (Lslice - d.Hb) * d.As / 27.0 + d.Vu;
    st.rockMark[idx] = sums.mark;
    st.lastIndex = idx;
  }
  // The side resistance by depth: slice bottoms are whole feet.
  const int z = static_cast<int>(sl.z);
  if (z >= 0 && z < static_cast<int>(st.sideToDepth.size())) {
    st.sideToDepth[z] = sums.QS;
    st.cohesionlessSideToDepth[z] = sums.cohesionlessQS;
    st.deepestSlice = z;
  }

  LayerTransfer& tr = d.transfer[sl.I];
  const double qbUnit = d.Ab > 0.0 ? QB / d.Ab : 0.0;
  if (!tr.reached) {
    tr.reached = true;
    tr.soil = sl.soil;
    tr.firstDepth = sl.z;
    tr.firstF = f;
    tr.firstQbUnit = qbUnit;
  }
  tr.lastLength = Lslice;
  tr.lastQS = sums.QS;
  tr.lastDepth = sl.z;
  tr.lastF = f;
  tr.lastQbUnit = qbUnit;
}

}  // namespace

void walkProfile(RunContext& ctx, WalkMemory& mem) {
  const LayerTable& L = ctx.layers;
  const RunValues& run = ctx.run;
  DiameterState& d = ctx.diameter;
  const bool uplift = is(run.loading, Loading::Uplift);
  const double perimeter = kPiCapacity * d.D;

  // The effective vertical stress at the slice bottom starts with the weight
  // of the ignored top portion.
  WalkSums sums;
  sums.sigma = topPortionStress(L, run.TOPLEN, run.WTD);

  // One foot after the other from the top of side resistance to the bottom
  // of the profile, each slice with the layer that holds it (profile.h).
  const SliceGrid grid = sliceGrid(L, run.TOPLEN);
  Slice sl;
  for (int m = grid.first; m <= grid.last; ++m) {
    sl.I = sliceLayer(L, grid.middle(m), sl.I);
    sl.h = grid.thickness(m);
    sl.z = m;
    sl.thick = layerThickness(L, sl.I);
    sl.dz = sl.z - L.top[sl.I];
    sl.soil = L.SOIL[sl.I];

    // Coefficient and properties at the slice.
    const double N = sl.at(L.BLOWS[sl.I]);
    double k = sideCoefficient(ctx, mem, sl, N);
    const double fmax = sl.at(L.TRANLM[sl.I]) / kPoundsPerTon;
    const double phi = sl.at(L.PHI[sl.I]) / kDegPerRad;
    double c = sl.at(L.CU[sl.I]);
    const double gamma = sl.at(unitWeightOf(L, sl.I));
    checkSlice(ctx, sl.I, sl.dz);

    // Rock terms, then the effective stress at the slice bottom and the
    // shear strength there.
    const SliceRock rock = rockTerms(ctx, mem, sl, uplift, c, k);
    const double buoyant = sliceStress(gamma, sl.z, run.WTD) * sl.h;
    sums.sigma += buoyant;
    const SliceStrength strength = shearStrength(ctx, mem, sl, sums.sigma, sums.QS, c, phi, N);

    // Unit side resistance and its sums.
    double f = 0.0;
    if (k > 0.0) {
      f = unitSideResistance(run, L, sl, strength.s, k, sums.sigma, buoyant, fmax);
      const bool socket = isRock(sl.soil) && rock.socketPerimeter >= 0.001;
      accumulateSide(sums, socket ? rock.socketPerimeter : perimeter, f, sl.h, L.lrfdSide[sl.I],
                     is(sl.soil, SoilType::Sand));
    }

    // Base resistance of a base at the slice bottom, and the record.
    const double Lslice = sl.z + run.BS + d.Hb;
    const double QB = baseResistance(ctx, sl, Lslice, N, rock.strength, strength.igmQB, sums.mark);
    sums.QS = std::max(sums.QS, 1e-10);
    recordSlice(d, sl, Lslice, sums, f, QB);
  }
}

}  // namespace vardo::engine
