// The definitions of the main window's ten data tables (see
// table_definitions.h). Header lines are given with every blank: the grid
// sizes its columns by them and the stored layout carries them unchanged.
#include "app/tables/table_definitions.h"

#include <cstdint>
#include <string>

#include "app/tables/column_types.h"

namespace vardo {

namespace {

using Lines = std::vector<std::string>;

// Float columns take a unit tag that SetUnits converts by. An empty tag is used for dimensionless
// values. The default is 0 unless given, as for the LRFD factors (1.0).
void AddFloat(TGridTable& t, Lines header, std::string unitTag, long double defaultValue = 0) {
  auto c = std::make_unique<TFloatColumn>(&t);
  c->Header() = std::move(header);
  c->UnitTag = std::move(unitTag);
  c->DefaultValue = defaultValue;
  t.AddColumn(std::move(c));
}

// New rows start at 0, which lies inside every bound used below.
void AddInt(TGridTable& t, Lines header, std::int32_t minValue, std::int32_t maxValue) {
  auto c = std::make_unique<TIntColumn>(&t);
  c->Header() = std::move(header);
  c->DefaultValue = 0;
  c->MinValue = minValue;
  c->MaxValue = maxValue;
  t.AddColumn(std::move(c));
}

void AddEnum(TGridTable& t, Lines header, Lines items) {
  auto c = std::make_unique<TEnumColumn>(&t);
  c->Header() = std::move(header);
  // The items are set on the column the table now holds. The static_cast relies on AddColumn
  // returning the TEnumColumn just passed in.
  TEnumColumn& added = static_cast<TEnumColumn&>(t.AddColumn(std::move(c)));
  added.SetItems(std::move(items));
}

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// Nine entries, one per soil type code 1..9 in this order, matching kSoilTypeCount and both
// template arrays below.
const Lines kSoilTypeItems = {
    "sand (FHWA Spec.)",
    "clay (FHWA Spec.)",
    "shale (Reese &Aurora)",
    "strong rock (FHWA - use either side friction or end bearing)",
    "decomposed rock/gravel (FHWA Spec.)",
    "weak rock (FHWA Spec.)",
    "strong rock (side friction+end bearing)",
    "gravelly sand (Rollins et al)",
    "gravel (Rollins et al)",
};

// Template identifiers selected by soil type codes 1..9.
constexpr int kTemplateIdentifiers[kSoilTypeCount] = {1, 2, 3, 4, 5, 6, 7, 31, 32};

// Positions in registration order of the templates of soil type codes 1..9.
constexpr int kTemplatePositions[kSoilTypeCount] = {2, 1, 3, 4, 5, 6, 7, 8, 9};

// The columns are added in the order of TLayerColumn, whose indexes the rest of the program uses.
void DefineLayerTable(TGridTable& t) {
  // If another table already holds 10, it takes this table's former identifier. The templates,
  // created after D, claim 1..7, 31 and 32 the same way.
  t.SetIdentifier(10);
  t.Caption = "Soil Layer Data";
  t.SetMinRows(1);
  t.MaxRows = 20;
  t.HardwiredButton = false;
  t.TopLeft = "Layer";
  AddEnum(t, {Blanks(20) + "Soil Type" + Blanks(22)}, kSoilTypeItems);
  AddFloat(t, {"Depth at Bottom ", "of each Layer"}, "L2");
  auto layers = std::make_unique<TTableColumn>(&t);
  layers->Header() = {Blanks(19) + "Layer  Data", Blanks(15)};
  // Entries are stored as identifiers, not positions. So code 1 selects identifier 1 (sand) and
  // code 2 identifier 2 (clay), whichever slot those tables occupy.
  for (int id : kTemplateIdentifiers) layers->Templates.AddIdentifier(id);
  t.AddColumn(std::move(layers));
  AddFloat(t, {"Max. Side ", "Friction"}, "F/L2^2");
  AddFloat(t, {"Max. End ", "Bearing"}, "F/L2^2");
  AddFloat(t, {"LRFD Resistance Factor", "(Side Friction)"}, "", 1.0L);
  AddFloat(t, {"LRFD Resistance Factor", "(End Bearing)"}, "", 1.0L);
  // Brings the template list to the length of column 0's item list. With nine items and nine
  // identifiers added, the two already match.
  t.SyncTemplateLists();
}

// The properties every soil template shares unless stated otherwise.
void DefineTemplate(TGridTable& t, int identifier, const char* caption) {
  // Each template has exactly two rows, top and bottom of the layer, as TopLeft tells the user.
  t.SetIdentifier(identifier);
  t.Caption = caption;
  t.SetMinRows(2);
  t.MaxRows = 2;
  t.HardwiredButton = true;
  t.TopLeft = "Location, 1=Top, 2=Bottom";
}

void DefineSand(TGridTable& t) {
  DefineTemplate(t, 1, "Sand Layer Data");
  AddFloat(t, {"Total Unit Weight", " "}, "F/L2^3");
  AddFloat(t, {"  ", "Friction Angle"}, "");
  AddInt(t, {"Blow Counts", "-Optional-"}, 0, 100);
  AddFloat(t, {"  ", "Ko  "}, "");
  AddFloat(t, {"  ", "Beta  "}, "");
}

void DefineClayOrShale(TGridTable& t, int identifier, const char* caption) {
  DefineTemplate(t, identifier, caption);
  AddFloat(t, {"Total Unit Weight", " "}, "F/L2^3");
  AddFloat(t, {"Cohesion", " "}, "F/L2^2");
  AddInt(t, {"Blow Counts", "-Optional-"}, 0, 100);
  AddFloat(t, {"Alpha", "Factor"}, "");
  AddFloat(t, {"Bearing Capacity", "Coefficient, Nc"}, "");
}

// The two strong-rock tables differ only in two header lines, kept as the
// program has always shown them.
void DefineStrongRock(TGridTable& t, int identifier) {
  DefineTemplate(t, identifier, "Strong Rock Layer Data");
  // Only the table with identifier 4 keeps the "Dicontinuity" spelling and the spaced RQD header.
  bool first = identifier == 4;
  AddFloat(t, {"Rock Compressive", "Strength"}, "F/L2^2");
  AddFloat(t, {"Concrete Compressive", "Strength"}, "F/L2^2");
  AddFloat(t, {"Discontinuity", "Spacing"}, "L2");
  AddFloat(t, {first ? "Dicontinuity" : "Discontinuity", "Thickness"}, "L2");
  AddFloat(t, {"Socket", "Diameter"}, "L2");
  AddFloat(t, {"Elastic", "Modulus"}, "F/L^2");
  // Lines{} is written out because a braced list cannot be an operand of the conditional operator.
  AddFloat(t, first ? Lines{"  ", "RQD, %"} : Lines{"", "RQD,%"}, "");
}

void DefineGravel(TGridTable& t) {
  DefineTemplate(t, 5, "Decomposed Geo. Layer Data");
  AddFloat(t, {"Total Unit Weight,", " "}, "F/L2^3");
  AddInt(t, {"Blow Counts", "(SPT Test)"}, 0, 100);
  AddFloat(t, {"Poisson's", "Ratio"}, "");
  AddFloat(t, {"Young's Modulus", "-optional-"}, "F/L^2");
  AddFloat(t, {"Socket", "Diameter"}, "L2");
}

void DefineWeakRock(TGridTable& t) {
  DefineTemplate(t, 6, "Weak Rock Layer Data");
  AddFloat(t, {"Rock Compressive", "Strength"}, "F/L2^2");
  AddEnum(t, {"Interface", "Condition"},
          {"Rough Surface w/closed joints", "Smooth Surface w/closed joints", "Rough Surface w/open joints",
           "Smooth Surface w/open joints"});
  AddFloat(t, {"Concrete ", "Slump"}, "L");
  AddFloat(t, {"Interface Friction", "Angle, Deg."}, "");
  AddFloat(t, {"Socket ", "Diameter"}, "L2");
  AddFloat(t, {"Elastic Modulus of", "Rock Core"}, "F/L^2");
  AddFloat(t, {"RQD", "(%)"}, "");
}

void DefineRollins(TGridTable& t, int identifier, const char* caption) {
  DefineTemplate(t, identifier, caption);
  // These overrides must follow DefineTemplate, which would otherwise set HardwiredButton and
  // TopLeft back.
  t.HardwiredButton = false;
  t.TopLeft = "";
  AddFloat(t, {"Total Unit Weight", ""}, "F/L2^3");
  // Unlike the other blow count columns (0..100), this one takes any 32-bit value.
  AddInt(t, {"Blow Counts"}, INT32_MIN, INT32_MAX);
  AddFloat(t, {"Beta", "(optional)"}, "");
}

}  // namespace

// The slot index equals the registration position, which kTemplatePositions indexes: clay is slot
// 1, sand slot 2.
TProjectTables::TProjectTables() {
  // Each table takes its stored identifier before the next one is created,
  // as when the window's components are loaded one after the other.
  auto next = [this](std::size_t i) -> TGridTable& {
    FTables[i] = std::make_unique<TGridTable>();
    return *FTables[i];
  };
  DefineLayerTable(next(0));
  DefineClayOrShale(next(1), 2, "Clay Layer Data");
  DefineSand(next(2));
  DefineClayOrShale(next(3), 3, "Shale Layer Data");
  DefineStrongRock(next(4), 4);
  DefineGravel(next(5));
  DefineWeakRock(next(6));
  DefineStrongRock(next(7), 7);
  DefineRollins(next(8), 31, "Gravelly Sand Layer Data");
  DefineRollins(next(9), 32, "Gravel Layer Data");
}

// std::array destroys its elements last to first, which would remove the templates before D. The
// explicit loop resets slot 0 (D) first.
TProjectTables::~TProjectTables() {
  // The layer table's sub-tables go before the templates they were made from.
  for (auto& table : FTables) table.reset();
}

TGridTable* TProjectTables::SoilTemplate(int soilType) const {
  // Example: soilType 2 gives kTemplatePositions[1] = 1, which is FTables[1], the clay table.
  // Codes outside 1..9 give nullptr.
  if (soilType < 1 || soilType > kSoilTypeCount) return nullptr;
  return FTables[static_cast<std::size_t>(kTemplatePositions[soilType - 1])].get();
}

std::vector<TGridTable*> TProjectTables::All() const {
  std::vector<TGridTable*> tables;
  for (const auto& t : FTables) tables.push_back(t.get());
  return tables;
}

void TProjectTables::ResetRows() {
  for (auto& t : FTables) {
    // Emptying first drops every row, so the rows added next carry default values. D ends with 1
    // row, each template with 2.
    t->SetRowCount(0);
    t->SetRowCount(t->MinRows());
  }
}

// Tables already at or above their minimum keep all their rows.
void TProjectTables::EnsureMinimumRows() {
  for (auto& t : FTables)
    if (t->RowCount() < t->MinRows()) t->SetRowCount(t->MinRows());
}

void TProjectTables::SetUnits(int units) {
  for (auto& t : FTables) t->SetUnits(units);
}

void TProjectTables::SetLrfdColumnsVisible(bool visible) {
  // CloseForm runs the window's close query, which stores the current cell before the column set
  // changes.
  D().CloseForm();
  D().Columns(kLayerLrfdSide).Visible = visible;
  D().Columns(kLayerLrfdEnd).Visible = visible;
}

// Setting the mark leaves each table's own change state as it is. Only clearing it resets them.
void TProjectTables::SetModified(bool value) {
  FModified = value;
  if (!value)
    for (auto& t : FTables) t->SetChanged(false);
}

bool TProjectTables::IsModified() const {
  // The mark alone decides when set. Otherwise the first table reporting a change answers true.
  if (FModified) return true;
  for (const auto& t : FTables)
    if (t->GetChanged()) return true;
  return false;
}

}  // namespace vardo
