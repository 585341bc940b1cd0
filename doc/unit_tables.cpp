// Writes the user's manual's table of every column of the program's data
// tables (the soil layer table and the soil table of each soil type) with
// its unit in English and SI and the values the project reader allows, as an
// HTML fragment on standard output. It reads the program's own definitions
// (app/tables/table_definitions.cpp for the headers and unit tags,
// app/project/value_rules.cpp for the limits), so the manual cannot name a
// unit or a limit the program does not have: ./dev docs puts the fragment
// into doc/users-manual.html and the test Docs.GeneratedPartsAreCurrent
// compares the two.
//
// With --values it writes instead the range of every single value of the
// project (the shaft, the design control, the loading, the factors, the water
// table, the output increment) in words made from the rule's own numbers,
// one line per value: KEY, English range, SI range separated by tabs; the
// manual's chapter of the project's values is written from them.
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/core/units.h"
#include "app/project/value_rules.h"
#include "app/tables/column_types.h"
#include "app/tables/table_definitions.h"
#include "common/project_rules.h"

namespace {

using namespace vardo;

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// The header lines of a column as one caption.
std::string Caption(const TColumn& c) {
  std::string text;
  for (const std::string& line : c.GetHeader()) {
    std::size_t a = line.find_first_not_of(' ');
    if (a == std::string::npos) continue;
    std::size_t b = line.find_last_not_of(' ');
    if (!text.empty() && text.back() != '-') text += ' ';
    text += line.substr(a, b - a + 1);
  }
  if (!text.empty() && (text.back() == ',' || text.back() == ':')) text.pop_back();
  // Runs of blanks inside a header line read as one.
  std::string caption;
  for (char ch : text)
    if (ch != ' ' || caption.empty() || caption.back() != ' ') caption += ch;
  return caption.empty() ? "(no caption)" : caption;
}

// The unit of a column in a system: its tag's label, or for an untagged
// column the unit its rule implies.
std::string Unit(const TColumn& c, const common::ValueRule* rule, int system) {
  if (const auto* real = dynamic_cast<const TFloatColumn*>(&c); real != nullptr && !real->UnitTag.empty())
    return TableUnitLabel(real->UnitTag, system);
  if (rule == &common::kAngle) return "degrees";
  if (rule == &common::kRqd) return "%";
  return "–";
}

std::string Allowed(const common::ValueRule* rule) {
  return rule != nullptr ? rule->allowed : "any value up to 1e20 in magnitude";
}

void Row(const TColumn& c, const common::ValueRule* english, const common::ValueRule* si,
         const std::string& extra) {
  std::string allowed = Allowed(english);
  if (si != english) allowed += " (SI: " + Allowed(si) + ")";
  if (const auto* integer = dynamic_cast<const TIntColumn*>(&c);
      integer != nullptr && integer->MaxValue != INT32_MAX)
    allowed += "; whole numbers " + std::to_string(integer->MinValue) + " to " + std::to_string(integer->MaxValue);
  if (const auto* choice = dynamic_cast<const TEnumColumn*>(&c); choice != nullptr) {
    allowed += ":";
    for (std::size_t i = 0; i < choice->Items().size(); ++i)
      allowed += (i == 0 ? " " : "; ") + std::to_string(i + 1) + " " + choice->Items()[i];
  }
  if (!extra.empty()) allowed += extra;
  std::printf("<tr><td>%s</td><td class=\"u\">%s</td><td class=\"u\">%s</td><td>%s</td></tr>\n", Escape(Caption(c)).c_str(),
              Escape(Unit(c, english, kEnglishUnits)).c_str(), Escape(Unit(c, si, kSIUnits)).c_str(),
              Escape(allowed).c_str());
}

// Returns a number as the manual writes it: up to 15 significant digits, no
// exponent below 1e15.
std::string Number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

// Returns the range of a rule in words made from its numbers, not from its
// message text, so that a changed bound changes the manual: "0 to 90",
// "at least 1", "more than 0", "0 or more", "0 (not given) or at least 1".
std::string RangeWords(const common::ValueRule* rule) {
  if (rule == nullptr) return "any value";
  std::string words;
  if (rule->high >= common::kLargestValue)
    words = rule->lowOpen   ? "more than " + Number(rule->low)
            : rule->low == 0 ? std::string("0 or more")
                             : "at least " + Number(rule->low);
  else
    words = (rule->lowOpen ? "more than " + Number(rule->low) + ", at most " : Number(rule->low) + " to ") +
            Number(rule->high);
  return rule->zeroToo ? "0 (not given) or " + words : words;
}

// Writes the --values lines.
void Values() {
  const auto line = [](const char* key, const common::ValueRule* english, const common::ValueRule* si) {
    std::printf("%s\t%s\t%s\n", key, RangeWords(english).c_str(), RangeWords(si).c_str());
  };
  const char* const shaft[] = {"DSTART", "DIALIM", "RATIO", "BELANG", "TOPLEN", "BS", "Ec"};
  for (int k = 0; k < 7; ++k) line(shaft[k], ShaftValueLimit(k, false).rule, ShaftValueLimit(k, true).rule);
  line("DGH", kShaftLengthLimit.rule, kShaftLengthLimit.rule);
  line("P", kDesignLoadLimit.rule, kDesignLoadLimit.rule);
  line("uplift", kUpliftFactorLimit.rule, kUpliftFactorLimit.rule);
  line("FS-ASD", SafetyFactorLimit(2, true).rule, SafetyFactorLimit(2, true).rule);
  line("FS-LRFD", SafetyFactorLimit(1, true).rule, SafetyFactorLimit(1, true).rule);
  line("WTD", kWaterDepthLimit.rule, kWaterDepthLimit.rule);
  line("increment", kOutputIncrementLimit.rule, kOutputIncrementLimit.rule);
}

void Head(const std::string& caption) {
  std::printf("<tr><th colspan=\"4\">%s</th></tr>\n", Escape(caption).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // --entry TAG...: the unit of each entry field's tag, as the field shows it,
  // one line per tag: TAG, English, SI separated by tabs.
  if (argc > 1 && std::string(argv[1]) == "--entry") {
    for (int i = 2; i < argc; ++i)
      std::printf("%s\t%s\t%s\n", argv[i], EntryUnitLabel(argv[i], kEnglishUnits).c_str(),
                  EntryUnitLabel(argv[i], kSIUnits).c_str());
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "--values") {
    Values();
    return 0;
  }
  TProjectTables tables;
  std::printf("<table class=\"units\">\n<tr><th>Column</th><th>English</th><th>SI</th><th>Allowed</th></tr>\n");

  const TGridTable& layers = tables.D();
  Head(layers.Caption + " (one row per layer)");
  for (int col = 0; col < layers.ColumnCount(); ++col) {
    const TColumn& c = layers.Columns(col);
    if (col == kLayerSoilType) {
      std::printf("<tr><td>%s</td><td>–</td><td>–</td><td>one of the nine soil types below</td></tr>\n",
                  Escape(Caption(c)).c_str());
      continue;
    }
    if (col == kLayerDepth) {
      Row(c, nullptr, nullptr, "; below the bottom of the layer above (the ground surface, 0, for the first)");
      continue;
    }
    if (col == kLayerData) {
      std::printf("<tr><td>%s</td><td>–</td><td>–</td><td>the button that opens the layer's soil table</td></tr>\n",
                  Escape(Caption(c)).c_str());
      continue;
    }
    for (const TLineValue& v : DataLine(1))
      if (v.source != TSource::Soil && v.source != TSource::Placeholder && LayerColumn(v.source) == col)
        Row(c, v.rule, v.rule,
            col == kLayerMaxSide   ? "; 0: no limit"
            : col == kLayerMaxEnd  ? "; 0: no limit; a negative value fixes the unit base resistance at its size"
                                   : "");
  }

  for (int soil = 1; soil <= kSoilTypeCount; ++soil) {
    const TGridTable* t = tables.SoilTemplate(soil);
    Head(std::to_string(soil) + ": " + t->Caption + " (row 1 the top of the layer, row 2 its bottom)");
    for (int col = 0; col < t->ColumnCount(); ++col) {
      const TColumn& c = t->Columns(col);
      const common::ValueRule* english = nullptr;
      const common::ValueRule* si = nullptr;
      bool found = false;
      for (const TLineValue& v : DataLine(soil)) {
        if (v.source == TSource::Soil && v.column == col) {
          english = RuleOf(v, false);
          si = RuleOf(v, true);
          found = true;
        }
      }
      const bool coefficient = (soil == 1 && (col == kSandKo || col == kSandBeta)) ||
                               ((soil == 2 || soil == 3) && col == kClayAlpha);
      if (!found && coefficient) english = si = kSideCoefficientRule;
      std::string extra;
      if (coefficient || (soil >= 8 && col == 2)) extra = "; 0: derived by the engine";
      if ((soil == 2 || soil == 3) && col == 4) extra = "; 0: derived from the cohesion";
      Row(c, english, si, extra);
    }
  }
  std::printf("</table>\n");
  return 0;
}
