// The ten data tables of the main window: the soil layer table "D" and the
// nine soil-type templates whose copies become each layer's sub-table.
//
// The definitions (captions, identifiers, row limits, columns with their
// header lines, items, unit tags, defaults and bounds) are built here in code,
// blank for blank as the program has always stored them; written with
// WriteColumns they give the stored column layout. The tables are created in
// the program's registration order (D, clay, sand, shale, strong rock,
// decomposed geomaterial, weak rock, second strong rock, gravelly sand,
// gravel) so that lookups by identifier find the templates first.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/tables/grid_table.h"

namespace vardo {

// Column indexes of the layer table D.
enum TLayerColumn : int {
  kLayerSoilType = 0,  // enumeration, soil type codes 1..9
  kLayerDepth = 1,     // depth at the bottom of the layer, "L2"
  kLayerData = 2,      // sub-table: the layer's soil data, top and bottom rows
  kLayerMaxSide = 3,   // maximum side friction, "F/L2^2"
  kLayerMaxEnd = 4,    // maximum end bearing, "F/L2^2"
  kLayerLrfdSide = 5,  // LRFD resistance factor, side friction
  kLayerLrfdEnd = 6,   // LRFD resistance factor, end bearing
};

// Number of soil types (codes 1..9).
inline constexpr int kSoilTypeCount = 9;

// The main window's data tables and the project's modified mark.
class TProjectTables {
 public:
  // Creates and registers the ten tables with their definitions, no rows.
  TProjectTables();
  ~TProjectTables();
  TProjectTables(const TProjectTables&) = delete;
  TProjectTables& operator=(const TProjectTables&) = delete;

  // Returns the soil layer table (identifier 10).
  TGridTable& D() const { return *FTables[0]; }
  // Returns the template table of a soil type code 1..9, or nullptr.
  TGridTable* SoilTemplate(int soilType) const;
  // Returns all ten tables in registration order.
  std::vector<TGridTable*> All() const;

  // Sets every table to 0 rows and then to its minimum row count.
  void ResetRows();
  // Brings every table with fewer rows than its minimum up to it.
  void EnsureMinimumRows();
  // Switches every table to unit system units.
  void SetUnits(int units);
  // Shows the two LRFD factor columns of D (design method LRFD) or hides
  // them (ASD); an open window of D is closed first so that it is rebuilt.
  void SetLrfdColumnsVisible(bool visible);

  // Sets or clears the modified mark; clearing it also clears the change
  // state of every table.
  void SetModified(bool value);
  // Answers whether the project counts as modified: the mark is set or a
  // table reports a change of its own.
  bool IsModified() const;

  // Set by the main window: closes every child window (dialogs commit their
  // pending values), called before a project is replaced.
  std::function<void()> CloseChildWindows;
  // Set by the main window: open data dialogs reload their values and unit
  // labels, called after a unit switch.
  std::function<void()> ReloadDialogs;

 private:
  std::array<std::unique_ptr<TGridTable>, 10> FTables;
  bool FModified = false;
};

}  // namespace vardo
