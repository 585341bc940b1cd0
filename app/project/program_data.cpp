// The project data object: default construction, reading constructor,
// writing and the switch of unit system (see program_data.h).
#include "app/project/program_data.h"

#include "app/core/errors.h"
#include "app/project/project_file.h"
#include "app/core/units.h"
#include "app/core/word_reader.h"
#include "common/project_rules.h"

namespace vardo {

std::unique_ptr<TProgramData> ProgramData;

TProgramData::TProgramData(TProjectTables& tables) : FTables(&tables) {
  // Child windows commit their pending values into the project that is
  // still current before it is replaced.
  if (tables.CloseChildWindows) tables.CloseChildWindows();
  for (TGridTable* t : tables.All()) t->HideForms();
  FFileName = kNewProjectFileName;
  FUnits = 1;
  FTitle = kNewProjectTitle;
  SetUnits(1);
  SetDefaults();
  tables.ResetRows();
  tables.SetModified(false);
}

TProgramData::TProgramData(TProjectTables& tables, const std::filesystem::path& fileName,
                           bool currentFormat)
    : TProgramData(tables) {
  FFileName = fileName.string();
  for (TGridTable* t : tables.All()) t->SetRowCount(0);
  try {
    TWordReader reader(fileName, common::kMaxProjectFileBytes);
    ReadProjectFile(*this, reader, currentFormat);
  } catch (const EInOutError& e) {
    FReadError = e.what();
  }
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

void TProgramData::Write() {
  std::string contents = FormatProjectFile(*this);
  ReplaceFile(FFileName, contents);
  FTables->SetModified(false);
}

void TProgramData::SetUnits(int system) {
  TUnitSwitchSteps steps;
  steps.switchTables = [this](int units) { FTables->SetUnits(units); };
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

}  // namespace vardo
