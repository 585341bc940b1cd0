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
#include <ostream>
#include <string>

namespace vardo::engine {

inline constexpr int kMaxLayerEntries = 30;     // dummy entry 1 + at most 29 layers
inline constexpr int kSettlementRows = 15;      // rows of a load-settlement table
inline constexpr double kWaterUnitWeight = 62.4; // pcf
inline constexpr double kPi = 3.142;             // pi of the capacity computation
inline constexpr double kDegPerRad = 57.29;      // degrees per radian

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
  int nLayers = 0;                                   // N + 1 after reading
  std::array<double, kMaxLayerEntries + 1> soilRead{};  // soil type as read (real)
  std::array<int, kMaxLayerEntries + 1> SOIL{};      // integer soil code 1..9
  std::array<double, kMaxLayerEntries + 1> DEPTH{};   // bottom depth, ft (rounded when reached)
  std::array<double, kMaxLayerEntries + 1> top{};     // top depth, ft
  std::array<TopBottom, kMaxLayerEntries + 1> NC{};   // bearing capacity factor
  std::array<TopBottom, kMaxLayerEntries + 1> GAMMA{}; // total unit weight, pcf
  std::array<TopBottom, kMaxLayerEntries + 1> PHI{};   // friction angle, degrees
  std::array<TopBottom, kMaxLayerEntries + 1> CU{};    // undrained shear strength, psf
  std::array<TopBottom, kMaxLayerEntries + 1> BLOWS{}; // SPT blow count N
  std::array<TopBottom, kMaxLayerEntries + 1> TRANLM{}; // maximum unit side resistance, psf (1e10: none)
  std::array<TopBottom, kMaxLayerEntries + 1> QMAX{};   // maximum unit end bearing, psf (1e10: none)
  std::array<TopBottom, kMaxLayerEntries + 1> coef{};   // side coefficient K, beta or alpha
  std::array<TopBottom, kMaxLayerEntries + 1> QUR{};    // uniaxial strength of rock, psf
  std::array<TopBottom, kMaxLayerEntries + 1> QUCON{};  // uniaxial strength of concrete, psf
  std::array<TopBottom, kMaxLayerEntries + 1> CS{};     // spacing of discontinuities, ft
  std::array<TopBottom, kMaxLayerEntries + 1> DISCT{};  // thickness of discontinuities, ft
  std::array<TopBottom, kMaxLayerEntries + 1> BDS{};    // socket diameter, ft
  std::array<TopBottom, kMaxLayerEntries + 1> EL{};     // intact rock modulus, tsf after input
  std::array<TopBottom, kMaxLayerEntries + 1> RQD{};    // rock quality designation, %
  std::array<TopBottom, kMaxLayerEntries + 1> SLUMP{};  // weak rock: concrete slump, in (m in SI)
  std::array<TopBottom, kMaxLayerEntries + 1> PHIR{};   // weak rock: interface friction angle, degrees
  std::array<TopBottom, kMaxLayerEntries + 1> POISSON{}; // decomposed rock: Poisson's ratio
  std::array<TopBottom, kMaxLayerEntries + 1> EG{};     // decomposed rock: modulus, as read
  std::array<double, kMaxLayerEntries + 1> lrfdSide{};  // LRFD resistance factor, side
  std::array<double, kMaxLayerEntries + 1> lrfdTip{};   // LRFD resistance factor, tip
  std::array<int, kMaxLayerEntries + 1> IWR{};          // weak rock interface condition 1..4
  std::array<int, kMaxLayerEntries + 1> selector{};     // sand: 1 K, 2 beta (8, 9: 2)
  std::array<bool, kMaxLayerEntries + 1> derivedCoef{}; // side coefficient derived, not given
};

// Run values of the project's first five lines, after normalization.
struct RunValues {
  std::string version;      // 12-character version text from the run control file
  std::string title;        // 72-character title
  int unitSystem = 1;       // 1 English, 2 SI
  bool si = false;          // unit label "SI"
  int IDESGN = 1;           // 1: design load P given, 2: proposed length DGH given
  int loading = 1;          // 1 compression, 2 uplift
  double upliftFactor = 0.7; // reduction factor on side resistance in uplift
  double outputIncrement = 1.0; // length step of the report table, project length unit
  int endBearingOption = 1; // 1: reduced end bearing in sands
  int ILRFD = 0;            // 1: LRFD, otherwise factors of safety
  double DSTART = 0.0;      // smallest stem diameter, ft
  double DIALIM = 0.0;      // largest stem diameter, ft
  double RATIO = 0.0;       // bell diameter over stem diameter (0: straight)
  double BELANG = 0.0;      // bell angle from the vertical, degrees
  double TOPLEN = 0.0;      // ignored top portion, ft
  double BS = 0.0;          // ignored bottom portion above the bell, ft
  double EC = 0.0;          // shaft modulus, tsf after input
  double ECinput = 0.0;     // shaft modulus as entered (psi or kN/m2)
  double WTD = 0.0;         // water table depth, ft
  double P = 0.0;           // design load, tons
  double DGH = 0.0;         // proposed length, ft
  double FST = 1.0;         // factor of safety on side resistance
  double FSB = 1.0;         // factor of safety on base resistance
  bool deriveNC = false;    // the run derives NC (one mark for the whole run)
  int rockLayers = 0;       // layers of type 4 or 6 and above
};

// One load-settlement table: 15 rows of top load, top movement, tip load,
// tip movement, in output units (tons and in, or kN and m).
struct SettlementTable {
  std::array<double, kSettlementRows> topLoad{};
  std::array<double, kSettlementRows> topMove{};
  std::array<double, kSettlementRows> tipLoad{};
  std::array<double, kSettlementRows> tipMove{};
};

// The output streams of a run. console is nullptr when the caller asks for
// quiet; it receives copies of report lines and prompts.
struct Streams {
  std::ostream* report = nullptr;
  std::ostream* plot = nullptr;
  std::ostream* notes = nullptr;
  std::ostream* console = nullptr;
};

struct RunContext {
  RunValues run;
  LayerTable layers;
  Streams out;
  int resultCode = 0;       // 0 normal; positive when the run failed (see README)
  int settlementMode = 0;   // 0 at start; 1 trend, 2 upper, 3 lower bound pass
  std::array<SettlementTable, 3> settlement{}; // trend, upper bound, lower bound
};

}  // namespace vardo::engine
