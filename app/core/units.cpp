// Unit tags: their conversion factors between the English and SI systems and
// their labels, and the switch of a whole project from one system to the
// other.
#include "app/core/units.h"

#include <algorithm>
#include <cmath>

namespace vardo {
namespace {

// A token of a tag and the base unit it stands for.
struct TToken {
  std::string_view text;
  int unit;
};

// Tokens in the order the table label rule searches them: the numbered
// forces, every remaining "F", the numbered lengths, every remaining "L".
constexpr std::array<TToken, 10> kTableTokens{{{"F2", 2},
                                               {"F1", 1},
                                               {"F4", 6},
                                               {"F5", 7},
                                               {"F6", 9},
                                               {"F", 0},
                                               {"L3", 8},
                                               {"L2", 5},
                                               {"L1", 4},
                                               {"L", 3}}};
// The entry field replaces only the first of these that occurs, else every
// bare letter.
constexpr std::array<TToken, 5> kEntryForces{{{"F6", 9}, {"F5", 7}, {"F4", 6}, {"F2", 2}, {"F1", 1}}};
constexpr std::array<TToken, 3> kEntryLengths{{{"L2", 5}, {"L1", 4}, {"L3", 8}}};

// Replaces every occurrence of `token` in `text`, left to right, by `label`.
void ReplaceAll(std::string& text, std::string_view token, std::string_view label) {
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + label.size())) {
    text.replace(at, token.size(), label);
  }
}

// Returns the base unit of force token digit `d` ("F" alone is "F0"), or -1.
int ForceUnit(char d) {
  switch (d) {
    case '0': return 0;
    case '1': return 1;
    case '2': return 2;
    case '4': return 6;
    case '5': return 7;
    case '6': return 9;
    default: return -1;
  }
}

// Returns the base unit of length token digit `d` ("L" alone is "L0"), or -1.
int LengthUnit(char d) {
  switch (d) {
    case '0': return 3;
    case '1': return 4;
    case '2': return 5;
    case '3': return 8;
    default: return -1;
  }
}

// Reads the power written after a token: "^" and one digit, or a
// superscript two or three; removes it from `rest`. Returns 1 without one.
int ReadPower(std::string_view& rest) {
  if (rest.size() >= 2 && rest[0] == '^' && rest[1] >= '0' && rest[1] <= '9') {
    int power = rest[1] - '0';
    rest.remove_prefix(2);
    return power;
  }
  if (rest.starts_with("\u00B2")) {
    rest.remove_prefix(2);
    return 2;
  }
  if (rest.starts_with("\u00B3")) {
    rest.remove_prefix(2);
    return 3;
  }
  return 1;
}

// Reads a token of `letter` at the start of `term` with its power and
// returns its base factor raised to the power; `unitOf` maps the token's
// digit to its base unit, a letter without a digit being `bareUnit`.
long double TokenValue(std::string_view& term, int (*unitOf)(char), int bareUnit) {
  int unit = term.size() >= 2 ? unitOf(term[1]) : -1;
  term.remove_prefix(unit < 0 ? 1 : 2);
  if (unit < 0) unit = bareUnit;
  int power = ReadPower(term);
  return std::pow(kBaseUnits[unit].factor, static_cast<long double>(power));
}

// Returns the English-per-SI value of one term: an optional force token and
// an optional length token, each with an optional power. The two tokens are
// separated by one character (as in "F*L2"); an empty term is 1.
long double TermValue(std::string_view term) {
  long double value = 1;
  if (term.starts_with('F')) {
    value *= TokenValue(term, ForceUnit, 0);
    if (!term.empty()) term.remove_prefix(1);  // the separator before a length token
  }
  if (term.starts_with('L')) value *= TokenValue(term, LengthUnit, 3);
  return value;
}

}  // namespace

std::string BaseUnitLabel(int index, int system) {
  const TBaseUnit& unit = kBaseUnits.at(static_cast<std::size_t>(index));
  switch (system) {
    case kEnglishUnits: return unit.english;
    case kSIUnits: return unit.si;
    default: return unit.symbolic;
  }
}

long double TagEnglishPerSI(std::string_view tag) {
  std::size_t slash = tag.find('/');
  if (slash == std::string_view::npos) return TermValue(tag);
  return TermValue(tag.substr(0, slash)) / TermValue(tag.substr(slash + 1));
}

long double TagFactor(std::string_view tag, int from, int to) {
  if (from == to || from == kSymbolicUnits || to == kSymbolicUnits) return 1;
  long double englishPerSI = TagEnglishPerSI(tag);
  return from == kSIUnits ? englishPerSI : 1 / englishPerSI;
}

std::string TableUnitLabel(std::string_view tag, int system) {
  std::string label(tag);
  for (const TToken& token : kTableTokens) {
    ReplaceAll(label, token.text, BaseUnitLabel(token.unit, system));
  }
  return label;
}

std::string EntryUnitLabel(std::string_view tag, int system) {
  std::string label(tag);
  if (system == kSymbolicUnits) return label;
  // Replaces the first of `tokens` found in the label, else every bare `letter`.
  auto replaceOneKind = [&](const auto& tokens, std::string_view letter, int bareUnit) {
    auto found = std::find_if(tokens.begin(), tokens.end(), [&](const TToken& token) {
      return label.find(token.text) != std::string::npos;
    });
    if (found != tokens.end()) {
      ReplaceAll(label, found->text, BaseUnitLabel(found->unit, system));
    } else {
      ReplaceAll(label, letter, BaseUnitLabel(bareUnit, system));
    }
  };
  replaceOneKind(kEntryForces, "F", 0);
  replaceOneKind(kEntryLengths, "L", 3);
  return label;
}

int ClampProjectUnits(int system) { return std::clamp(system, kEnglishUnits, kSIUnits); }

TProjectFieldFactors ProjectFieldFactors(int from, int to) {
  if (from == to) return {};
  if (to == kEnglishUnits) {
    return {3.280839895L, 224.8089237L / (39.37007874L * 39.37007874L), 0.1124044745L};
  }
  return {0.3048L, 0.00444822199911631L / (0.0254L * 0.0254L), 8.896442997026778L};
}

int SwitchUnitSystem(int& units, int requested, const TUnitSwitchSteps& steps) {
  int system = ClampProjectUnits(requested);
  int before = units;
  units = system;
  if (steps.switchTables) steps.switchTables(system);
  if (system != before && steps.convertFields) {
    steps.convertFields(ProjectFieldFactors(before, system));
  }
  if (steps.reloadDialogs) steps.reloadDialogs();
  return before;
}

}  // namespace vardo
