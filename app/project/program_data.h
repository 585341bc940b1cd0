// The project data: the scalar values of the one project the program holds.
//
// TProgramData keeps the title, unit system, control values, shaft data,
// water table, shaft length or design load and factors of safety, plus three
// fields that serve the program only (file name, current-format flag,
// settlement-curve count). The soil profile lives in the main window's data
// tables (TProjectTables): the layer table "D" and the nine soil templates.
// Together they are everything the project file holds; the file is written
// from and read into both (project_file.h).
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "app/tables/table_definitions.h"

namespace vardo {

// Index of the shaft values in TProgramData::FShaft.
enum TShaftValue : int {
  kShaftMinDiameter = 0,  // DSTART, ft / m
  kShaftMaxDiameter = 1,  // DIALIM, ft / m; 0 = same as the minimum
  kShaftBellRatio = 2,    // RATIO, base over stem diameter; 0 = straight
  kShaftBellAngle = 3,    // BELANG, degrees from the vertical
  kShaftTopZone = 4,      // TOPLEN, top length without side friction, ft / m
  kShaftBottomZone = 5,   // BS, bottom length without side friction, ft / m
  kShaftModulus = 6,      // Ec, lbs/in^2 / kN/m^2
};

inline constexpr const char* kNewProjectFileName = "NewShaft.vrd";
inline constexpr const char* kNewProjectTitle = "New Pile";

class TProgramData {
 public:
  // Builds the default project: closes the child windows, English units,
  // default values, one default sand layer, modified mark cleared.
  explicit TProgramData(TProjectTables& tables);
  // Builds the default project, then reads fileName (earlier-version layout
  // when currentFormat is false). A reading error stops reading where it
  // happened; the values read so far stay and the message is kept in
  // ReadError() for the window to show.
  TProgramData(TProjectTables& tables, const std::filesystem::path& fileName, bool currentFormat);
  TProgramData(const TProgramData&) = delete;
  TProgramData& operator=(const TProgramData&) = delete;

  // Writes the whole project to FFileName, replacing the file only once the
  // new contents are complete; fails with EInOutError and leaves the project
  // marked as modified.
  void Write();
  // Switches the project to unit system 1 (English) or 2 (SI), converting
  // the tables and the project's own values.
  void SetUnits(int system);
  // Returns the message of the error that stopped reading, or empty.
  const std::string& ReadError() const { return FReadError; }
  // Returns the data tables of the project.
  TProjectTables& Tables() const { return *FTables; }

  int FUnits = 1;                               // 1 English, 2 SI
  std::string FFileName = kNewProjectFileName;  // full path; default = never saved
  std::string FTitle = kNewProjectTitle;        // one line
  long double FOutputIncrement = 1;             // depth step of the report table, ft / m
  int FDesignControl = 2;                       // 1 design load given, 2 shaft length given
  int FLoadingType = 1;                         // 1 compression, 2 uplift
  long double FUpliftFactor = 1;                // side reduction in uplift; 1 in compression
  std::array<long double, 7> FShaft{};          // TShaftValue order
  long double FWaterDepth = 0;                  // water table depth, ft / m
  long double FShaftLength = 0;                 // DGH, ft / m
  long double FSafetySide = 2.5;                // factor of safety, side friction
  long double FSafetyBase = 3;                  // factor of safety, base capacity
  long double FDesignLoad = 0;                  // P, tons / kN
  int FSettlementCurves = 1;                    // load-settlement curves available
  int FSandEndBearing = 1;                      // 1 reduced near the surface, 0 maximum
  bool FCurrentFormat = true;                   // false after an earlier-version read
  int FDesignMethod = 2;                        // 1 LRFD, 2 ASD

 private:
  void SetDefaults();

  TProjectTables* FTables;
  std::string FReadError;
};

// Returns a message of the project reader on one line: the reader breaks it
// with a carriage return between the position and the reason ("Error on
// Line 3 Item 1\rA floating ..."), which a terminal would show by writing
// the reason over the position.
std::string ReaderLine(std::string message);

// Returns what to tell the user when the design control they chose has no
// value (0) while the other one has one: the project file would be written,
// and run, with the other value, undoing the choice without a word. Returns
// "" when the chosen value is given, or when neither is.
std::string UnsetDesignChoice(const TProgramData& data);

}  // namespace vardo
