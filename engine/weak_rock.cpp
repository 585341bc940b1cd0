// Weak rock (soil code 6): side and base resistance at a depth row, and the
// load-settlement curve of a shaft socketed into weak rock.
//
// The method is that of O'Neill, Townsend, Hassan, Buller and Chan for
// cohesive intermediate geomaterials (FHWA-RD-95-172), as adopted by the FHWA
// drilled shaft manual: the wet concrete presses on the socket wall with a
// stress sigmaN that depends on the slump and the depth of the pour; the
// side resistance factor alpha follows from sigmaN and the rock strength; the
// joints reduce it; the rock-mass modulus and the socket's slenderness give
// the stiffness factors Gamma1 and Gamma2, from which the mobilized side
// stress and the base stress at a settlement follow in closed form.
//
// Where the closed forms leave their range (a fractional power of a negative
// number, a logarithm of zero, a side stress that would turn negative) the
// engine takes the limiting value and records the condition once per run
// (engine/report writes it to the run notes), instead of carrying a number
// without meaning into the report.
#include "engine/weak_rock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/interpolation.h"
#include "engine/profile.h"

namespace vardo::engine {

namespace {

constexpr double kConcreteUnitWeight = 150.0;  // pcf, fluid concrete
constexpr double kRefAngle = 0.5236;           // rad, 30 degrees
constexpr double kMaxPourDepth = 40.0;         // ft, depth of the concrete pressure at most

// Normal-stress factor M of fluid concrete (O'Neill et al., FHWA-RD-95-172,
// after Bernal and Reese): curves for the depth of the pour zc (ft), read at
// the slump (in).
constexpr std::array<double, 4> kMDepth{0.0, 13.12, 26.25, 39.37};
constexpr std::array<double, 3> kMSlump{5.0, 6.89, 8.86};
constexpr std::array<double, 12> kMValues{1.0,  1.0,  1.0,  //
                                          0.52, 0.96, 1.0,  //
                                          0.47, 0.75, 1.0,  //
                                          0.35, 0.65, 0.9};

// Side-resistance factor alpha of cohesive IGM (FHWA-RD-95-172, alpha versus
// qu for sigmaN/pa of 1 to 7, interface friction angle 30 degrees).
constexpr std::array<double, 7> kAlphaStress{1, 2, 3, 4, 5, 6, 7};
constexpr std::array<double, 6> kAlphaQu{10415, 20830, 41660, 62490, 83320, 104150};
constexpr std::array<double, 42> kAlphaValues{0.2,  0.145, 0.107, 0.085, 0.07,  0.066,  //
                                              0.34, 0.235, 0.16,  0.14,  0.118, 0.1,    //
                                              0.45, 0.3,   0.208, 0.16,  0.14,  0.122,  //
                                              0.5,  0.36,  0.245, 0.185, 0.155, 0.14,   //
                                              0.5,  0.4,   0.26,  0.21,  0.16,  0.15,   //
                                              0.5,  0.44,  0.275, 0.22,  0.168, 0.153,  //
                                              0.5,  0.47,  0.29,  0.225, 0.172, 0.156};

// Factor n of smooth sockets (FHWA-RD-95-172, n versus qu/pa for Em/sigmaN
// of 400 to 4000).
constexpr std::array<double, 8> kNStiffness{400, 500, 600, 1000, 1500, 2000, 3000, 4000};
constexpr std::array<double, 6> kNStrength{5, 14, 24, 28, 36, 48};
constexpr std::array<double, 48> kNValues{0.5,   0.5,   0.472, 0.458, 0.43, 0.4,    //
                                          0.5,   0.48,  0.42,  0.4,   0.36, 0.3,    //
                                          0.5,   0.45,  0.375, 0.345, 0.29, 0.21,   //
                                          0.46,  0.38,  0.29,  0.26,  0.18, 0.08,   //
                                          0.42,  0.35,  0.255, 0.22,  0.15, 0.05,   //
                                          0.405, 0.375, 0.145, 0.11,  0.04, 0.018,  //
                                          0.4,   0.24,  0.075, 0.0,   0.0,  0.0,    //
                                          0.4,   0.22,  0.0,   0.0,   0.0,  0.0};

// Rock-mass modulus ratio Em/Ei from RQD for closed and open joints
// (O'Neill et al., after Carter and Kulhawy).
constexpr std::array<double, 4> kRqd{20, 50, 70, 100};
constexpr std::array<double, 4> kEmEiClosed{0.05, 0.15, 0.7, 1.0};
constexpr std::array<double, 4> kEmEiOpen{0.05, 0.1, 0.3, 0.6};

// Joint factor of the side resistance from Em/Ei (FHWA-RD-95-172).
constexpr std::array<double, 6> kJointRatio{0.02, 0.05, 0.1, 0.3, 0.5, 1.0};
constexpr std::array<double, 6> kJointFactor{0.3, 0.45, 0.55, 0.7, 0.8, 1.0};

bool smoothSocket(int iwr) { return iwr == 2 || iwr == 4; }
bool openJoints(int iwr) { return iwr == 3 || iwr == 4; }

// The weak-rock properties of a layer at depth dz (intact modulus not yet
// averaged).
struct WeakRockAt {
  WeakRockSocket socket;
  double EL = 0.0;  // intact modulus sample, tsf
};

WeakRockAt weakRockAt(const RunContext& ctx, int layer, double dz) {
  const LayerTable& L = ctx.layers;
  const double thickness = L.DEPTH[layer] - L.top[layer];
  WeakRockAt at;
  WeakRockSocket& s = at.socket;
  s.qu = interpolate(L.QUR[layer], dz, thickness);
  s.IWR = L.IWR[layer];
  s.slump = interpolate(L.SLUMP[layer], dz, thickness);
  if (ctx.run.si) s.slump *= 1000.0 / 25.4;  // m to in
  s.PHIR = interpolate(L.PHIR[layer], dz, thickness) * kPiLoadTransfer / 180.0;
  s.RQD = interpolate(L.RQD[layer], dz, thickness);
  s.Ds = igmSocketDiameter(ctx, interpolate(L.BDS[layer], dz, thickness));
  s.zs = weakRockSocketTop(ctx);
  s.Ec = ctx.run.EC;
  at.EL = interpolate(L.EL[layer], dz, thickness);
  return at;
}

// Adds an intact modulus sample to the running average of the diameter and
// returns the average. The samples of a diameter's walk never mix with those
// of another diameter.
double averageModulus(RunContext& ctx, double sample) {
  IgmState& g = ctx.igm;
  if (g.elStep != ctx.diameter.step) {
    g.elSum = 0.0;
    g.elCount = 0;
    g.elStep = ctx.diameter.step;
  }
  g.elSum += sample;
  g.elCount += 1;
  return g.elSum / g.elCount;
}

void noteConditions(RunContext& ctx, const WeakRockSocket& s, int layer) {
  if (s.baseBracketNegative) recordSocketCondition(ctx, IgmNote::weakBaseBracket, layer);
  if (s.stiffnessUndefined) recordSocketCondition(ctx, IgmNote::weakStiffness, layer);
  if (s.nAboveOne) recordSocketCondition(ctx, IgmNote::weakNAboveOne, layer);
}

// Settlement ratios w/Ds of the 15 points of the weak-rock curve.
double settlementRatio(int k) {
  if (k <= 12) return 0.00009 * std::pow(1.5, k - 1);
  if (k == 13) return 0.0125;
  if (k == 14) return 0.025;
  return 0.05;
}

}  // namespace

double igmSocketDiameter(const RunContext& ctx, double bds) {
  const double Ds = bds * ctx.diameter.diameterRatio;
  return Ds < 0.001 ? ctx.diameter.D : Ds;
}

double chartM(double zc, double slump) { return readChart(kMDepth, kMSlump, kMValues, zc, slump); }

double chartAlpha(double sigmaNOverPa, double qu) {
  return readChart(kAlphaStress, kAlphaQu, kAlphaValues, sigmaNOverPa, qu);
}

double chartN(double emOverSigmaN, double quOverPa) {
  return readChart(kNStiffness, kNStrength, kNValues, emOverSigmaN, quOverPa);
}

double weakRockModulusRatio(double rqd, bool open) {
  return readTable(kRqd, open ? std::span<const double>(kEmEiOpen) : kEmEiClosed, rqd);
}

double jointFactor(double modulusRatio) { return readTable(kJointRatio, kJointFactor, modulusRatio); }

void WeakRockSocket::evaluate() {
  baseBracketNegative = stiffnessUndefined = nAboveOne = false;
  zc = std::min(DGH - (DGH - zs) * 0.5, kMaxPourDepth);
  M = chartM(zc, slump);
  sigmaN = kConcreteUnitWeight * M * zc;
  alpha = chartAlpha(sigmaN / kIgmPa, qu);
  fb = smoothSocket(IWR) ? alpha * qu * std::tan(PHIR) / std::tan(kRefAngle) : 0.5 * qu;
  EmEi = weakRockModulusRatio(RQD, openJoints(IWR));
  Phi = jointFactor(EmEi);
  fa = fb * Phi;
  Em = EmEi * Ei;
  if (smoothSocket(IWR)) {
    // Em/sigmaN with no concrete stress reads the stiffest curve.
    const double ratio = sigmaN > 0.0 ? Em * kPoundsPerTon / sigmaN
                                      : (Em > 0.0 ? std::numeric_limits<double>::infinity() : 0.0);
    n = chartN(ratio, qu / kIgmPa);
  } else {
    n = qu > 0.0 ? sigmaN / qu : 0.0;
  }
  if (n > 1.0) {
    // A concrete stress above the rock strength would carry the side law
    // beyond full mobilization (and through a pole); hold it at 1.
    n = 1.0;
    nAboveOne = true;
  }
  lambda = Ds > 0.0 ? std::max(Ls / Ds, 0.0) : 0.0;
  const double rootLambda = std::sqrt(lambda);
  if (Em > 0.0 && Ec > 0.0) {
    const double logR = std::log10(Ec / Em);
    gamma1 = 1.14 * rootLambda - 0.05 * (rootLambda - 1.0) * logR - 0.44;
    gamma2 = 0.37 * rootLambda - 0.15 * (rootLambda - 1.0) * logR + 0.13;
    if (gamma1 <= 0.0 || gamma2 <= 0.0) stiffnessUndefined = true;
  } else {
    gamma1 = gamma2 = 0.0;
    stiffnessUndefined = true;
  }
  C = 0.0;
  if (gamma2 > 0.0) {
    const double bracket = (rootLambda - gamma1) * 200.0 * (1.0 + lambda) /
                           (kPiLoadTransfer * (Ls * 25.4 * 12.0) * gamma2);
    if (bracket < 0.0) {
      baseBracketNegative = true;
    } else {
      C = 0.0134 * (Em * 2.0 * 47.88) * (lambda / (1.0 + lambda)) * std::pow(bracket, 0.67);
    }
  }
}

double WeakRockSocket::sideStress(double w) const {
  if (fa <= 0.0) return 0.0;
  double Kf = 0.0;
  if (Em <= 0.0 || Ec <= 0.0 || gamma1 <= 0.0) {
    Kf = 0.0;  // no stiffness to mobilize the side
  } else if (gamma2 <= 0.0) {
    Kf = 1.0;  // the limit of the side law as Gamma2 falls to zero
  } else {
    const double omega = Em * kPoundsPerTon * gamma1 * w / (kPiLoadTransfer * Ls * gamma2 * fa);
    Kf = omega <= n ? omega : n + (omega - n) * (1.0 - n) / (omega - 2.0 * n + 1.0);
  }
  return fa * Kf;
}

double WeakRockSocket::baseStress(double w) const {
  if (C <= 0.0 || w <= 0.0) return 0.0;
  const double qb = C * std::pow(w * 12.0 * 25.4, 0.67) * 20.88;
  return std::min(qb, 2.5 * qu);
}

double weakRockSocketTop(const RunContext& ctx) {
  const LayerTable& L = ctx.layers;
  for (int i = 2; i <= L.nLayers; ++i) {
    if (L.SOIL[i] == 6 || L.SOIL[i] == 7) return L.top[i];
  }
  return 0.0;
}

double igmTipDepth(const RunContext& ctx, int layer) {
  if (is(ctx.run.IDESGN, DesignControl::ProposedLength)) return ctx.run.DGH;
  return (ctx.layers.top[layer] + ctx.layers.DEPTH[layer]) / 2.0 + ctx.run.TOPLEN;
}

RowResistance weakRockRow(RunContext& ctx, int layer, double dz, double /*sigmaV*/) {
  const LayerTable& L = ctx.layers;
  WeakRockAt at = weakRockAt(ctx, layer, dz);
  WeakRockSocket& s = at.socket;
  s.Ei = averageModulus(ctx, at.EL);
  s.DGH = igmTipDepth(ctx, layer);
  // Socket length from the socket top to the row, at least the layer's
  // socket diameter at its bottom.
  s.Ls = dz + L.top[layer] - s.zs;
  if (s.Ls < L.BDS[layer].bottom) s.Ls = L.BDS[layer].bottom;
  if (s.Ls <= 0.0) s.Ls = 1.0;
  s.evaluate();
  noteConditions(ctx, s, layer);
  const double w = 0.05 * s.Ds;
  RowResistance r;
  r.fs = smoothSocket(s.IWR) ? s.fa : s.sideStress(w);
  r.Qb = s.baseStress(w) * s.Ds * s.Ds * kQuarterPi / kPoundsPerTon;
  return r;
}

void weakRockSettlement(RunContext& ctx) {
  ctx.igm.elSum = 0.0;
  ctx.igm.elCount = 0;
  ctx.igm.elStep = ctx.diameter.step;
  SettlementTable* curve = openSocketSettlement(ctx, true);
  if (curve == nullptr) return;
  SettlementTable& table = *curve;
  const LayerTable& L = ctx.layers;
  const int tip = ctx.diameter.tipLayer;

  const double DGH = igmTipDepth(ctx, tip);
  const double thickness = L.DEPTH[tip] - L.top[tip];
  const double dz = std::clamp(DGH - L.top[tip], 0.0, std::max(thickness, 0.0));
  WeakRockAt at = weakRockAt(ctx, tip, dz);
  WeakRockSocket& s = at.socket;
  s.DGH = DGH;
  s.Ls = DGH - s.zs;
  if (s.Ls <= 0.0) s.Ls = 1.0;
  const double QSabove = ctx.diameter.weakRockFirstQS;
  const double sideLimit = kPoundsPerTon * ctx.diameter.tipQS;

  for (int k = 1; k <= kSettlementRows; ++k) {
    const double w = settlementRatio(k) * s.Ds;
    s.Ei = averageModulus(ctx, at.EL);
    s.evaluate();
    noteConditions(ctx, s, tip);
    const double Qs = std::min(kPoundsPerTon * QSabove + kPiLoadTransfer * s.Ds * s.Ls * s.sideStress(w),
                               sideLimit);
    const double Qb = kPiLoadTransfer * s.Ds * s.Ds * s.baseStress(w) / 4.0;
    table.topLoad[k - 1] = (Qs + Qb) / kPoundsPerTon;
    table.topMove[k - 1] = w;
  }

  // Elastic shortening of the shaft above the socket, zs long: the stem, with
  // the stem's section (not the socket's); then output units.
  const double EcPsi = ctx.run.EC * kPoundsPerTon / 144.0;
  const double D = ctx.diameter.D;
  for (int k = 0; k < kSettlementRows; ++k) {
    const double delta = table.topLoad[k] * kPoundsPerTon * s.zs * 12.0 / EcPsi /
                         (D * D * kQuarterPi * 144.0);
    if (table.topMove[k] > 0.0) {
      table.topMove[k] = ctx.run.si ? table.topMove[k] / kFtPerM + delta * 0.0254
                                    : table.topMove[k] * 12.0 + delta;
    }
    if (ctx.run.si) table.topLoad[k] *= 8.896;
  }
}

SettlementTable* openSocketSettlement(RunContext& ctx, bool heading) {
  SettlementTable& table = ctx.settlement[0];
  table = SettlementTable{};
  ctx.diameter.socketHeading = heading;
  const int tip = ctx.diameter.tipLayer;
  if (tip < 2 || tip > ctx.layers.nLayers) return nullptr;
  if (ctx.run.EC <= 0.0) {
    recordSocketCondition(ctx, IgmNote::shaftModulus, tip);
    return nullptr;
  }
  return &table;
}

void recordSocketCondition(RunContext& ctx, IgmNote kind, int layer) {
  const unsigned bit = 1u << static_cast<unsigned>(kind);
  if (ctx.igm.notesRecorded & bit) return;
  ctx.igm.notesRecorded |= bit;
  Finding found;
  found.kind = FindingKind::socketCondition;
  found.severity = Severity::Warning;
  found.layer = layer;
  found.condition = kind;
  ctx.diameter.findings.push_back(found);
}

}  // namespace vardo::engine
