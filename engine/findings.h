// What the computation finds worth telling the engineer, kept as values.
//
// The computing parts of the engine (the walk of the profile, the resistance
// of a slice, the socket analyses) write nothing: when they meet an input
// fault or a condition outside a method they record a Finding, with its
// severity and the numbers that place it, in the order met. The writers
// (engine/report, engine/settlement_report) render the findings afterwards
// into the report and the run notes, each in its fixed text.
//
// Units: ft inside the engine, whose writers convert for printing; the copy
// a caller gets with the results (DiameterResult) is in output units.
#pragma once

namespace vardo::engine {

// How grave a finding is: a note or warning leaves the results in force, an
// error fails the run when it ends.
enum class Severity : unsigned char {
  Note,
  Warning,
  Error,
};

// The conditions the socket analyses report once per run.
enum class IgmNote : unsigned {
  weakBaseBracket = 0,   // weak rock: socket too long for the base coefficient
  weakStiffness = 1,     // weak rock: modulus or stiffness factors outside the method
  weakNAboveOne = 2,     // weak rock: concrete stress above the rock strength
  decomposedStress = 3,  // decomposed rock: effective stress or blow count not positive
  decomposedElastic = 4, // decomposed rock: elastic side phase without meaning
  socketModulus = 5,     // rock socket: no rock-mass modulus or shaft modulus
  shaftModulus = 6,      // any: shaft modulus not positive
};

enum class FindingKind : unsigned char {
  gravelBlowCounts,       // beta method in gravelly sand or gravel at N <= 25 (a slice)
  clayFromBlowCount,      // clay strength estimated from N (a slice)
  sandWithoutStrength,    // sand with neither N nor friction angle (once per layer)
  soilTooLight,           // soil unit weight below 50 pcf (once per layer)
  socketCondition,        // a socket analysis outside its method (IgmNote, once per run)
  socketSideUnsettled,    // a layer above a rock socket did not settle within the cap
  curvesWithoutModulus,   // no load-settlement curves of a shaft without a modulus
};

// One finding. Which fields carry a value depends on the kind.
struct Finding {
  FindingKind kind = FindingKind::gravelBlowCounts;
  Severity severity = Severity::Warning;
  int layer = 0;               // layer entry (2 is the project's first layer); 0 none
  IgmNote condition = IgmNote::weakBaseBracket;  // socketCondition
  int repetitions = 0;         // socketSideUnsettled: the cap reached
  double depth = 0.0;          // sandWithoutStrength, soilTooLight: depth first met, ft
  double diameter = 0.0;       // socketSideUnsettled: shaft diameter, ft
  double tipMove = 0.0;        // socketSideUnsettled: tip movement, ft
};

}  // namespace vardo::engine
