// Weak rock: a shaft socketed into a cohesive intermediate geomaterial.
//
// This file holds the engine's two computations for layers of soil code 6
// (weak rock) by the method of O'Neill et al. for cohesive intermediate
// geomaterials (FHWA-RD-95-172): the ultimate unit side resistance and base
// capacity at a depth row of the capacity walk, and the load versus
// settlement curve of a shaft whose tip lies in weak rock. Both rest on one
// chain: the normal stress of the fluid concrete on the socket wall, the
// side-resistance factor alpha, the joint reduction, the rock-mass modulus
// and the two stiffness factors of the socket.
//
// It also holds what the three socket analyses (weak rock, decomposed rock,
// strong-rock sockets) share: the result of a depth row, the
// load-settlement section's opening and the conditions they record once per run.
//
// Units: ft, psf (stresses), tsf (moduli), lb or tons (forces).
#pragma once

#include "engine/context.h"

namespace vardo::engine {

inline constexpr double kIgmPa = 2115.7;  // psf, atmospheric pressure of the socket methods

// Returns the socket diameter (ft) for a layer's socket diameter bds: scaled
// with the stem over the diameter series (D/DSTART), or the stem diameter
// itself when the layer gives none.
double igmSocketDiameter(const RunContext& ctx, double bds);

// The resistance of one depth row of an intermediate geomaterial.
struct RowResistance {
  double fs = 0.0;  // ultimate unit side resistance, psf
  double Qb = 0.0;  // ultimate base capacity, tons
};

// Returns the normal-stress factor M of fluid concrete at depth zc (ft) for
// a slump (in).
double chartM(double zc, double slump);

// Returns the side-resistance factor alpha at sigmaN/pa for a uniaxial
// strength qu (psf).
double chartAlpha(double sigmaNOverPa, double qu);

// Returns the factor n of a smooth socket at Em/sigmaN for qu/pa.
double chartN(double emOverSigmaN, double quOverPa);

// Returns the rock-mass to intact modulus ratio Em/Ei from RQD (%), with the
// closed-joint or the open-joint table.
double weakRockModulusRatio(double rqd, bool openJoints);

// Returns the joint factor of the side resistance from Em/Ei.
double jointFactor(double modulusRatio);

// The values of a weak-rock socket at one evaluation (a depth row or a
// settlement step), before a settlement is chosen.
struct WeakRockSocket {
  // Inputs.
  double qu = 0.0;     // uniaxial strength of the rock, psf
  int IWR = 1;         // interface: 1 rough closed, 2 smooth closed, 3 rough open, 4 smooth open
  double slump = 0.0;  // slump of the concrete, in
  double PHIR = 0.0;   // interface friction angle, rad
  double Ei = 0.0;     // intact modulus (running average), tsf
  double RQD = 0.0;    // rock quality designation, %
  double Ls = 0.0;     // socket length, ft
  double Ds = 0.0;     // socket diameter, ft
  double DGH = 0.0;    // depth of the shaft tip, ft
  double zs = 0.0;     // depth of the socket top, ft
  double Ec = 0.0;     // modulus of the shaft, tsf
  // Derived by evaluate().
  double zc = 0.0;      // depth of the concrete pressure, ft (at most 40)
  double M = 0.0;       // normal-stress factor of fluid concrete
  double sigmaN = 0.0;  // normal stress of the concrete on the wall, psf
  double alpha = 0.0;   // side-resistance factor
  double fb = 0.0;      // side value before the joint reduction, psf
  double EmEi = 0.0;    // rock-mass to intact modulus ratio
  double Phi = 0.0;     // joint factor
  double fa = 0.0;      // apparent maximum side resistance, psf
  double Em = 0.0;      // rock-mass modulus, tsf
  double n = 0.0;       // factor of the side-stress law
  double lambda = 0.0;  // Ls / Ds
  double gamma1 = 0.0;  // stiffness factor Gamma1
  double gamma2 = 0.0;  // stiffness factor Gamma2
  double C = 0.0;       // base coefficient
  // Conditions met, each guarded instead of giving a number without meaning.
  bool baseBracketNegative = false;  // long socket: base coefficient taken as 0
  bool stiffnessUndefined = false;   // Em, Ec or Gamma1/Gamma2 outside the method
  bool nAboveOne = false;            // concrete stress above qu: n held at 1

  // Computes the derived values from the inputs (steps of the chain that do
  // not depend on the settlement).
  void evaluate();
  // Returns the side stress fs (psf) mobilized at a settlement w (ft).
  double sideStress(double w) const;
  // Returns the base stress qb (psf) at a settlement w (ft), at most 2.5 qu.
  double baseStress(double w) const;
};

// Returns the depth of the socket top: the top of the first weak-rock or
// strong-rock (side and base) layer, in input order; 0 when there is none.
double weakRockSocketTop(const RunContext& ctx);

// Returns the tip depth DGH that the socket analyses use for a layer: the
// proposed length with design control 2; with a design load, the middle of
// the layer plus the ignored top portion, as the walk sets it.
double igmTipDepth(const RunContext& ctx, int layer);

// Computes the resistance of a weak-rock depth row: layer entry, depth dz
// below the layer top (ft) and the effective vertical stress sigmaV (psf,
// not used by the method, whose normal stress is that of the concrete).
// Adds the row's intact modulus to the running average of the diameter.
RowResistance weakRockRow(RunContext& ctx, int layer, double dz, double sigmaV);

// Computes the load-settlement curve of a shaft whose tip lies in weak rock
// into ctx.settlement[0] (output units); its section has a report heading.
void weakRockSettlement(RunContext& ctx);

// Opens the single-curve load-settlement of a socket whose tip lies in the
// layer entry ctx.diameter.tipLayer: clears ctx.settlement[0] and records in
// ctx.diameter.socketHeading whether the report heads the section. Returns the table to fill, or
// nullptr when no curve is computed: a tip outside the layer table, or a
// shaft modulus that is not positive (noted once per run).
SettlementTable* openSocketSettlement(RunContext& ctx, bool heading);

// Records a socket condition in ctx.diameter.findings unless it was recorded
// before in this run; layer is the layer entry the condition was met in.
void recordSocketCondition(RunContext& ctx, IgmNote kind, int layer);

}  // namespace vardo::engine
