// The engine's C++ interface, used by the command-line front end and the
// benchmarks. The windowed program does not use it: it loads the shared
// library and calls the exported entry IVARDO, which reads the run control
// file "names.dat" from the current directory and then does what runAnalysis
// does.
//
// A caller gives the files of a run and gets back a RunResult: per diameter
// the capacity rows and the load-settlement tables, and the run notes'
// messages, all in the project's output units with the names of those units,
// and the result code with its meaning. The run's working state stays inside
// the engine; a caller never sees it and never converts a value itself.
#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "common/version.h"

namespace vardo::common {
class FileIdentity;
}

namespace vardo::engine {

// The files of one run: the project file read, and the report, plot data,
// run notes and load-transfer side file written. No two of them may be one
// file (the run is refused with kResultCannotOpen before anything is opened).
struct RunFiles {
  std::filesystem::path project;       // .vrd
  std::filesystem::path report;        // .vro
  std::filesystem::path plot;          // .vrp
  std::filesystem::path notes;         // .vrr
  std::filesystem::path side;          // .tzd: the t-z curves of the last load-transfer pass;
                                       // empty: the report's path with the extension ".tzd"
  std::filesystem::path control;       // the run control file read, if any (never written)
  std::string version = kVersionText;  // version text printed in the report header
};

// Returns the run files of a project: report, plot data, run notes and side
// file beside it, with the project's base name.
RunFiles filesBeside(const std::filesystem::path& project);

inline constexpr int kSettlementRows = 15;  // rows of a load-settlement table

// The names of the output units of a run: English (ft, tons, yd3, in) or SI
// (m, kN, m3, m).
struct ResultUnits {
  std::string system;          // "English" or "SI"
  std::string length;          // lengths and depths
  std::string force;           // loads and resistances
  std::string volume;          // shaft volumes
  std::string forcePerVolume;  // capacity per unit of shaft volume
  std::string movement;        // top and tip movements of the load-settlement tables
};

// One row of the capacity-versus-length table, in output units.
struct CapacityValues {
  double LENGTH = 0.0;  // shaft length
  double VOLUME = 0.0;  // shaft volume
  double QS = 0.0;      // ultimate side resistance
  double QB = 0.0;      // ultimate base resistance; shaft weight WT in uplift
  double QU = 0.0;      // QS + QB
  double QBD = 0.0;     // QS + QB/FSB
  double QDN = 0.0;     // QS/FST + QB/FSB
  double QUV = 0.0;     // QU/VOLUME
  double lrfdQS = 0.0;  // factored side resistance
  double lrfdQB = 0.0;  // factored base resistance
  double lrfdQU = 0.0;  // lrfdQS + lrfdQB
};

// One load-settlement table: 15 rows of top load, top movement, tip load,
// tip movement, in output units (tons and in, or kN and m).
struct SettlementTable {
  std::array<double, kSettlementRows> topLoad{};
  std::array<double, kSettlementRows> topMove{};
  std::array<double, kSettlementRows> tipLoad{};
  std::array<double, kSettlementRows> tipMove{};
};

// What the computation finds worth telling the engineer, kept as values.
//
// The computing parts of the engine (the walk of the profile, the resistance
// of a slice, the socket analyses) write nothing: when they meet an input
// fault or a condition outside a method they record a Finding, with its
// severity and the numbers that place it, in the order met. The writers
// (engine/report, engine/settlement_report) render the findings afterwards
// into the report and the run notes, each in its fixed text. Inside the
// engine lengths are in ft; the copy a caller gets with the results
// (DiameterResult) is in output units.

// How grave a finding is: a note or warning leaves the results in force, an
// error fails the run when it ends.
enum class Severity : unsigned char {
  Note,
  Warning,
  Error,
};

// The conditions the socket analyses report once per run.
enum class IgmNote : unsigned {
  weakBaseBracket = 0,    // weak rock: socket too long for the base coefficient
  weakStiffness = 1,      // weak rock: modulus or stiffness factors outside the method
  weakNAboveOne = 2,      // weak rock: concrete stress above the rock strength
  decomposedStress = 3,   // decomposed rock: effective stress or blow count not positive
  decomposedElastic = 4,  // decomposed rock: elastic side phase without meaning
  socketModulus = 5,      // rock socket: no rock-mass modulus or shaft modulus
  shaftModulus = 6,       // any: shaft modulus not positive
};

enum class FindingKind : unsigned char {
  gravelBlowCounts,      // beta method in gravelly sand or gravel at N <= 25 (a slice)
  clayFromBlowCount,     // clay strength estimated from N (a slice)
  sandWithoutStrength,   // sand with neither N nor friction angle (once per layer)
  soilTooLight,          // soil unit weight below 50 pcf (once per layer)
  socketCondition,       // a socket analysis outside its method (IgmNote, once per run)
  socketSideUnsettled,   // a layer above a rock socket did not settle within the cap
  curvesWithoutModulus,  // no load-settlement curves of a shaft without a modulus
};

// One finding. Which fields carry a value depends on the kind.
struct Finding {
  FindingKind kind = FindingKind::gravelBlowCounts;
  Severity severity = Severity::Warning;
  int layer = 0;                                 // layer entry (2 is the project's first layer); 0 none
  IgmNote condition = IgmNote::weakBaseBracket;  // socketCondition
  int repetitions = 0;                           // socketSideUnsettled: the cap reached
  double depth = 0.0;                            // sandWithoutStrength, soilTooLight: depth first met, ft
  double diameter = 0.0;                         // socketSideUnsettled: shaft diameter, ft
  double tipMove = 0.0;                          // socketSideUnsettled: tip movement, ft
};

// The results of one diameter step, as its plot data block carries them.
struct DiameterResult {
  double D = 0.0, DB = 0.0, Hb = 0.0;           // stem, base diameter, bell height, output length unit
  std::vector<CapacityValues> rows;             // capacity rows, increasing length
  std::array<SettlementTable, 3> settlement{};  // trend, upper bound, lower bound
  int settlementMode = 0;                       // 3: the three normalized curves ran (all three
                                                // tables hold values); otherwise only the trend
  std::vector<Finding> findings;                // warnings and input faults the diameter's computation
                                                // met, in order, with their severity (depth and diameter
                                                // in the length unit, tip movement in the movement unit)
};

// The design controls of a run, in output units.
struct DesignResult {
  bool designLoadControl = true;  // the design load P ends each diameter; else the proposed length
  bool lrfd = false;              // load and resistance factor design; else factors of safety
  bool uplift = false;            // uplift loading; else compression
  double designLoad = 0.0;        // P, force unit (design load control)
  double proposedLength = 0.0;    // DGH, length unit (proposed length control)
  double FST = 1.0;               // factor of safety on side resistance
  double FSB = 1.0;               // factor of safety on base resistance
  double upliftFactor = 0.7;      // reduction factor on side resistance in uplift
};

// What a finished run hands back. When the run stopped, the diameters hold
// the steps finished before it stopped and the messages say why.
struct RunResult {
  int resultCode = 0;         // see ResultCode
  std::string resultMessage;  // what the result code means, in a few words
  std::string version;        // the version text of the report header
  std::string title;          // the project's title, without trailing blanks
  ResultUnits units;
  DesignResult design;
  std::vector<DiameterResult> diameters;  // finished diameter steps, first step first
  std::vector<std::string> messages;      // every line of the run notes that is not empty, in order
};

// Runs one analysis. Never throws and never ends the process; a failure is
// in the result code. console receives the console copy of the report lines,
// or nothing when null. lookedUp holds the identities of some of the run's
// files as the caller has just looked them up (a batch looks up every
// project's files once, to plan it): the run's check that no output is one of
// its inputs or another output compares those instead of looking the same
// paths up again. Re-entrant: concurrent calls with distinct files are safe.
RunResult runAnalysis(const RunFiles& files, std::ostream* console = nullptr,
                      std::span<common::FileIdentity* const> lookedUp = {});

// The texts a run writes into its report, plot data and run notes files.
struct RunTexts {
  std::string report;  // as the .vro file would hold it
  std::string plot;    // as the .vrp file would hold it
  std::string notes;   // as the .vrr file would hold it
};

// Runs one analysis of the project text projectText in memory: no file is
// read or written. project is the path the project would have (the report
// header, the messages naming file and line, and the names of the files
// that are not written take it). When texts is given it receives the report,
// plot data and run notes as a run with files would write them; without it
// the run forms none of them (the RunResult still holds every message of the
// run notes). Never throws; a failure is in the result code. Re-entrant.
RunResult runProjectText(const std::string& projectText, const std::filesystem::path& project,
                         RunTexts* texts = nullptr);

// Result codes of a run (README.md, "Result codes"). The windowed program
// tells only zero from non-zero; the command line and batch runs show them.
enum ResultCode : int {
  kResultOk = 0,                   // the run ended normally (the report may hold warnings)
  kResultBadHandshake = 1,         // IVARDO was called with a code other than 13; nothing was done
  kResultSettlementLookup = 2,     // the load-settlement analysis stopped on a table lookup out of range
  kResultNeedAnotherLayer = 3,     // the design load is not reached within the soil profile
  kResultSettlementLookupTip = 4,  // the same, the second of its two lookup failures
  kResultInvalidShaft = 5,  // the shaft data cannot form a shaft (e.g. a bell angle outside 0 to 90 degrees)
  kResultRunControl = 10,   // the run control file "names.dat" is missing or unreadable, or the console ended
  kResultCannotOpen =
      11,                 // a file of the run could not be opened or written, or two files of the run are one
  kResultBadInput = 12,   // the project file is malformed: the report and run notes name file, line and value
  kResultNotFinite = 13,  // a computed value about to be written is not finite; nothing wrong was printed
  kResultUndefinedLayer = 14,  // a layer's values leave its resistance undefined; the report names the layer
  kResultInternal = 19,        // an unexpected failure inside the engine; the message is in the run notes
};

// Returns what a result code means, in a few words ("unknown result code"
// for a code that is none of the above).
const char* resultMessage(int code);

}  // namespace vardo::engine
