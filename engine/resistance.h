// Side and base resistance of a drilled shaft, slice by slice.
//
// For one stem diameter the engine walks the soil profile downwards in
// one-foot slices. At every slice it forms the unit side resistance f (tsf)
// by the method of the slice's soil type (K or beta method in sands, alpha
// method in clays, the rock-socket terms in rock) and the ultimate base
// resistance QB (tons) that a base at the slice bottom would have. The
// cumulative side resistance QS, its LRFD counterpart and QB are stored under
// the whole-foot shaft length the slice ends, for the capacity tables built by
// engine/capacity. The weighted two-diameter averaging of the base resistance
// below a tip is also here, since it reads the stored slices.
//
// Everything works in the engine's English units: ft, pcf, psf, tons, tsf.
#pragma once

#include "engine/context.h"

namespace vardo::engine {

// State of the walk that lives for the whole run, across the diameters.
struct WalkMemory {
  std::array<double, kMaxLayerEntries + 1> k{};  // last side coefficient of each layer
  double lastPhi = 0.0;                          // friction angle of the last chart lookup, degrees
  double lastRockStrength = 0.0;                 // rock strength of the last type-4 slice, psf
  bool typeFourRockSeen = false;                 // a type-4 slice was walked
  bool weakRockSeen = false;                     // a weak-rock slice was walked (its QS above is kept)
};

// Returns the friction angle (degrees) of a sand read from its SPT blow count
// N and effective overburden sPsi (psi), from the three curves of friction
// angle against N for overburden of 0, 20 and 40 psi. Where the chart gives
// no value (N above 90 at 40 psi and more) the previous angle is kept.
double frictionAngleFromN(double N, double sPsi, double previous);

// Returns the side coefficient of a layer whose coefficient was derived, at
// slice bottom depth z (ft): the beta of sands (reduced for N below 15), of
// gravelly sand and of gravel, each within its bounds; other types are bound
// to 0.25..1.2, clay and shale keep k.
double derivedSideCoefficient(int soil, int selector, double k, double z, double N);

// The rock terms of a slice in a rock layer (types 4 to 7).
struct RockSideTerms {
  double strength = 0.0;  // smaller of rock and concrete strength, psf
  double c = 0.0;         // strength term of the side resistance, psf
  double k = 0.0;         // side coefficient
};

// Returns the rock terms: above 280 psi the square-root law c = 144 sqrt(qu/144)
// with k 2.5, otherwise c = qu with k 0.15; type 4 in compression above
// 1000 psi carries end bearing only (c = 0).
RockSideTerms rockSide(int soil, double qu, double qc, bool uplift);

// Returns the unit base resistance factor Nc at a slice of clay or shale
// whose NC is derived: from the undrained strength CU (psf), reduced for
// shallow bases by (2/3)(1 + L/6DB) when L/DB < 3.
double sliceNc(double CU, double L, double DB);

// Returns QB (tons) of a clay or shale base: cu (tsf) times Nc over the base
// area, clay capped at 40 tsf, with the large-base reduction factor Fr for
// bases wider than 6.25 ft at depth z (ft).
double clayBase(int soil, double cu, double Nc, double z, double DB, double Ab);

// Returns the large-base reduction factor Fr of a clay base (1 for DB <= 6.25 ft).
double largeBaseReduction(double cu, double z, double DB);

// Returns QB (tons) of a strong-rock socket by the bearing capacity
// coefficient Ksp of the Canadian Foundation Engineering Manual:
// discontinuity spacing s and thickness delta (ft), rock strength qu (psf),
// socket diameter Bs (ft).
double rockBase(double s, double delta, double qu, double Bs);

// Returns QB (tons) of a sand, gravelly sand or gravel base at depth z (ft):
// by the friction angle phiDeg when phiGiven, otherwise by N; with the
// reductions of the end bearing option for wide and shallow bases.
double sandBase(bool phiGiven, double phiDeg, double N, double z, double DB, double Ab, bool reduce);

// Returns QB limited by the maximum unit end bearing m (tsf): a negative m
// fixes the unit base resistance at |m|.
double limitEndBearing(double QB, double m, double Ab);

// Returns the base resistance (tons) of a shaft whose first slice below the
// tip has length index j0: the average of the stored slice values over two
// base diameters (n slices) weighted by a triangle rising to 0.6 at mid
// window; a window starting in soil ignores strong rock below. For stems
// below 1 ft the slice at j0 alone.
double baseWindow(const LengthStore& store, int j0, int n, double D);

// Walks the profile for the current diameter (ctx.diameter geometry set):
// fills ctx.diameter.store and ctx.diameter.transfer and records the slice
// warnings and input faults in ctx.diameter.findings (written by nothing here). BS must already be rounded to whole feet.
void walkProfile(RunContext& ctx, WalkMemory& mem);

}  // namespace vardo::engine
