// Load-settlement of a shaft socketed in strong rock (soil codes 4 and 7).
//
// The rock zone is the run of rock layers down to the tip; its thickness-
// weighted RQD and intact modulus give the rock-mass modulus Em. The socket
// carries a load P for a base settlement ratio r = w/Ds by the elastic
// solution of Pells and Turner, P = r Ds^2 Em / I, with I read from the
// influence chart for the socket's slenderness and stiffness ratio, up to the
// socket's ultimate resistance. The side resistance of the soil above the
// rock is added in two passes: a first pass mobilizes it layer by layer
// upwards from the socket top with the normalized side load-transfer ratios
// (O'Neill and Reese) to estimate the top movement, and a second pass uses
// that movement to mobilize the overlying side resistance linearly up to a
// movement of 0.017 ft, which gives the curve shown.
//
// The layer-by-layer mobilization repeats until the load at a layer top
// settles; the repetitions are capped, and a layer that does not settle
// within the cap is named in the run notes and keeps its last estimate, so
// that no input makes a run hang.
#include "engine/rock_socket.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/interpolation.h"
#include "engine/weak_rock.h"

namespace vardo::engine {

namespace {

// Modulus reduction Em/Ei of jointed rock against RQD (after Bieniawski, as
// given in the FHWA drilled shaft manual).
constexpr std::array<double, 12> kSocketRqd{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 100};
constexpr std::array<double, 12> kSocketEmEi{0.1,  0.105, 0.11, 0.12, 0.13, 0.14,
                                             0.17, 0.2,   0.47, 0.73, 0.85, 1.0};

// Influence factor of socket settlement (Pells and Turner 1979) against
// Lr/Ds, one curve for each Ep/Em of 10, 50, 100 and 5000.
constexpr std::array<double, 4> kInfluenceStiffness{10, 50, 100, 5000};
constexpr std::array<double, 10> kInfluenceLambda{0, 1, 2, 4, 5, 6, 8, 10, 12, 20};
constexpr std::array<double, 40> kInfluence{
    1.1, 0.5,  0.44, 0.395, 0.385, 0.375, 0.373, 0.37,  0.367, 0.365,  //
    1.1, 0.45, 0.35, 0.28,  0.26,  0.24,  0.23,  0.215, 0.205, 0.2,    //
    1.1, 0.43, 0.34, 0.255, 0.235, 0.21,  0.19,  0.18,  0.16,  0.155,  //
    1.1, 0.4,  0.33, 0.23,  0.21,  0.19,  0.16,  0.13,  0.11,  0.085};

// Normalized side load transfer of drilled shafts against w/D (O'Neill and
// Reese, FHWA-IF-99-025): the first set for sand and for clay, the second
// set (upper range) for sand and for clay.
constexpr std::array<double, 21> kMoveOverD{0.0,   0.001, 0.002, 0.003, 0.004, 0.005, 0.006,
                                            0.007, 0.008, 0.009, 0.010, 0.011, 0.012, 0.013,
                                            0.014, 0.015, 0.016, 0.017, 0.018, 0.019, 0.020};
constexpr std::array<double, 21> kFirstSand{0,    0.22, 0.4,  0.54, 0.67, 0.74, 0.82, 0.87, 0.9, 0.92, 0.93,
                                            0.93, 0.93, 0.93, 0.92, 0.92, 0.92, 0.91, 0.91, 0.9, 0.9};
constexpr std::array<double, 21> kFirstClay{0,    0.29, 0.52, 0.7,  0.78, 0.84, 0.87, 0.89, 0.89, 0.88, 0.87,
                                            0.86, 0.85, 0.84, 0.83, 0.82, 0.8,  0.78, 0.77, 0.76, 0.75};
constexpr std::array<double, 21> kSecondSand{0,   0.45, 0.76, 0.9, 0.95, 0.98, 1.0, 1.0, 1.0, 1.0, 1.0,
                                             1.0, 1.0,  1.0,  1.0, 1.0,  1.0,  1.0, 1.0, 1.0, 1.0};
constexpr std::array<double, 21> kSecondClay{0,   0.74, 0.92, 0.97, 1.0,  1.01, 1.02, 1.02, 1.02, 1.01, 1.01,
                                             1.0, 1.0,  0.99, 0.98, 0.97, 0.96, 0.95, 0.94, 0.93, 0.92};

constexpr double kFullMobilization = 0.017;  // ft, movement of full side load in the second pass

// Settlement ratios r = w/Ds of the 15 points of the socket curve.
double socketRatio(int k) {
  if (k <= 12) return 0.00018 * std::pow(1.5, k - 1);
  if (k == 13) return 0.025;
  if (k == 14) return 0.05;
  return 0.1;
}

// Rock for the socket: strong rock and the intermediate geomaterials. The
// gravelly sand and gravel of codes 8 and 9 are soils and stay above it.
bool rockZoneCode(int soil) { return soil >= 4 && soil <= 7; }

// The soil code of a layer as the walk recorded it.
int recordedCode(const RunContext& ctx, int layer) {
  const int soil = ctx.diameter.transfer[layer].soil;
  return soil != 0 ? soil : ctx.layers.SOIL[layer];
}

// The cumulative ultimate side resistance (tons) at the bottom of a layer:
// that of the last slice walked at or above it (a layer too thin to hold a
// slice of the walk adds none; none is walked above the ignored top portion).
double sideAtBottom(const RunContext& ctx, int layer) {
  for (int i = layer; i >= 2; --i) {
    if (ctx.diameter.transfer[i].reached) return ctx.diameter.transfer[i].lastQS;
  }
  return 0.0;
}

// The socket of one diameter.
struct Socket {
  int tip = 0;        // tip layer entry
  int above = 0;      // entry of the last layer above the rock zone (1: none)
  double L = 0.0;     // shaft length, ft
  double zr = 0.0;    // depth of the socket top, ft
  double Lr = 0.0;    // socket length, ft
  double Ds = 0.0;    // socket diameter, ft
  double Em = 0.0;    // rock-mass modulus, tsf
  double I = 0.0;     // influence factor
  double QSa = 0.0;   // side resistance above the socket, tons
  double Pult = 0.0;  // ultimate resistance of the socket, tons
};

Socket describeSocket(const RunContext& ctx) {
  const LayerTable& Lt = ctx.layers;
  Socket s;
  s.tip = ctx.diameter.tipLayer;
  s.L = ctx.diameter.settlementLength;
  int n = 0;
  double sumRqd = 0.0, sumEl = 0.0;
  for (int i = 2; i <= s.tip; ++i) {
    if (!rockZoneCode(recordedCode(ctx, i))) continue;
    ++n;
    // The layer's part of the socket, down to its tip at L: the socket's
    // layers add up to its length whatever the fractions of their depths.
    // The tip layer, found from the length of the capacity row on the
    // whole-foot grid, may begin below L (by up to half a foot, or by the
    // ignored bottom portion and the bell under a design load); it then adds
    // nothing, and the layer above it counts only down to L.
    const double t = std::max(std::min(Lt.DEPTH[i], s.L) - Lt.top[i], 0.0);
    sumRqd += t * (Lt.RQD[i].top + Lt.RQD[i].bottom) / 2.0;
    sumEl += t * (Lt.EL[i].top + Lt.EL[i].bottom) / 2.0;
  }
  // The rock layers counted lie among the entries 2 .. tip.
  assert(n <= s.tip - 1);
  s.above = s.tip - n;
  s.zr = Lt.DEPTH[s.above];
  s.Lr = s.L - s.zr;
  double rqd = 0.0, ei = 0.0;
  if (s.Lr > 1e-6) {
    rqd = sumRqd / s.Lr;
    ei = sumEl / s.Lr;
  } else {  // a socket without length: the tip layer's own values
    s.Lr = std::max(s.Lr, 0.0);
    rqd = (Lt.RQD[s.tip].top + Lt.RQD[s.tip].bottom) / 2.0;
    ei = (Lt.EL[s.tip].top + Lt.EL[s.tip].bottom) / 2.0;
  }
  s.Ds = igmSocketDiameter(ctx, Lt.BDS[s.tip].top);
  s.Em = socketModulusRatio(rqd) * ei;
  if (s.Em > 0.0) s.I = socketInfluenceFactor(s.Lr / s.Ds, ctx.run.EC / s.Em);
  s.QSa = sideAtBottom(ctx, s.above);
  s.Pult = ctx.diameter.tipQb + ctx.diameter.tipQS - s.QSa;
  return s;
}

// The load and movement reached at the ground surface.
struct Mobilized {
  double load = 0.0;  // tons
  double move = 0.0;  // ft
};

// Works upwards from the socket top (load P, movement move in ft) through the
// layers above the rock zone, mobilizing each layer's side resistance with
// the ratios of the given set. Records a layer that does not settle within the
// cap (once per layer and diameter) and keeps its estimate.
Mobilized mobilizeOverlying(RunContext& ctx, const Socket& s, int set, double P, double move, double tipMove,
                            std::array<bool, kMaxLayerEntries + 1>& capNoted) {
  const LayerTable& Lt = ctx.layers;
  const double D = ctx.diameter.D;
  const double stiffness = kQuarterPi * D * D * ctx.run.EC * D;  // tons per unit of w/D over 1 ft
  double u = move / D;
  double load = P;
  double last = 0.0;
  for (int i = s.above; i >= 2; --i) {
    double S = sideAtBottom(ctx, i) - sideAtBottom(ctx, i - 1);
    if (S < 1e-20) S = 0.0;
    const double t = Lt.DEPTH[i] - Lt.top[i];
    const int code = recordedCode(ctx, i);
    const double Rb = overlyingMobilization(set, code, u, last);
    double Pt = load + S * Rb;
    double ut = u;
    for (int rep = 1;; ++rep) {
      ut = u + t * Pt / stiffness;
      const double Rt = overlyingMobilization(set, code, ut, last);
      const double Pnew = load + S * (Rb + Rt) / 2.0;
      const bool settled = std::abs(Pnew - Pt) <= 0.1 * Rb * S || S <= 1e-20;
      Pt = Pnew;
      if (settled) break;
      if (rep >= ctx.igm.socketIterationCap) {
        if (!capNoted[i]) {
          capNoted[i] = true;
          Finding found;
          found.kind = FindingKind::socketSideUnsettled;
          found.severity = Severity::Warning;
          found.layer = i;
          found.repetitions = ctx.igm.socketIterationCap;
          found.diameter = D;
          found.tipMove = tipMove;
          ctx.diameter.findings.push_back(found);
        }
        break;
      }
    }
    u = ut;
    load = Pt;
  }
  // The socket-top movement plus the compression of the layers above it.
  return {load, u * D};
}

}  // namespace

double socketModulusRatio(double rqd) {
  if (rqd == 100.0) return 1.0;
  return readTable(kSocketRqd, kSocketEmEi, rqd);
}

double socketInfluenceFactor(double lambda, double ratio) {
  return readChart(kInfluenceStiffness, kInfluenceLambda, kInfluence, ratio, lambda);
}

double overlyingMobilization(int set, int soil, double u, double& lastRatio) {
  const bool sand = isSandLike(soil);
  const bool clay = isClayLike(soil);
  if (!sand && !clay) return lastRatio;
  const auto& ratios = set == 1 ? (sand ? kFirstSand : kFirstClay) : (sand ? kSecondSand : kSecondClay);
  lastRatio = readTable(kMoveOverD, ratios, u);
  return lastRatio;
}

void rockSocketSettlement(RunContext& ctx) {
  // The socket's heading is written in English units only.
  const bool si = ctx.run.si;
  SettlementTable* curve = openSocketSettlement(ctx, !si);
  if (curve == nullptr) return;
  SettlementTable& tb = *curve;
  const int tip = ctx.diameter.tipLayer;
  const Socket s = describeSocket(ctx);
  if (!(s.Em > 0.0)) {
    recordSocketCondition(ctx, IgmNote::socketModulus, tip);
    return;
  }

  const double Ec = ctx.run.EC;
  // The socket shortens over its length Lr with its own section; the shaft
  // above it, zr long, is the stem and shortens with the stem's section.
  const double area = kQuarterPi * s.Ds * s.Ds;
  const double stemArea = kQuarterPi * ctx.diameter.D * ctx.diameter.D;
  const double rmax = s.I * s.Pult / (s.Ds * s.Ds * s.Em);
  std::array<bool, kMaxLayerEntries + 1> capNoted{};
  for (int set = 1; set <= 2; ++set) {
    for (int k = 0; k < kSettlementRows; ++k) {
      const double r = std::min(socketRatio(k + 1), rmax);
      const double P = r * s.Ds * s.Ds * s.Em / s.I;
      const double ws = s.Lr * P / (Ec * area) + r * s.Ds;
      const double m = tb.topMove[k];
      const double Qa = m <= kFullMobilization ? s.QSa * m / kFullMobilization : s.QSa;
      tb.topLoad[k] = P + Qa;
      // The head moves by the socket top's movement and the shortening of
      // the shaft above the socket, which carries the socket's load P at its
      // bottom and P + Qa at the head (the side load of the soil above
      // taken as spread evenly over its length).
      tb.topMove[k] = s.zr * (P + Qa / 2.0) / (Ec * stemArea) + ws;
      if (set == 2) {
        tb.tipLoad[k] = tb.topLoad[k];
        tb.tipMove[k] = tb.topMove[k];
      }
      if (s.above >= 2) {
        // The layers above mobilize from the socket top upwards, each
        // shortening under the load it carries.
        const Mobilized top = mobilizeOverlying(ctx, s, set, P, ws, r * s.Ds, capNoted);
        (set == 1 ? tb.topLoad[k] : tb.tipLoad[k]) = top.load;
        (set == 1 ? tb.topMove[k] : tb.tipMove[k]) = top.move;
      }
    }
  }

  for (int k = 0; k < kSettlementRows; ++k) {
    for (double* move : {&tb.topMove[k], &tb.tipMove[k]}) {
      if (*move > 0.0) *move = si ? *move / kFtPerM : *move * 12.0;
    }
    if (si) {
      tb.topLoad[k] *= 8.896;
      tb.tipLoad[k] *= 8.896;
    }
  }
}

}  // namespace vardo::engine
