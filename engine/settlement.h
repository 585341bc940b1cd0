// Load-settlement of the final shaft of a diameter step.
//
// After the capacity-versus-length loop has chosen the shaft length of a
// diameter, analyseSettlement predicts the load versus settlement curve of
// that shaft by the soil code of the layer at its tip:
//
//   - soils (sand, clay, clay shale, gravelly sand, gravel: codes 1, 2, 3, 8,
//     9) by the load-transfer method with normalized t-z and tip curves
//     (Reese and O'Neill, 1988, FHWA-HI-88-042): three passes, trend (averaged),
//     upper-bound and lower-bound curve families;
//   - weak rock (6), decomposed rock (5) and strong-rock sockets (4, 7) by the
//     routines of their own files, which fill a single curve.
//
// The normalized-curve analysis works in pounds, inches and psi: the shaft is
// cut into N segments (N the number of capacity rows up to the tip), each
// with the peak side resistance the capacity walk counted over its depths,
// so that the fully mobilized side load is the side resistance QS of the
// capacity table; for
// 15 assumed tip movements, the load and movement are carried from the tip to
// the top segment by segment, each segment iterated until the movement at its
// mid-point agrees with the movement its side curve was read at.
//
// The building blocks of a pass are declared below so that tests can check
// each step on a small hand-made shaft.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/context.h"

namespace vardo::engine {

// What a normalized-curve pass leaves for its writer besides its result
// table: the segments, the segments whose iteration reached the repetition
// cap at each tip movement, and the tip's depth when it lies below the
// deepest slice of the walk.
struct PassNotes {
  int segments = 0;                                   // N
  int maxRepetitions = 0;                             // the cap of the pass
  std::array<int, kSettlementRows> cappedSegments{};  // per tip movement
  std::array<int, kSettlementRows> firstCapped{};     // number m of the first capped segment
  double tipBelowProfile = 0.0;                       // in, set with result code 4
};

// Computes one normalized-curve pass for the settlement mode
// ctx.settlementMode (1 trend, 2 upper bound, 3 lower bound): fills
// ctx.settlement[mode - 1] and holds the side file's curves in
// ctx.sideCurves. Writes nothing. Returns 0, or 4 when the tip lies below
// the deepest slice of the walk. maxRepetitions caps the repetitions of one
// segment (lowered only by tests).
int computePass(RunContext& ctx, PassNotes& notes, int maxRepetitions = 200);

// What the load-settlement analysis of a diameter leaves for its writer
// besides the tables in ctx.settlement and the findings it recorded in
// ctx.diameter.findings (from firstFinding on).
struct SettlementOutcome {
  int passes = 0;                    // normalized-curve passes computed: 1 trend, 2 upper, 3 lower
  std::array<PassNotes, 3> notes{};  // what each of them leaves for the run notes
  int code = 0;                      // 0, or 4: the last pass found the tip below the profile
  std::size_t firstFinding = 0;      // the analysis's findings start at this index
};

// Computes the load-settlement analysis of the current diameter
// (ctx.diameter) by the tip layer's soil code: the three normalized-curve
// passes for soil tips (holding the side file's curves in ctx.sideCurves),
// the single curve of weak rock, decomposed rock or a rock socket otherwise.
// Fills ctx.settlement and outcome; writes nothing. Returns the result code,
// also left in ctx.resultCode: 0, or 4 (the tip lies below the deepest slice
// of the walk), which ends the run.
int computeSettlement(RunContext& ctx, SettlementOutcome& outcome);

namespace loadtransfer {

inline constexpr int kPointsPerCurve = 10;             // points of every t-z and tip curve
inline constexpr int kTipMovements = kSettlementRows;  // assumed tip movements
inline constexpr double kTolerance = 0.0001;           // in, settled mid-segment movement
inline constexpr int kMaxRepetitions = 200;            // cap of the repetitions of one segment:
                                                       // far above the few a segment needs

// One t-z curve: unit side resistance (psi) versus local movement (in).
struct TzCurve {
  double depth = 0.0;                          // in
  int soil = 0;                                // soil code of its family
  int points = kPointsPerCurve;                // always 10
  double fmax = 0.0;                           // peak unit side resistance, psi
  std::array<double, kPointsPerCurve> move{};  // in
  std::array<double, kPointsPerCurve> t{};     // psi
};

// The base load-transfer curve: tip load (lb) versus tip movement (in).
struct TipCurve {
  std::array<double, kPointsPerCurve> move{};  // in
  std::array<double, kPointsPerCurve> load{};  // lb
};

// Axial stiffness AE (lb) of the shaft versus depth (in): the stem down to
// the top of the bell, then growing linearly to the base.
struct ShaftStiffness {
  std::array<double, 3> depth{};  // in
  std::array<double, 3> AE{};     // lb
};

// The result of carrying one tip movement to the top of the shaft.
struct TopResult {
  double topLoad = 0.0;    // lb
  double topMove = 0.0;    // in
  double tipLoad = 0.0;    // lb
  double tipMove = 0.0;    // in
  int cappedSegments = 0;  // segments that reached the repetition cap
  int firstCapped = 0;     // number m of the first such segment (2..N+1), 0 when none
};

// Everything one pass needs besides the curves, in pounds and inches.
struct PassShaft {
  double L = 0.0;   // settlement length, in
  double D = 0.0;   // stem diameter, in
  double Hb = 0.0;  // bell height, in (0 for a straight shaft)
  int N = 0;        // segments (capacity rows up to L)
};

// The side resistance of the shaft by depth, as the capacity walk counted
// it: the cumulative ultimate side resistance from the top of side
// resistance down to each whole-foot depth, in all soil and in the part whose
// load transfer follows the cohesionless curves (sand). Within a slice of
// the walk the unit side resistance is uniform, so the cumulative value
// grows linearly from the top of the slice to its bottom.
struct SideProfile {
  double start = 0.0;                // ft, top of side resistance (the ignored top portion)
  double end = 0.0;                  // ft, deepest depth whose side resistance counts
  std::vector<double> all;           // lb, to whole-foot depth z (index z)
  std::vector<double> cohesionless;  // lb, the part in cohesionless soil
};

// The side resistance (lb) of a stretch of the shaft by load-transfer family.
struct SideLoad {
  double cohesive = 0.0;
  double cohesionless = 0.0;
};

// Returns the side profile of the current diameter down to the side depth
// of its final row (ctx.diameter.sideDepth).
SideProfile sideProfileOf(const RunContext& ctx);

// Returns the side resistance between the depths top and bottom (in).
SideLoad sideBetween(const SideProfile& side, double top, double bottom);

// Returns the normalized t-z curve of a soil code for the settlement mode
// (1, 2, 3), shaped for the stem diameter Din (in) and scaled by the peak
// unit side resistance fmax (psi): code 1 follows the cohesionless family,
// every other code the cohesive one.
TzCurve shapeSideCurve(int soil, int mode, double Din, double fmax);

// Builds the tip curve of the tip soil code for the mode; B is the larger of
// the stem and base diameters (in), QbLb the ultimate base resistance (lb).
TipCurve buildTipCurve(int tipSoil, int mode, double B, double QbLb);

// Returns the 15 assumed tip movements (in) for the stem diameter Din (in).
std::array<double, kTipMovements> tipMovementSeries(double Din);

// Returns the stiffness profile of a shaft of length L (in) whose bell of
// height Hb (in) widens the stem of diameter D to the base diameter Db (in).
ShaftStiffness buildStiffness(double L, double Hb, double D, double Db, double EcPsi);

// Returns AE (lb) at depth z (in).
double stiffnessAt(const ShaftStiffness& s, double z);

// Reads a t-z curve at movement w (in); held constant beyond its last point.
double readSideCurve(const TzCurve& c, double w);

// Reads the tip curve at movement w (in); held constant beyond its last point.
double readTipCurve(const TipCurve& c, double w);

// One segment of the shaft as every tip movement of a pass meets it: its
// peak unit side resistances are the side resistance the capacity walk
// counted over the segment's depths, spread over its shaft surface.
struct Segment {
  double z = 0.0;              // mid-depth, in
  double AE = 0.0;             // axial stiffness at z, lb
  double fCohesive = 0.0;      // peak unit side resistance on cohesive curves, psi
  double fCohesionless = 0.0;  // peak unit side resistance on cohesionless curves, psi
};

// The segments of a pass, from the tip up, and the two normalized t-z curves
// of the pass (peak 1 psi) that scale with each segment's peaks.
struct PassSegments {
  double h = 0.0;  // segment length, in
  double D = 0.0;  // stem diameter, in
  TzCurve cohesive;
  TzCurve cohesionless;
  std::vector<Segment> segment;
};

// Returns the unit side resistance (psi) of a segment at movement w (in).
double segmentSideResistance(const PassSegments& cut, const Segment& s, double w);

// Cuts the shaft into its N segments (at least one), with the stiffness and
// the peak side resistances of each, for all tip movements of a pass of the
// settlement mode (1, 2, 3).
PassSegments cutSegments(const PassShaft& shaft, const SideProfile& side, const ShaftStiffness& stiffness,
                         int mode);

// Carries each tip movement wt[k] from the tip to the top of the cut shaft
// into out[k] (wt and out of one size), each as the single-movement
// carryToTop below does, the walks side by side.
void carryToTop(const PassSegments& cut, const TipCurve& tip, std::span<const double> wt,
                std::span<TopResult> out, int maxRepetitions = kMaxRepetitions);

// Carries the tip movement wt from the tip to the top of the cut shaft. A
// segment whose mid-point movement has not settled after maxRepetitions
// readings of its side curve keeps its last estimate and is counted.
TopResult carryToTop(const PassSegments& cut, const TipCurve& tip, double wt,
                     int maxRepetitions = kMaxRepetitions);

// Keeps the side load-transfer curves and the tip curve of a pass for the
// side file in kept, in output units (SI when si): one t-z curve per segment
// that carries side resistance, from the top down, at the segment's
// mid-depth; a segment in soils of both families gets the movements of the
// family holding most of its side resistance and the sum of both curves
// there, as segmentSideResistance reads them. A value that is not finite
// throws NonFiniteOutput and leaves kept as it was.
void holdSideCurves(SideFileCurves& kept, const PassSegments& cut, const TipCurve& tip, bool si);

}  // namespace loadtransfer
}  // namespace vardo::engine
