// The state of one analysis run.
//
// Every value the engine reads, derives or accumulates during a run lives in
// one RunContext. A run starts from a freshly constructed context, so the
// results of a run never depend on an earlier run, and several runs may go on
// at once in one process, each with its own context (batch analysis).
//
// Units inside the engine are English: feet, pounds per cubic foot (pcf),
// pounds per square foot (psf), tons of 2000 lb, tons per square foot (tsf).
// SI projects are converted on input and back for printing.
#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/api.h"
#include "engine/codes.h"

namespace vardo::engine {

inline constexpr int kMaxLayerEntries = 30;       // dummy entry 1 + at most 29 layers
inline constexpr double kWaterUnitWeight = 62.4;  // pcf
inline constexpr double kDegPerRad = 57.29;       // degrees per radian

// SI to English factors used on input and, divided, for printing.
inline constexpr double kFtPerM = 3.2808;
inline constexpr double kTonPerKn = 0.1124;
inline constexpr double kPcfPerKnM3 = 6.3659;
inline constexpr double kPsfPerKnM2 = 20.885;
inline constexpr double kYd3PerM3 = 1.3078;

// One value at the top and one at the bottom of a layer.
struct TopBottom {
  double top = 0.0;
  double bottom = 0.0;
};

// The layer table. Arrays are indexed 1..nLayers; entry 1 is the dummy layer
// whose bottom is at depth 0, the project's layers 1..N are entries 2..N+1.
// Index 0 is unused so that indices read as in the engineering notes.
struct LayerTable {
  int nLayers = 0;                                      // N + 1 after reading
  std::array<double, kMaxLayerEntries + 1> soilRead{};  // soil type as read (real)
  std::array<int, kMaxLayerEntries + 1> SOIL{};         // integer soil code 1..9
  std::array<double, kMaxLayerEntries + 1> DEPTH{};     // bottom depth, ft (never rounded: the walk
                                                        // rounds where it needs whole feet, engine/profile.h)
  std::array<double, kMaxLayerEntries + 1> depthRead{};   // bottom depth as read, ft (the same as DEPTH)
  std::array<double, kMaxLayerEntries + 1> top{};         // top depth, ft
  std::array<TopBottom, kMaxLayerEntries + 1> NC{};       // bearing capacity factor
  std::array<TopBottom, kMaxLayerEntries + 1> GAMMA{};    // total unit weight, pcf
  std::array<TopBottom, kMaxLayerEntries + 1> PHI{};      // friction angle, degrees
  std::array<TopBottom, kMaxLayerEntries + 1> CU{};       // undrained shear strength, psf
  std::array<TopBottom, kMaxLayerEntries + 1> BLOWS{};    // SPT blow count N
  std::array<TopBottom, kMaxLayerEntries + 1> TRANLM{};   // maximum unit side resistance, psf (1e10: none)
  std::array<TopBottom, kMaxLayerEntries + 1> QMAX{};     // maximum unit end bearing, psf (1e10: none)
  std::array<TopBottom, kMaxLayerEntries + 1> coef{};     // side coefficient K, beta or alpha
  std::array<TopBottom, kMaxLayerEntries + 1> QUR{};      // uniaxial strength of rock, psf
  std::array<TopBottom, kMaxLayerEntries + 1> QUCON{};    // uniaxial strength of concrete, psf
  std::array<TopBottom, kMaxLayerEntries + 1> CS{};       // spacing of discontinuities, ft
  std::array<TopBottom, kMaxLayerEntries + 1> DISCT{};    // thickness of discontinuities, ft
  std::array<TopBottom, kMaxLayerEntries + 1> BDS{};      // socket diameter, ft
  std::array<TopBottom, kMaxLayerEntries + 1> EL{};       // intact rock modulus, tsf after input
  std::array<TopBottom, kMaxLayerEntries + 1> RQD{};      // rock quality designation, %
  std::array<TopBottom, kMaxLayerEntries + 1> SLUMP{};    // weak rock: concrete slump, in (m in SI)
  std::array<TopBottom, kMaxLayerEntries + 1> PHIR{};     // weak rock: interface friction angle, degrees
  std::array<TopBottom, kMaxLayerEntries + 1> POISSON{};  // decomposed rock: Poisson's ratio
  std::array<TopBottom, kMaxLayerEntries + 1> EG{};       // decomposed rock: modulus, as read
  std::array<double, kMaxLayerEntries + 1> lrfdSide{};    // LRFD resistance factor, side
  std::array<double, kMaxLayerEntries + 1> lrfdTip{};     // LRFD resistance factor, tip
  std::array<int, kMaxLayerEntries + 1> IWR{};            // weak rock interface condition 1..4
  std::array<int, kMaxLayerEntries + 1> selector{};       // sand: 1 K, 2 beta (8, 9: 2)
  std::array<bool, kMaxLayerEntries + 1> derivedCoef{};   // side coefficient derived, not given
  std::array<bool, kMaxLayerEntries + 1> derivedNC{};     // clay/shale NC derived, not given: the base
                                                          // uses the CU-based Nc of each slice
};

// Run values of the project's first five lines, after normalization.
struct RunValues {
  std::string version;           // 12-character version text from the run control file
  std::string title;             // 72-character title
  int unitSystem = 1;            // 1 English, 2 SI
  bool si = false;               // unit label "SI"
  int IDESGN = 1;                // 1: design load P given, 2: proposed length DGH given
  int loading = 1;               // 1 compression, 2 uplift
  double upliftFactor = 0.7;     // reduction factor on side resistance in uplift
  double outputIncrement = 1.0;  // length step of the report table, project length unit
  int endBearingOption = 1;      // 1: reduced end bearing in sands
  int ILRFD = 0;                 // 1: LRFD, otherwise factors of safety
  double DSTART = 0.0;           // smallest stem diameter, ft
  double DIALIM = 0.0;           // largest stem diameter, ft
  double RATIO = 0.0;            // bell diameter over stem diameter (0: straight)
  double BELANG = 0.0;           // bell angle from the vertical, degrees
  double TOPLEN = 0.0;           // ignored top portion, ft
  double BS = 0.0;               // ignored bottom portion above the bell, ft
  double EC = 0.0;               // shaft modulus, tsf after input
  double ECinput = 0.0;          // shaft modulus as entered (psi or kN/m2)
  double WTD = 0.0;              // water table depth, ft
  double P = 0.0;                // design load, tons
  double DGH = 0.0;              // proposed length, ft
  double FST = 1.0;              // factor of safety on side resistance
  double FSB = 1.0;              // factor of safety on base resistance
  bool deriveNC = false;         // some layer of the run derives NC (each layer's base follows
                                 // its own LayerTable::derivedNC)
  int rockLayers = 0;            // layers of type 4 or 6 and above
};

// One row of the capacity-versus-length table: the values the results carry
// (CapacityValues, output units) and the unit side resistance at the tip.
struct CapacityRow : CapacityValues {
  double f = 0.0;  // unit side resistance at the tip of this length, tsf
};

// Results of the slice walk stored per whole-foot length index (L rounded).
// Vectors are sized once per run from the profile depth; index 0 unused.
struct LengthStore {
  std::vector<double> QS;      // ultimate side resistance, tons
  std::vector<double> lrfdQS;  // factored side resistance, tons
  std::vector<double> QB;      // base resistance of the slice, tons
  std::vector<double> f;       // unit side resistance, tsf
  std::vector<double> length;  // shaft length, ft
  std::vector<double> volume;  // shaft volume, yd3
  std::vector<int> rockMark;   // soil/rock mark of the slice for base averaging
  int lastIndex = 0;           // last length index reached by the walk
  // The side resistance by depth, for the load-transfer analysis: the
  // cumulative ultimate side resistance (tons) from the top of side
  // resistance down to the whole-foot depth z (index z, ft), in all soil and
  // rock and in the part that follows the cohesionless load-transfer curves
  // (sand). Index z holds the slice that ends at z ft.
  std::vector<double> sideToDepth;
  std::vector<double> cohesionlessSideToDepth;
  int deepestSlice = 0;  // bottom depth of the last slice walked, ft
};

// What the walk records per layer for the load-transfer analyses.
struct LayerTransfer {
  bool reached = false;      // the walk entered the layer
  int soil = 0;              // soil code recorded by the walk
  double firstDepth = 0.0;   // depth of the first slice, ft
  double firstF = 0.0;       // unit side resistance at the first slice, tsf
  double firstQbUnit = 0.0;  // QB/Ab at the first slice, tsf
  double lastLength = 0.0;   // shaft length at the last slice, ft
  double lastQS = 0.0;       // cumulative QS at the last slice, tons
  double lastDepth = 0.0;    // depth of the last slice, ft
  double lastF = 0.0;        // unit side resistance at the last slice, tsf
  double lastQbUnit = 0.0;   // QB/Ab at the last slice, tsf
};

// The shaft of the current diameter step and what the capacity loop hands to
// the load-settlement analyses and the plot data writer.
struct DiameterState {
  int step = 0;                // 1 for DSTART, 2 for DSTART + 0.5 ft, ...
  double D = 0.0;              // stem diameter, ft
  double DB = 0.0;             // base diameter, ft
  double As = 0.0;             // stem area, ft2
  double Ab = 0.0;             // base area, ft2
  double t = 0.0;              // bell toe height, ft
  double Hb = 0.0;             // bell height ("END OF STEM TO BASE"), ft
  double Vu = 0.0;             // underream volume, yd3
  double As1 = 0.0;            // area of one percent steel, in2
  int nWindow = 0;             // int(2 DB), slices of the base-averaging window
  double diameterRatio = 1.0;  // D / DSTART, scales rock socket diameters
  LengthStore store;
  std::array<LayerTransfer, kMaxLayerEntries + 1> transfer{};
  std::vector<CapacityRow> rows;  // stored rows in output units, increasing L
  std::size_t rowsWritten = 0;    // rows of the per-foot table written so far
  int tipLayer = 0;               // layer containing the tip of the final row
  double rowDepth = 0.0;          // depth of the final row, ft
  double settlementLength = 0.0;  // L of the load-settlement analysis: the final row's length, ft
  double sideDepth = 0.0;         // deepest depth whose side resistance the final row counts, ft
  double tipQb = 0.0;             // base entry of the final row, tons
  double tipQS = 0.0;             // side resistance of the final row, tons
  double weakRockFirstQS = 0.0;   // QS at the first weak-rock slice, tons
  bool rockRecorded = false;      // a layer of code 4 or above met before the tip row
  int plotMode = 0;               // MODE of this diameter's plot data block: 3 when the
                                  // three normalized curves ran for it, 0 for one curve
  bool socketHeading = false;     // a single-curve socket analysis ran far enough to head
                                  // its load-settlement section in the report
  std::vector<Finding> findings;  // what the walk and the load-settlement analysis of this
                                  // diameter found, in the order met (rendered by the writers)
};

// Values that live across the diameters of a run.
struct SeriesState {
  bool designLoadReached = false;                      // some diameter reached the design load P
  double bestD = 0.0, bestDB = 0.0, bestLength = 0.0;  // most efficient shaft, ft
  double bestQUV = 0.0, bestVolume = 0.0, bestQU = 0.0;
};

// The output streams of a run. console is nullptr when the caller asks for
// quiet; it receives copies of report lines and prompts.
struct Streams {
  std::ostream* report = nullptr;
  std::ostream* plot = nullptr;
  std::ostream* notes = nullptr;
  std::ostream* console = nullptr;
};

// Running state of the intermediate-geomaterial (weak rock, decomposed rock)
// and strong-rock socket analyses, kept across the depth rows of a walk and
// across the diameters of a run.
struct IgmState {
  double elSum = 0.0;            // sum of the weak-rock intact modulus samples, tsf
  int elCount = 0;               // number of samples in elSum
  int elStep = -1;               // diameter step whose walk the samples belong to
  int socketIterationCap = 100;  // repetitions allowed per layer in the side mobilization above a rock socket
  unsigned notesRecorded = 0;    // bit set of the once-per-run socket conditions already recorded
};

// The content of the load-transfer side file, as numbers in output units: the
// t-z curves and the tip curve of one pass, each of kSideCurvePoints points.
inline constexpr int kSideCurvePoints = 10;
struct SideFileCurves {
  bool held = false;  // a pass has left its curves
  bool si = false;    // units: m, kPa, kN (else in, psi, ton)
  struct Curve {
    double depth = 0.0;                           // in or m
    std::array<double, kSideCurvePoints> t{};     // load transfer, psi or kPa
    std::array<double, kSideCurvePoints> move{};  // pile movement, in or m
  };
  std::vector<Curve> curves;                       // top down, five per layer
  std::array<double, kSideCurvePoints> tipLoad{};  // ton or kN
  std::array<double, kSideCurvePoints> tipMove{};  // in or m
};

// The input faults of a layer that leave its resistance undefined; the walk
// notes each once per layer and the run then fails (result code 14).
inline constexpr unsigned kFaultNoStrength = 1u;  // sand with neither a blow count nor a friction angle
inline constexpr unsigned kFaultUnitWeight = 2u;  // a soil unit weight below 50 pcf

struct RunContext {
  RunValues run;
  LayerTable layers;
  Streams out;
  int resultCode = 0;                           // 0 normal; positive when the run failed (see README)
  int settlementMode = 0;                       // 0 at start; 1 trend, 2 upper, 3 lower bound pass
  std::array<SettlementTable, 3> settlement{};  // trend, upper bound, lower bound
  DiameterState diameter;                       // the current diameter step
  SeriesState series;                           // across the diameter series
  std::vector<DiameterResult> results;  // completed diameter steps, as handed to the caller (RunResult)
  std::vector<std::string> messages;    // warnings and notes of the run, as written to the run notes
  IgmState igm;                         // weak rock, decomposed rock and rock socket running state
  std::filesystem::path sideFile;       // the load-transfer side file of the run (NAME.tzd, or
                                        // TZDATA.DAT for IVARDO); none written when empty
  SideFileCurves sideCurves;            // the side file's curves as the last load-transfer pass
                                        // left them; written once when the run ends (writeHeldSideFile)
  std::array<unsigned, kMaxLayerEntries + 1> layerFaults{};  // per layer entry, the bit set of the input
      // faults met by the walk (kFaultNoStrength, kFaultUnitWeight)
  std::string outputError;  // first failure to write an output of the run (the side
                            // file): the run ends with code 11 when it ran otherwise
};

}  // namespace vardo::engine
