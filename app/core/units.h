// The unit systems of a project and the unit tags that name quantities.
//
// Every value of a project is held in one of two unit systems: 1 English
// (lbs, in, ft, tons) or 2 SI (kN, m). A third, symbolic system 3 shows the
// dimension letters (F, L) and converts nothing; only the data tables use it.
// Which unit a value has is told by a short unit tag made of force and length
// tokens ("L2" ft/m, "F/L2^2" lbs/ft^2 or kN/m^2 ...): the same tag gives the
// factor that converts the value between the systems and the label shown to
// the user. Switching a project from one system to the other converts all of
// its stored values at once (SwitchUnitSystem), so that nothing is ever held
// in mixed units.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vardo {

inline constexpr int kEnglishUnits = 1;   // lbs, in, ft, tons
inline constexpr int kSIUnits = 2;        // kN, m
inline constexpr int kSymbolicUnits = 3;  // dimension letters; tables only

// One base unit: its label in each system and the number of English units
// in one SI unit.
struct TBaseUnit {
  const char* english;   // label in system 1
  const char* si;        // label in system 2
  const char* symbolic;  // label in system 3
  long double factor;    // English per SI
};

// The ten base units the tokens of a tag refer to.
inline constexpr std::array<TBaseUnit, 10> kBaseUnits{{
    {"lbs", "kN", "F", 224.8089237L},       // 0  force
    {"kips", "kN", "F", 0.2248089237L},     // 1  force
    {"tons", "kN", "F", 0.1124044745L},     // 2  force (tons of 2000 lb)
    {"in", "m", "L", 39.37007874L},         // 3  length
    {"in", "mm", "L", 0.03937007874L},      // 4  length
    {"ft", "m", "L", 3.280839895L},         // 5  length
    {"lb-sec2/in", "Mg", "M", 5.7101483L},  // 6  mass
    {"sec", "sec", "T", 1.0L},              // 7  time
    {"rad", "rad", "L", 1.0L},              // 8  angle
    {"slug", "Mg", "F", 68.364249L},        // 9  mass
}};

// Returns the label of base unit `index` in `system` (1, 2 or 3).
std::string BaseUnitLabel(int index, int system);

// Returns the number of English units per SI unit of `tag`.
long double TagEnglishPerSI(std::string_view tag);

// Returns the multiplier that converts a value of `tag` from system `from` to
// system `to`: 1 when they are equal or either is the symbolic system 3.
long double TagFactor(std::string_view tag, int from, int to);

// Returns the label of `tag` in `system` as the data tables and graph axes
// show it: every force and length token replaced by its unit ("F/L2^2" is
// "lbs/ft^2" in English, "kN/m^2" in SI, "F/L^2" in the symbolic system).
std::string TableUnitLabel(std::string_view tag, int system);

// Returns the label of `tag` in `system` as a numeric entry field shows it:
// one kind of force token and one kind of length token replaced ("F/L²" is
// "lbs/in²" in English); in the symbolic system the tag itself.
std::string EntryUnitLabel(std::string_view tag, int system);

// Returns `system` limited to the project's systems 1 (English) and 2 (SI).
int ClampProjectUnits(int system);

// The factors that convert the project's own values (shaft data, shaft
// length, water depth, design load) from one system to the other.
struct TProjectFieldFactors {
  long double length = 1;  // ft <-> m: diameters, lengths, depths
  long double stress = 1;  // lbs/in^2 <-> kN/m^2: modulus of the shaft concrete
  long double force = 1;   // tons <-> kN: design load
};

// Returns the factors converting the project's fields from `from` to `to`
// (all 1 when the systems are equal).
TProjectFieldFactors ProjectFieldFactors(int from, int to);

// The parts of a project that a switch of unit system acts on, in the order
// the switch calls them. Each may be empty.
struct TUnitSwitchSteps {
  // Switches every data table to the system; a table already in it is left alone.
  std::function<void(int system)> switchTables;
  // Multiplies the project's own fields by the factors.
  std::function<void(const TProjectFieldFactors&)> convertFields;
  // Reloads the values and unit labels of every open data dialog.
  std::function<void()> reloadDialogs;
};

// Switches a project whose system is `units` to `requested`: clamps the
// request to 1 or 2 and stores it in `units`, switches the tables, converts
// the project's fields only when the system changed, then reloads the open
// dialogs. Returns the system in force before the call.
int SwitchUnitSystem(int& units, int requested, const TUnitSwitchSteps& steps);

}  // namespace vardo
