// The graph model (see graph_plot.h): curve lists, default names, the palette
// and the unit labels of the axes.
#include "app/graphics/graph_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/units.h"

namespace vardo {
namespace {

// Replaces every occurrence of `token` in `text` by `label`.
void ReplaceAll(std::string& text, const std::string& token, const std::string& label) {
  for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + label.size()))
    text.replace(at, token.size(), label);
}

// Replaces the first token of `tokens` (with its base unit) present in
// `text` wherever it occurs; the last entry, the bare letter, always applies.
template <std::size_t N>
void ReplaceFirstKind(std::string& text, const std::array<std::pair<const char*, int>, N>& tokens,
                      int system) {
  for (const auto& [token, unit] : tokens) {
    if (text.find(token) != std::string::npos) {
      ReplaceAll(text, token, BaseUnitLabel(unit, system));
      return;
    }
  }
}

// Resizes a list of lines: new line k (from 1) gets Value k and as many
// points (0, 0) as the first line.
void ResizeLines(std::vector<TLine>& lines, int n) {
  const auto count = static_cast<std::size_t>(std::max(n, 0));
  const std::size_t points = lines.empty() ? 0 : lines.front().Points.size();
  while (lines.size() > count) lines.pop_back();
  while (lines.size() < count) {
    TLine line;
    line.Value = static_cast<long double>(lines.size() + 1);
    line.Points.resize(points);
    lines.push_back(std::move(line));
  }
}

void ResizePoints(std::vector<TLine>& lines, int n) {
  for (TLine& line : lines) line.Points.resize(static_cast<std::size_t>(std::max(n, 0)));
}

}  // namespace

TColor PaletteColor(int position) {
  const int n = static_cast<int>(kPalette.size());
  return kPalette[static_cast<std::size_t>(((position % n) + n) % n)];
}

std::string UnitLabel(const std::string& tag, int system) {
  if (system != kEnglishUnits && system != kSIUnits) return tag;
  std::string label = tag;
  // Base units of units.h: 0 lbs, 1 kips, 2 tons (kN); 3 in (m), 4 in (mm), 5 ft (m).
  static constexpr std::array<std::pair<const char*, int>, 3> kForces{{{"F2", 2}, {"F1", 1}, {"F", 0}}};
  static constexpr std::array<std::pair<const char*, int>, 3> kLengths{{{"L2", 5}, {"L1", 4}, {"L", 3}}};
  ReplaceFirstKind(label, kForces, system);
  ReplaceFirstKind(label, kLengths, system);
  return label;
}

std::string AxisCaption(const std::string& caption, const std::string& units, int system) {
  if (units.empty()) return caption;
  return caption + " (" + UnitLabel(units, system) + ")";
}

std::string GeneralNumber(long double v, int digits) {
  if (v == 0) return "0";  // also -0
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, v);
  std::string text = buffer;
  // C writes "1.5e-05"; the program writes "1.5E-5".
  const auto e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  std::string exponent = text.substr(e + 1);
  std::string sign = exponent[0] == '-' ? "-" : "";
  exponent.erase(0, exponent.find_first_not_of("+-"));
  exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
  return mantissa + "E" + sign + exponent;
}

void TGraphPlot::SetLineCount(int n) { ResizeLines(FLines, n); }

int TGraphPlot::PointCount() const {
  return FLines.empty() ? 0 : static_cast<int>(FLines.front().Points.size());
}

void TGraphPlot::SetPointCount(int n) { ResizePoints(FLines, n); }

void TGraphPlot::SetLayerLineCount(int n) { ResizeLines(FLayerLines, n); }

void TGraphPlot::SetLayerPointCount(int n) { ResizePoints(FLayerLines, n); }

std::string TGraphPlot::GetLineName(int i) const {
  const TLine& line = Lines(i);
  if (!line.Name.empty()) return line.Name;
  if (i < static_cast<int>(LegendNames.size())) return LegendNames[static_cast<std::size_t>(i)];
  return CurveName + GeneralNumber(line.Value, 15);
}

void TGraphPlot::ActivateCurves() {
  for (int i = 0; i < LineCount(); ++i)
    FLines[static_cast<std::size_t>(i)].Active = !LimitActive || i < kMaxActiveCurves;
}

std::vector<int> TGraphPlot::LegendItems() const {
  std::vector<int> items;
  for (int i = 0; i < LineCount(); ++i)
    if (FLines[static_cast<std::size_t>(i)].Active) items.push_back(i);
  return items;
}

void TGraphPlot::SetUnits(int units) { FUnits = std::clamp(units, 1, 3); }


std::string GraphName(const TGraphPlot& plot) {
  auto trimmed = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
  };
  std::string name = !plot.Caption.empty() ? plot.Caption
                                           : trimmed(plot.XCaption) + " vs " + trimmed(plot.YCaption);
  if (!trimmed(plot.Title).empty()) name += " - " + trimmed(plot.Title);
  return name;
}

}  // namespace vardo
