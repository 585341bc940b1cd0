// Writing and reading the project file (see project_file.h).
//
// Both directions walk the same description of a layer's data lines, so the
// order of values per soil type is stated once: which soil table column or
// layer table column each value of a line comes from, and where the engine
// expects a placeholder.
#include "app/project/project_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <span>

#include "common/project_rules.h"
#include "app/project/value_rules.h"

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

// Refuses the value just read when it is beyond 1e20 in magnitude or its
// rule does not allow it (see RefusalOf: a zero is kept).
void Check(TWordReader& reader, long double value, const common::ValueRule* rule, const std::string& what) {
  if (std::string refusal = RefusalOf(value, rule, what); !refusal.empty()) reader.Refuse(refusal);
}

// Reads an integer choice and refuses a value its rule does not allow.
int Choice(TWordReader& reader, const common::ChoiceRule& rule, const std::string& what) {
  const int value = reader.ReadInteger();
  if (!common::allows(rule, value)) reader.Refuse(common::notAllowed(what, rule.allowed));
  return value;
}

// Reads a real and checks it against rule.
long double Ruled(TWordReader& reader, const common::ValueRule* rule, const std::string& what) {
  const long double value = reader.ReadFloat();
  Check(reader, value, rule, what);
  return value;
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
    // K when either end has one: a K given at the top only ("0.7 0") is a K
    // that falls to 0, not a beta.
    bool ko = soil->Cells(kSandKo, 0).AsFloat() > 0 || soil->Cells(kSandKo, 1).AsFloat() > 0;
    int column = ko ? kSandKo : kSandBeta;
    out += std::string(ko ? "1 " : "2 ") + kLineEnd;
    out += CellText(soil->Cells(column, 0)) + " " + CellText(soil->Cells(column, 1)) + " " + kLineEnd;
  } else if (soilType == 2 || soilType == 3) {
    out += CellText(soil->Cells(kClayAlpha, 0)) + " " + CellText(soil->Cells(kClayAlpha, 1)) + kLineEnd;
  }
}

// Reads the next value into a cell: a real for float columns, an integer for
// blow counts and enumerations; returns the value read.
long double ReadCell(TWordReader& reader, TData& cell) {
  if (IsFloat(cell)) {
    const long double value = reader.ReadFloat();
    cell.SetAsFloat(value);
    return value;
  }
  const int value = reader.ReadInteger();
  cell.SetAsInteger(value);
  return value;
}

// Names the top or bottom data line of layer `layer` (from 1).
std::string LayerLine(int layer, int r) {
  return std::string(r == 0 ? "the top" : "the bottom") + " data line of layer " + std::to_string(layer);
}

// Names the soil type of a code in messages ("a clay layer").
std::string SoilName(int soilType) {
  static const char* const kNames[] = {"",
                                       "a sand",
                                       "a clay",
                                       "a clay shale",
                                       "a strong rock",
                                       "a decomposed rock",
                                       "a weak rock",
                                       "a strong rock",
                                       "a gravelly sand",
                                       "a gravel"};
  return std::string(soilType >= 1 && soilType <= 9 ? kNames[soilType] : "this") + " layer";
}

// Reads a layer. lrfdMethod: the project is designed by LRFD, so the layer's
// resistance factors must be in the file (a line of an earlier form without
// them is refused instead of being given factors of 1).
void ReadLayer(TWordReader& reader, TGridTable& d, int row, bool si, bool lrfdMethod) {
  const std::string layer = std::to_string(row + 1);
  const int soilCode = reader.ReadInteger();
  if (soilCode < 1 || soilCode > 9) reader.Refuse("is not a soil type 1 to 9 (layer " + layer + ")");
  d.Cells(kLayerSoilType, row).SetAsInteger(soilCode);
  d.Cells(kLayerDepth, row).SetAsFloat(Ruled(reader, nullptr, "the bottom depth of layer " + layer));
  reader.RefuseWordsLeftOnLine("the soil type and bottom depth of layer " + layer);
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
      // that holds the full count of values. Under ASD they are unused and
      // keep the default 1; an LRFD project needs them.
      if (lrfd && !full) {
        if (lrfdMethod)
          reader.Refuse("ends " + LayerLine(row + 1, r) + " without " + LayerValue(v.name, row + 1, r) +
                        ", which the LRFD design method needs; add the factors to the line");
        continue;
      }
      long double value = 0;
      if (v.source == TSource::Placeholder) {
        value = reader.ReadFloat();
        const std::string what = LayerValue(("the " + std::string(v.name)).c_str(), row + 1, r);
        Check(reader, value, nullptr, what);
        if (value != 0)
          reader.Refuse("as " + what + " cannot be kept: the program keeps no " + v.name + " for " +
                        SoilName(soilType) + " and writes 0 there, which would change the results");
      } else if (v.source == TSource::Soil) {
        value = ReadCell(reader, soil->Cells(v.column, r));
      } else {
        value = ReadCell(reader, d.Cells(LayerColumn(v.source), row));
      }
      if (v.source != TSource::Placeholder)
        Check(reader, value, RuleOf(v, si), LayerValue(v.name, row + 1, r));
      if (i == 0) full = reader.WordCount() == layout.size();
    }
    reader.RefuseWordsLeftOnLine(LayerLine(row + 1, r));
  }
  if (soilType == 1 || soilType == 2 || soilType == 3) {
    int column = kClayAlpha;
    if (soilType == 1) {
      column = Choice(reader, common::kSandSelector, "the K or beta selector of layer " + layer) == 1
                   ? kSandKo
                   : kSandBeta;
      reader.RefuseWordsLeftOnLine("the K or beta selector of layer " + layer);
    }
    for (int r = 0; r < 2; ++r)
      Check(reader, ReadCell(reader, soil->Cells(column, r)), kSideCoefficientRule,
            LayerValue("the side coefficient", row + 1, r));
    // The program takes a sand whose K and beta are all 0 as one whose beta
    // is derived from the depth; the K selector with no K cannot be kept.
    if (soilType == 1 && column == kSandKo && soil->Cells(kSandKo, 0).AsFloat() == 0 &&
        soil->Cells(kSandKo, 1).AsFloat() == 0)
      reader.Refuse("cannot be kept as the side coefficient K of layer " + layer +
                    ": with K 0 at the top and at the bottom the program derives beta instead (selector 2); "
                    "give K, or choose the beta selector");
    reader.RefuseWordsLeftOnLine("the side coefficients of layer " + layer);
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
  out += std::to_string(d.RowCount()) + " " + Real(data.FWaterDepth) + " " + Real(loadOrLength) + " " +
         Real(data.FSafetySide) + " " + Real(data.FSafetyBase) + kLineEnd;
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
  if (!common::writeFileSafely(path, contents, error, options))
    throw EInOutError("Cannot save the project: " + error);
}

void ReadProjectFile(TProgramData& data, TWordReader& reader, bool currentFormat) {
  using namespace common;
  TGridTable& d = data.Tables().D();
  data.FTitle = reader.ReadLine();
  data.SetUnits(Choice(reader, kUnitSystem, "the unit system"));
  reader.RefuseWordsLeftOnLine("the unit system");
  const bool si = data.FUnits == 2;
  data.FDesignControl = Choice(reader, kDesignControl, "the design control");
  data.FLoadingType = Choice(reader, kLoading, "the type of loading");
  data.FUpliftFactor = Ruled(reader, kUpliftFactorLimit.rule, kUpliftFactorLimit.name);
  data.FOutputIncrement = Ruled(reader, kOutputIncrementLimit.rule, kOutputIncrementLimit.name);
  data.FCurrentFormat = currentFormat;
  if (currentFormat) {
    data.FSandEndBearing = Choice(reader, kEndBearingOption, "the end bearing in sands option");
    data.FDesignMethod = Choice(reader, kDesignMethod, "the design method");
    reader.RefuseWordsLeftOnLine("the control values");
  } else {
    // Earlier versions wrote four or five values; a line of six is taken as
    // the current form (so converting a current file is harmless). A value
    // beyond the sixth has no place in either form and is refused.
    data.FSandEndBearing = 1;
    std::size_t count = reader.WordCount();
    if (count >= 5)
      data.FSandEndBearing = Choice(reader, kEndBearingOption, "the end bearing in sands option");
    if (count >= 6) data.FDesignMethod = Choice(reader, kDesignMethod, "the design method");
    reader.RefuseWordsLeftOnLine("the control values");
  }
  for (std::size_t i = 0; i < data.FShaft.size(); ++i) {
    const TValueLimit limit = ShaftValueLimit(static_cast<int>(i), si);
    data.FShaft[i] = Ruled(reader, limit.rule, limit.name);
  }
  reader.RefuseWordsLeftOnLine("the shaft values");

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
  data.FWaterDepth = Ruled(reader, kWaterDepthLimit.rule, kWaterDepthLimit.name);
  if (data.FDesignControl == 1) {
    data.FDesignLoad = Ruled(reader, kDesignLoadLimit.rule, kDesignLoadLimit.name);
    data.FShaftLength = 0;
  } else {
    data.FShaftLength = Ruled(reader, kShaftLengthLimit.rule, kShaftLengthLimit.name);
    data.FDesignLoad = 0;
  }
  const TValueLimit side = SafetyFactorLimit(data.FDesignMethod, true);
  const TValueLimit base = SafetyFactorLimit(data.FDesignMethod, false);
  data.FSafetySide = Ruled(reader, side.rule, side.name);
  data.FSafetyBase = Ruled(reader, base.rule, base.name);
  reader.RefuseWordsLeftOnLine("the layer count line");
  for (int row = 0; row < layers; ++row) ReadLayer(reader, d, row, si, data.FDesignMethod == 1);
  reader.RefuseMoreWords("the last of the " + std::to_string(layers) + " layers the layer count announces");
}

TUpgradeResult UpgradeProjectFile(const std::filesystem::path& path, bool earlierVersion) {
  // A project whose mode bits allow no writing is one its owner protected:
  // it is refused by those bits, not by whether this process could replace
  // it anyway (root can, and renaming over it needs only the folder).
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return {false, true, std::string("the project is read-only (mode ") + mode + "): it is left as it was"};
  }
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
