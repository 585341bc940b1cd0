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
// cut into N segments (N the number of capacity rows up to the tip) and, for
// 15 assumed tip movements, the load and movement are carried from the tip to
// the top segment by segment, each segment iterated until the movement at its
// mid-point agrees with the movement its side curve was read at.
//
// The building blocks of a pass are declared below so that tests can check
// each step on a small hand-made shaft.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/context.h"

namespace vardo::common {
class SafeFile;
}

namespace vardo::engine {

// Runs the load-settlement analysis of the current diameter (ctx.diameter) by
// the tip layer's soil code; fills ctx.settlement, writes the report sections
// and the run notes and, for soil tips, holds the side file's curves in
// ctx.sideCurves (written by writeHeldSideFile when the run ends). Returns the
// result code, also left in ctx.resultCode: 0, or 2 (a t-z curve lies below
// the layer table) or 4 (the tip lies below the layer table), which end the run.
int analyseSettlement(RunContext& ctx);

// Writes the side file the last load-transfer pass left in ctx.sideCurves
// to ctx.sideFile, whole or not at all; nothing when no pass left curves or
// the run names no side file. A failure is named in the run notes and kept in ctx.outputError;
// returns false then.
bool writeHeldSideFile(RunContext& ctx);

// Opens file for the side file and writes the curves held into it, without
// committing it: the run commits it with its other outputs, all or none.
// Nothing is opened when no pass left curves or the run names no side file.
// Returns false when the file cannot be opened (named as writeHeldSideFile does).
bool startHeldSideFile(RunContext& ctx, common::SafeFile& file);

// Runs one normalized-curve pass for the settlement mode ctx.settlementMode
// (1 trend, 2 upper bound, 3 lower bound) and fills ctx.settlement[mode - 1].
// Returns 0, 2 or 4 as analyseSettlement. maxRepetitions caps the
// repetitions of one segment (lowered only by tests).
int normalizedCurvePass(RunContext& ctx, int maxRepetitions = 200);

namespace loadtransfer {

inline constexpr int kPointsPerCurve = 10;     // points of every t-z and tip curve
inline constexpr int kCurvesPerLayer = 5;      // t-z curves placed in each layer
inline constexpr int kMaxCurves = kCurvesPerLayer * kMaxLayerEntries;
inline constexpr int kTipMovements = kSettlementRows;  // assumed tip movements
inline constexpr double kTolerance = 0.0001;   // in, settled mid-segment movement
inline constexpr int kMaxRepetitions = 200;    // cap of the repetitions of one segment:
                                               // far above the few a segment needs

// The layer table of the load-transfer analysis: per layer its soil code,
// depth entries top then bottom (in) and unit side resistance at the first
// and the last capacity row inside the layer (psi). Entries are 0-based:
// layer i has depth[2i] (top) and depth[2i + 1] (bottom).
struct TransferLayers {
  int count = 0;                                        // NL, layers in the table
  std::array<int, kMaxLayerEntries> soil{};             // soil code per layer
  std::array<double, 2 * kMaxLayerEntries> depth{};     // top, bottom, in
  std::array<double, 2 * kMaxLayerEntries> f{};         // unit side resistance, psi
  int entries() const { return 2 * count; }
};

// The capacity rows up to the settlement length, as a strength profile of
// the shaft: row depth (in) versus ultimate unit side resistance (psi).
struct StrengthRows {
  std::vector<double> depth;  // in
  std::vector<double> f;      // psi
};

// One t-z curve: unit side resistance (psi) versus local movement (in).
struct TzCurve {
  double depth = 0.0;                          // in
  int soil = 0;                                // soil code of its layer
  int points = kPointsPerCurve;                // always 10
  double fmax = 0.0;                           // peak unit side resistance, psi
  std::array<double, kPointsPerCurve> move{};  // in
  std::array<double, kPointsPerCurve> t{};     // psi
};

// The t-z curves of the shaft, five per layer, top down by layer.
struct TzCurveSet {
  int count = 0;
  std::array<TzCurve, kMaxCurves> curve{};
};

// The base load-transfer curve: tip load (lb) versus tip movement (in).
struct TipCurve {
  std::array<double, kPointsPerCurve> move{};  // in
  std::array<double, kPointsPerCurve> load{};  // lb
};

// Axial stiffness AE (lb) of the shaft versus depth (in): the stem down to
// the top of the bell (or of the ignored bottom portion), then growing
// linearly to the base.
struct ShaftStiffness {
  std::array<double, 3> depth{};  // in
  std::array<double, 3> AE{};     // lb
};

// The result of carrying one tip movement to the top of the shaft.
struct TopResult {
  double topLoad = 0.0;   // lb
  double topMove = 0.0;   // in
  double tipLoad = 0.0;   // lb
  double tipMove = 0.0;   // in
  int cappedSegments = 0; // segments that reached the repetition cap
  int firstCapped = 0;    // number m of the first such segment (2..N+1), 0 when none
};

// Everything one pass needs besides the curves, in pounds and inches.
struct PassShaft {
  double L = 0.0;    // settlement length, in
  double D = 0.0;    // stem diameter, in
  double Lx = 0.0;   // bottom length without side resistance, in
  int N = 0;         // segments (capacity rows up to L)
};

// Builds the layer table from what the capacity walk recorded per layer
// (every layer it reached, top down), in inches and psi, with contiguous
// layers and a 0.1 in minimum thickness.
TransferLayers buildTransferLayers(const RunContext& ctx);

// Returns the capacity rows of the diameter whose length does not exceed
// the settlement length L (ft), in inches and psi.
StrengthRows strengthRowsUpTo(const RunContext& ctx, double L);

// Places five t-z curves per layer (depths only; shapes by shapeCurves).
void placeCurves(const TransferLayers& layers, TzCurveSet& set);

// Sets the peak unit side resistance of every curve. Returns 0, or 2 when a
// curve lies 0.1 in or more below the last layer-table entry; badDepth then
// holds that curve's depth (in).
int setPeakResistance(const TransferLayers& layers, const StrengthRows& rows,
                      TzCurveSet& set, double& badDepth);

// Shapes every curve of the set for the settlement mode (1, 2, 3) and the
// stem diameter Din (in), by the family of each curve's soil code.
void shapeCurves(int mode, double Din, TzCurveSet& set);

// Builds the tip curve of the tip soil code for the mode; B is the larger of
// the stem and base diameters (in), QbLb the ultimate base resistance (lb).
TipCurve buildTipCurve(int tipSoil, int mode, double B, double QbLb);

// Returns the 15 assumed tip movements (in) for the stem diameter Din (in).
std::array<double, kTipMovements> tipMovementSeries(double Din);

// Returns the stiffness profile of the shaft.
ShaftStiffness buildStiffness(double L, double Lx, double D, double Db, double EcPsi);

// Returns AE (lb) at depth z (in).
double stiffnessAt(const ShaftStiffness& s, double z);

// Reads a t-z curve at movement w (in); held constant beyond its last point.
double readSideCurve(const TzCurve& c, double w);

// Reads the tip curve at movement w (in); held constant beyond its last point.
double readTipCurve(const TipCurve& c, double w);

// The t-z curves that hold the side resistance at a depth: both set, the
// curves above and below it; only upper set, the last curve (the depth lies
// below it); neither set, no curve (the depth lies above the first curve).
struct SideBracket {
  const TzCurve* upper = nullptr;
  const TzCurve* lower = nullptr;
  bool sharedMoves = false;  // both set and their movements equal
};

// Returns the curves that hold the side resistance at depth z (in): the
// first curve of the set deeper than z and the one before it.
SideBracket bracketAt(const TzCurveSet& set, double z);

// Returns the unit side resistance (psi) at depth z (in) and movement w (in)
// from the curves bracketing z, interpolated in depth between them.
double sideResistanceAt(const SideBracket& curves, double z, double w);

// Returns the unit side resistance (psi) at depth z (in) and movement w (in),
// interpolated in depth between the bracketing curves; 0 above the first curve.
double sideResistanceAt(const TzCurveSet& set, double z, double w);

// One segment of the shaft as every tip movement of a pass meets it.
struct Segment {
  double z = 0.0;       // mid-depth, in
  double AE = 0.0;      // axial stiffness at z, lb
  SideBracket curves;   // t-z curves around z; none in the bottom length without side resistance
};

// The segments of a pass, from the tip up.
struct PassSegments {
  double h = 0.0;  // segment length, in
  double D = 0.0;  // stem diameter, in
  std::vector<Segment> segment;
};

// Cuts the shaft into its N segments (at least one), with the stiffness and
// the bracketing curves of each, for all tip movements of a pass.
PassSegments cutSegments(const PassShaft& shaft, const TzCurveSet& set,
                         const ShaftStiffness& stiffness);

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

// Carries the tip movement wt from the tip to the top of the shaft. A
// segment whose mid-point movement has not settled after maxRepetitions
// readings of its side curve keeps its last estimate and is counted.
TopResult carryToTop(const PassShaft& shaft, const TzCurveSet& set, const TipCurve& tip,
                     const ShaftStiffness& stiffness, double wt,
                     int maxRepetitions = kMaxRepetitions);

}  // namespace loadtransfer
}  // namespace vardo::engine
