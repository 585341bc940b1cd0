// Writing and reading the project file (see project_file.h).
//
// Both directions walk the same description of a layer's data lines, so the
// order of values per soil type is stated once: which soil table column or
// layer table column each value of a line comes from, and where the engine
// expects a placeholder.
#include "app/project/project_file.h"

#include <span>

#include "common/safe_file.h"
#include "app/core/errors.h"
#include "app/core/word_reader.h"
#include "app/tables/column_types.h"
#include "app/tables/number_text.h"

namespace vardo {

namespace {

constexpr const char* kLineEnd = "\r\n";

// The engine keeps 30 layer entries, one of them a dummy surface layer.
constexpr int kMaxFileLayers = 29;

// Where one value of a layer data line comes from.
enum class TSource {
  Placeholder,  // "0.0": a value the engine reads but the soil type does not use
  Soil,         // a column of the layer's soil table (row 0 top, row 1 bottom)
  MaxSide,      // layer table: maximum side friction
  MaxEnd,       // layer table: maximum end bearing
  LrfdSide,     // layer table: LRFD resistance factor, side friction
  LrfdEnd,      // layer table: LRFD resistance factor, end bearing
};

struct TLineValue {
  TSource source;
  int column = -1;  // soil table column for TSource::Soil
};

constexpr TLineValue P{TSource::Placeholder};
constexpr TLineValue S(int column) { return {TSource::Soil, column}; }
constexpr TLineValue kMaxSide{TSource::MaxSide};
constexpr TLineValue kMaxEnd{TSource::MaxEnd};
constexpr TLineValue kLrfdSide{TSource::LrfdSide};
constexpr TLineValue kLrfdEnd{TSource::LrfdEnd};

// Sand: "0.0", unit weight, friction angle, "0.0", blows, limits, factors.
constexpr TLineValue kSandLine[] = {P, S(0), S(1), P, S(2), kMaxSide, kMaxEnd, kLrfdSide, kLrfdEnd};
// Clay and shale: Nc, unit weight, "0.0", cohesion, blows, limits, factors.
constexpr TLineValue kClayLine[] = {S(4), S(0), P, S(1), S(2), kMaxSide, kMaxEnd, kLrfdSide, kLrfdEnd};
// Strong rock: QUR, QUCON, CS, DISCT, BDS, side limit, EL, RQD, end limit, factors.
constexpr TLineValue kRockLine[] = {S(0), S(1), S(2),    S(3),   S(4),     kMaxSide,
                                    S(5), S(6), kMaxEnd, kLrfdSide, kLrfdEnd};
// Decomposed rock: unit weight, blows, Poisson's ratio, modulus, BDS, limits, factors.
constexpr TLineValue kDecomposedLine[] = {S(0),     S(1),    S(2),      S(3),    S(4),
                                          kMaxSide, kMaxEnd, kLrfdSide, kLrfdEnd};
// Weak rock: QUR, interface condition, slump, friction angle, BDS, side limit,
// EL, RQD, end limit, factors.
constexpr TLineValue kWeakRockLine[] = {S(0), S(1), S(2),    S(3),      S(4),    kMaxSide,
                                        S(5), S(6), kMaxEnd, kLrfdSide, kLrfdEnd};
// Gravelly sand and gravel: unit weight, blows, beta, limits, factors.
constexpr TLineValue kRollinsLine[] = {S(0), S(1), S(2), kMaxSide, kMaxEnd, kLrfdSide, kLrfdEnd};

// Returns the data line layout of a soil type code, empty outside 1..9.
std::span<const TLineValue> DataLine(int soilType) {
  switch (soilType) {
    case 1: return kSandLine;
    case 2: case 3: return kClayLine;
    case 4: case 7: return kRockLine;
    case 5: return kDecomposedLine;
    case 6: return kWeakRockLine;
    case 8: case 9: return kRollinsLine;
    default: return {};
  }
}

// Sand columns holding Ko and beta, clay and shale column holding alpha.
constexpr int kSandKo = 3;
constexpr int kSandBeta = 4;
constexpr int kClayAlpha = 3;

int LayerColumn(TSource source) {
  switch (source) {
    case TSource::MaxSide: return kLayerMaxSide;
    case TSource::MaxEnd: return kLayerMaxEnd;
    case TSource::LrfdSide: return kLayerLrfdSide;
    default: return kLayerLrfdEnd;
  }
}

bool IsFloat(const TData& cell) { return dynamic_cast<const TFloatColumn*>(&cell.Column()); }

// Returns the file text of a cell: the general number format for reals,
// decimal integers for blow counts and enumerations.
std::string CellText(const TData& cell) {
  return IsFloat(cell) ? FloatText(cell.AsFloat()) : std::to_string(cell.AsInteger());
}

std::string Real(long double value) { return FloatText(value); }

// The title must stay on line 1: line breaks inside it become blanks.
std::string OneLine(std::string title) {
  for (char& c : title)
    if (c == '\r' || c == '\n') c = ' ';
  return title;
}

void WriteLayer(std::string& out, TProgramData& data, int row) {
  TGridTable& d = data.Tables().D();
  int soilType = d.Cells(kLayerSoilType, row).AsInteger();
  out += std::to_string(soilType) + " " + CellText(d.Cells(kLayerDepth, row)) + " " + kLineEnd;
  if (soilType >= 4 && soilType <= 7) data.FSettlementCurves = 0;
  TGridTable* soil = d.Cells(kLayerData, row).AsTable();
  std::span<const TLineValue> layout = DataLine(soilType);
  if (!soil || layout.empty()) return;
  for (int r = 0; r < 2 && r < soil->RowCount(); ++r) {
    for (const TLineValue& v : layout) {
      if (v.source == TSource::Placeholder)
        out += "0.0 ";
      else if (v.source == TSource::Soil)
        out += CellText(soil->Cells(v.column, r)) + " ";
      else
        out += CellText(d.Cells(LayerColumn(v.source), row)) + " ";
    }
    out += kLineEnd;
  }
  if (soilType == 1) {
    bool ko = soil->Cells(kSandKo, 1).AsFloat() > 0;
    int column = ko ? kSandKo : kSandBeta;
    out += std::string(ko ? "1 " : "2 ") + kLineEnd;
    out += CellText(soil->Cells(column, 0)) + " " + CellText(soil->Cells(column, 1)) + " " + kLineEnd;
  } else if (soilType == 2 || soilType == 3) {
    out += CellText(soil->Cells(kClayAlpha, 0)) + " " + CellText(soil->Cells(kClayAlpha, 1)) + kLineEnd;
  }
}

// Reads the next value into a cell: a real for float columns, an integer for
// blow counts and enumerations.
void ReadCell(TWordReader& reader, TData& cell) {
  if (IsFloat(cell))
    cell.SetAsFloat(reader.ReadFloat());
  else
    cell.SetAsInteger(reader.ReadInteger());
}

void ReadLayer(TWordReader& reader, TGridTable& d, int row) {
  d.Cells(kLayerSoilType, row).SetAsInteger(reader.ReadInteger());
  d.Cells(kLayerDepth, row).SetAsFloat(reader.ReadFloat());
  int soilType = d.Cells(kLayerSoilType, row).AsInteger();
  std::span<const TLineValue> layout = DataLine(soilType);
  TGridTable* soil = d.Cells(kLayerData, row).AsTable();
  if (layout.empty() || !soil) return;
  soil->SetRowNumber(row + 1);
  soil->SetRowCount(soil->MinRows());
  for (int r = 0; r < 2; ++r) {
    bool full = true;
    for (std::size_t i = 0; i < layout.size(); ++i) {
      const TLineValue& v = layout[i];
      bool lrfd = v.source == TSource::LrfdSide || v.source == TSource::LrfdEnd;
      // Older files have no LRFD factors: they are read only from a line
      // that holds the full count of values.
      if (lrfd && !full) continue;
      if (v.source == TSource::Placeholder)
        reader.ReadFloat();
      else if (v.source == TSource::Soil)
        ReadCell(reader, soil->Cells(v.column, r));
      else
        ReadCell(reader, d.Cells(LayerColumn(v.source), row));
      if (i == 0) full = reader.WordCount() == layout.size();
    }
  }
  if (soilType == 1) {
    int column = reader.ReadInteger() == 1 ? kSandKo : kSandBeta;
    ReadCell(reader, soil->Cells(column, 0));
    ReadCell(reader, soil->Cells(column, 1));
  } else if (soilType == 2 || soilType == 3) {
    ReadCell(reader, soil->Cells(kClayAlpha, 0));
    ReadCell(reader, soil->Cells(kClayAlpha, 1));
  }
}

}  // namespace

std::string FormatProjectFile(TProgramData& data) {
  // The design control follows the values: a shaft length given means the
  // computation ends at that depth, otherwise at the design load.
  data.FDesignControl = data.FShaftLength > 0 ? 2 : 1;
  if (data.FDesignControl == 1)
    data.FShaftLength = 0;
  else
    data.FDesignLoad = 0;

  TGridTable& d = data.Tables().D();
  std::string out;
  out += OneLine(data.FTitle) + kLineEnd;
  out += std::to_string(data.FUnits) + " " + kLineEnd;
  out += std::to_string(data.FDesignControl) + " " + std::to_string(data.FLoadingType) + " " +
         Real(data.FUpliftFactor) + " " + Real(data.FOutputIncrement) + " " +
         std::to_string(data.FSandEndBearing) + " " + std::to_string(data.FDesignMethod) + kLineEnd;
  for (std::size_t i = 0; i < data.FShaft.size(); ++i)
    out += Real(data.FShaft[i]) + (i + 1 < data.FShaft.size() ? " " : kLineEnd);
  long double loadOrLength = data.FDesignControl == 1 ? data.FDesignLoad : data.FShaftLength;
  out += std::to_string(d.RowCount()) + " " + Real(data.FWaterDepth) + " " + Real(loadOrLength) +
         " " + Real(data.FSafetySide) + " " + Real(data.FSafetyBase) + kLineEnd;
  data.FCurrentFormat = true;
  for (int row = 0; row < d.RowCount(); ++row) WriteLayer(out, data, row);
  return out;
}

void ReplaceFile(const std::filesystem::path& path, const std::string& contents) {
  // A project saved through a link stays where the link points, with the
  // permission bits it had.
  common::SafeWriteOptions options;
  options.followTargetLink = true;
  options.keepPermissions = true;
  std::string error;
  if (!common::writeFileSafely(path, contents, error, options)) throw EInOutError("Cannot save the project: " + error);
}

void ReadProjectFile(TProgramData& data, TWordReader& reader, bool currentFormat) {
  TGridTable& d = data.Tables().D();
  data.FTitle = reader.ReadLine();
  data.SetUnits(reader.ReadInteger());
  data.FDesignControl = reader.ReadInteger();
  data.FLoadingType = reader.ReadInteger();
  data.FUpliftFactor = reader.ReadFloat();
  data.FOutputIncrement = reader.ReadFloat();
  data.FCurrentFormat = currentFormat;
  if (currentFormat) {
    data.FSandEndBearing = reader.ReadInteger();
    data.FDesignMethod = reader.ReadInteger();
  } else {
    // Earlier versions wrote four or five values; a line of six or more is
    // taken as the current form (so converting a current file is harmless)
    // and values beyond the sixth are passed over.
    data.FSandEndBearing = 1;
    std::size_t count = reader.WordCount();
    if (count >= 5) data.FSandEndBearing = reader.ReadInteger();
    if (count >= 6) data.FDesignMethod = reader.ReadInteger();
    for (std::size_t i = 6; i < count; ++i) reader.NextWord();
  }
  for (long double& value : data.FShaft) value = reader.ReadFloat();

  int layers = reader.ReadInteger();
  // A layer count beyond what the engine can hold is refused before any row
  // is made: a damaged file must not make the program build millions of
  // layers. Files of more layers than the table's Add button allows (20)
  // but within the engine's 29 are valid engine input and are kept.
  if (layers < 0 || layers > kMaxFileLayers)
    throw EInOutError("Error on Line " + std::to_string(reader.LineNumber()) +
                      " Item 1\rThe number of soil layers must be between 0 and " +
                      std::to_string(kMaxFileLayers) + ".");
  d.SetRowCount(layers);
  data.FWaterDepth = reader.ReadFloat();
  if (data.FDesignControl == 1) {
    data.FDesignLoad = reader.ReadFloat();
    data.FShaftLength = 0;
  } else {
    data.FShaftLength = reader.ReadFloat();
    data.FDesignLoad = 0;
  }
  data.FSafetySide = reader.ReadFloat();
  data.FSafetyBase = reader.ReadFloat();
  for (int row = 0; row < layers; ++row) ReadLayer(reader, d, row);
}

TUpgradeResult UpgradeProjectFile(const std::filesystem::path& path, bool earlierVersion) {
  TProjectTables tables;
  TProgramData data(tables, path, !earlierVersion);
  if (!data.ReadError().empty()) return {false, false, data.ReadError()};
  try {
    data.Write();
  } catch (const Exception& e) {
    return {false, true, e.what()};
  }
  return {true, true, "written in the current form"};
}

}  // namespace vardo
