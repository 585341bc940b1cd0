// The project data object: default construction, reading constructor,
// writing and the switch of unit system (see program_data.h).
#include "app/project/program_data.h"

#include "app/core/errors.h"
#include "app/core/evaluator.h"
#include "app/project/project_file.h"
#include "app/core/units.h"
#include "app/core/word_reader.h"
#include "app/project/value_rules.h"
#include "common/project_rules.h"

namespace vardo {

// FUnits is set to 1 before SetUnits(1), so the switch runs from English to English; SetDefaults
// follows it, so every field the conversion touches ends at its default anyway.
TProgramData::TProgramData(TProjectTables& tables) : FTables(&tables) {
  // A value typed into the layer table or a soil table is held to the limits
  // the project reader applies to the file.
  tables.D().EntryCheck = [&tables](const TGridTable& table, int col, int row) {
    // The check holds a reference to tables, so the tables must outlive every use of EntryCheck.
    return LayerCellRefusal(tables.D(), table, col, row);
  };
  // Child windows commit their pending values into the project that is
  // still current before it is replaced.
  if (tables.CloseChildWindows) tables.CloseChildWindows();
  for (TGridTable* t : tables.All()) t->HideForms();
  FFileName = kNewProjectFileName;
  FUnits = 1;
  FTitle = kNewProjectTitle;
  SetUnits(1);
  SetDefaults();
  // The modified mark is cleared last, so the default rows and values just set do not count as a
  // user's change.
  tables.ResetRows();
  tables.SetModified(false);
}

// Delegating to the default constructor means any value the file does not reach keeps its default.
// The rows are emptied because ReadProjectFile expects empty tables. Only EInOutError is caught;
// any other exception leaves the constructor.
TProgramData::TProgramData(TProjectTables& tables, const std::filesystem::path& fileName, bool currentFormat)
    : TProgramData(tables) {
  FFileName = fileName.string();
  for (TGridTable* t : tables.All()) t->SetRowCount(0);
  try {
    TWordReader reader(fileName, common::kMaxProjectFileBytes);
    ReadProjectFile(*this, reader, currentFormat);
  } catch (const EInOutError& e) {
    FReadError = e.what();
  }
  // This also runs after a reading error, so a partly read project still has the minimum rows the
  // window needs.
  tables.EnsureMinimumRows();
  tables.SetModified(false);
}

void TProgramData::SetDefaults() {
  FOutputIncrement = 1;
  FDesignControl = 2;
  FLoadingType = 1;
  FUpliftFactor = 1;
  FShaft.fill(0);
  FWaterDepth = 0;
  FShaftLength = 0;
  FSafetySide = 2.5;
  FSafetyBase = 3;
  FDesignLoad = 0;
  FSettlementCurves = 1;
  FSandEndBearing = 1;
  FCurrentFormat = true;
  FDesignMethod = 2;
}

// FormatProjectFile also changes the data: it recomputes the design control and clears the unused
// one of shaft length and design load. The modified mark is cleared only after ReplaceFile
// returns; if it throws, the mark stays set.
void TProgramData::Write() {
  std::string contents = FormatProjectFile(*this);
  ReplaceFile(FFileName, contents);
  FTables->SetModified(false);
}

void TProgramData::SetUnits(int system) {
  TUnitSwitchSteps steps;
  steps.switchTables = [this](int units) { FTables->SetUnits(units); };
  // Lengths, the modulus and the load are scaled by their own factors; the bell ratio and the bell
  // angle have no unit and are left unchanged.
  steps.convertFields = [this](const TProjectFieldFactors& f) {
    for (int i : {kShaftMinDiameter, kShaftMaxDiameter, kShaftTopZone, kShaftBottomZone})
      FShaft[static_cast<std::size_t>(i)] *= f.length;
    FShaft[kShaftModulus] *= f.stress;
    FShaftLength *= f.length;
    FWaterDepth *= f.length;
    FDesignLoad *= f.force;
  };
  steps.reloadDialogs = FTables->ReloadDialogs;
  SwitchUnitSystem(FUnits, system, steps);
}

// For example, with control 1, design load 0 and shaft length 30, chosen is 0 and other is 30, so
// the message names the length 30 with its length label. With control 2 and both values 0, the
// result is "".
std::string UnsetDesignChoice(const TProgramData& data) {
  const bool loadChosen = data.FDesignControl == 1;
  const long double chosen = loadChosen ? data.FDesignLoad : data.FShaftLength;
  const long double other = loadChosen ? data.FShaftLength : data.FDesignLoad;
  if (chosen > 0 || !(other > 0)) return "";
  const std::string otherValue = FormatGeneral(other) + " " +
                                 EntryUnitLabel(loadChosen ? "L2" : "F2", data.FUnits);
  if (loadChosen)
    return "\"Specify the design load\" is chosen, but the design load is 0.\n"
           "Enter the load the shaft must carry, or choose \"Specify the shaft length\" "
           "(Data, Computation Methods) to analyse the proposed length of " +
           otherValue + ".";
  return "\"Specify the shaft length\" is chosen, but the proposed length is 0.\n"
         "Enter the proposed length, or choose \"Specify the design load\" "
         "(Data, Computation Methods) to design for the load of " +
         otherValue + ".";
}

std::string ReaderLine(std::string message) {
  for (std::size_t at = message.find('\r'); at != std::string::npos; at = message.find('\r', at))
    message.replace(at, 1, ": ");
  return message;
}

}  // namespace vardo
