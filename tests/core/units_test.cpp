// Tests of the unit tags (factors and labels) and of the switch of a
// project's unit system.
#include "app/core/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vardo {
namespace {

// Expects `actual` within `relative` of `expected`.
void ExpectRelative(long double actual, long double expected, long double relative) {
  EXPECT_LE(std::fabs(actual - expected), std::fabs(expected) * relative)
      << "actual " << static_cast<double>(actual) << " expected " << static_cast<double>(expected);
}

struct FactorCase {
  const char* tag;
  long double englishPerSI;  // the SI to English multiplier
};

class TagFactors : public ::testing::TestWithParam<FactorCase> {};

TEST_P(TagFactors, EnglishPerSIAndBack) {
  const FactorCase& c = GetParam();
  SCOPED_TRACE(c.tag);
  ExpectRelative(TagFactor(c.tag, kSIUnits, kEnglishUnits), c.englishPerSI, 1e-8L);
  ExpectRelative(TagFactor(c.tag, kEnglishUnits, kSIUnits), 1 / c.englishPerSI, 1e-8L);
  // Nothing converts within a system or to or from the symbolic system.
  EXPECT_EQ(TagFactor(c.tag, kEnglishUnits, kEnglishUnits), 1);
  EXPECT_EQ(TagFactor(c.tag, kSIUnits, kSIUnits), 1);
  EXPECT_EQ(TagFactor(c.tag, kSymbolicUnits, kEnglishUnits), 1);
  EXPECT_EQ(TagFactor(c.tag, kSIUnits, kSymbolicUnits), 1);
}

// Each value is the product of the base factors of the tag's tokens, raised
// to their powers: lbs 224.8089237, kips 0.2248089237, tons 0.1124044745,
// in 39.37007874 per m, in 0.03937007874 per mm, ft 3.280839895 per m,
// lb-sec2/in 5.7101483 per Mg, slug 68.364249 per Mg.
INSTANTIATE_TEST_SUITE_P(
    Tags, TagFactors,
    ::testing::Values(FactorCase{"L2", 3.280839895L}, FactorCase{"L", 39.37007874L},
                      FactorCase{"L0", 39.37007874L}, FactorCase{"L1", 0.03937007874L},
                      FactorCase{"L3", 1.0L}, FactorCase{"F", 224.8089237L}, FactorCase{"F0", 224.8089237L},
                      FactorCase{"F1", 0.2248089237L}, FactorCase{"F2", 0.1124044745L},
                      FactorCase{"F4", 5.7101483L}, FactorCase{"F5", 1.0L}, FactorCase{"F6", 68.364249L},
                      // 224.8089237 / 3.280839895^2 = 224.8089237 / 10.76391042 = 20.88543243
                      FactorCase{"F/L2^2", 20.88543243L},
                      // 224.8089237 / 3.280839895^3 = 224.8089237 / 35.31466672 = 6.365879805
                      FactorCase{"F/L2^3", 6.365879805L},
                      // 224.8089237 / 39.37007874^2 = 224.8089237 / 1550.0031 = 0.1450377252
                      FactorCase{"F/L^2", 0.1450377252L},
                      // the entry field's superscript two is the same power
                      FactorCase{"F/L\u00B2", 0.1450377252L},
                      // a force and a length token in one term, one separator between:
                      // tons-ft per kN-m = 0.1124044745 * 3.280839895
                      FactorCase{"F2*L2", 0.3687810843L},
                      // a power on a force token: lbs^2 per kN^2
                      FactorCase{"F^2", 50539.05209L}, FactorCase{"deg", 1.0L}, FactorCase{"", 1.0L}));

struct ConversionCase {
  const char* tag;
  long double english;
  long double si;
  long double relative;  // the precision the figures are given to
};

class Conversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversions, BothWays) {
  const ConversionCase& c = GetParam();
  SCOPED_TRACE(c.tag);
  ExpectRelative(c.english * TagFactor(c.tag, kEnglishUnits, kSIUnits), c.si, c.relative);
  ExpectRelative(c.si * TagFactor(c.tag, kSIUnits, kEnglishUnits), c.english, c.relative);
}

INSTANTIATE_TEST_SUITE_P(Values, Conversions,
                         ::testing::Values(ConversionCase{"L2", 10.0L, 3.048L, 1e-10L},       // 10 ft
                                           ConversionCase{"F/L2^2", 100.0L, 4.7880L, 2e-5L},  // 100 psf
                                           ConversionCase{"F/L2^3", 120.0L, 18.850L, 5e-5L},  // 120 pcf
                                           ConversionCase{"F/L^2", 3600000.0L, 24821128.0L,
                                                          1e-7L},                            // 3600000 psi
                                           ConversionCase{"F2", 100.0L, 889.644L, 1e-6L}));  // 100 tons

struct LabelCase {
  const char* tag;
  int system;
  const char* table;
  const char* entry;
};

class Labels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(Labels, TableAndEntryRules) {
  const LabelCase& c = GetParam();
  SCOPED_TRACE(std::string(c.tag) + " in system " + std::to_string(c.system));
  EXPECT_EQ(TableUnitLabel(c.tag, c.system), c.table);
  EXPECT_EQ(EntryUnitLabel(c.tag, c.system), c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, Labels,
    ::testing::Values(
        LabelCase{"F/L2^2", 1, "lbs/ft^2", "lbs/ft^2"}, LabelCase{"F/L2^2", 2, "kN/m^2", "kN/m^2"},
        LabelCase{"F/L2^2", 3, "F/L^2", "F/L2^2"}, LabelCase{"F/L2^3", 1, "lbs/ft^3", "lbs/ft^3"},
        LabelCase{"F/L2^3", 2, "kN/m^3", "kN/m^3"}, LabelCase{"F/L^2", 1, "lbs/in^2", "lbs/in^2"},
        LabelCase{"F/L^2", 2, "kN/m^2", "kN/m^2"}, LabelCase{"F/L\u00B2", 1, "lbs/in\u00B2", "lbs/in\u00B2"},
        LabelCase{"F/L\u00B2", 2, "kN/m\u00B2", "kN/m\u00B2"}, LabelCase{"L2", 1, "ft", "ft"},
        LabelCase{"L2", 2, "m", "m"}, LabelCase{"L", 1, "in", "in"}, LabelCase{"L", 2, "m", "m"},
        LabelCase{"F2", 1, "tons", "tons"}, LabelCase{"F2", 2, "kN", "kN"}, LabelCase{"F2", 3, "F", "F2"},
        LabelCase{"deg", 1, "deg", "deg"}, LabelCase{"deg", 2, "deg", "deg"},
        LabelCase{"F1", 1, "kips", "kips"},
        // The entry field searches "F5" before "F4" and replaces that kind only.
        LabelCase{"F4/F5", 1, "lb-sec2/in/sec", "F4/sec"}, LabelCase{"F6", 2, "Mg", "Mg"},
        LabelCase{"L3", 1, "rad", "rad"},
        // Likewise it replaces one kind of length token only: the first numbered
        // length found, leaving a bare "L"; the table replaces every token.
        LabelCase{"L1/L", 1, "in/in", "in/L"}, LabelCase{"L1/L", 2, "mm/m", "mm/L"},
        LabelCase{"F2*F", 1, "tons*lbs", "tons*F"}));

TEST(Units, BaseUnitLabels) {
  EXPECT_EQ(BaseUnitLabel(6, kEnglishUnits), "lb-sec2/in");
  EXPECT_EQ(BaseUnitLabel(4, kSIUnits), "mm");
  EXPECT_EQ(BaseUnitLabel(7, kSymbolicUnits), "T");
}

// Records what a switch of unit system did to a project.
struct SwitchRecord {
  std::vector<int> tables;
  std::vector<TProjectFieldFactors> fields;
  int reloads = 0;
  TUnitSwitchSteps Steps() {
    return {[this](int s) { tables.push_back(s); },
            [this](const TProjectFieldFactors& f) { fields.push_back(f); }, [this] { ++reloads; }};
  }
};

TEST(SwitchUnitSystem, EnglishToSIConvertsTablesFieldsThenReloadsDialogs) {
  int units = kEnglishUnits;
  SwitchRecord record;
  EXPECT_EQ(SwitchUnitSystem(units, kSIUnits, record.Steps()), kEnglishUnits);
  EXPECT_EQ(units, kSIUnits);
  EXPECT_EQ(record.tables, std::vector<int>{kSIUnits});
  ASSERT_EQ(record.fields.size(), 1u);
  EXPECT_EQ(record.fields[0].length, 0.3048L);
  // lbs/in^2 to kN/m^2: 0.00444822199911631 kN per lb / 0.0254^2 m^2 per in^2
  ExpectRelative(record.fields[0].stress, 6.894757888L, 1e-9L);
  // a design load of 100 tons is 889.644 kN
  ExpectRelative(100 * record.fields[0].force, 889.644L, 1e-6L);
  EXPECT_EQ(record.reloads, 1);
}

TEST(SwitchUnitSystem, SIToEnglishUsesTheEnglishFactors) {
  int units = kSIUnits;
  SwitchRecord record;
  SwitchUnitSystem(units, kEnglishUnits, record.Steps());
  ASSERT_EQ(record.fields.size(), 1u);
  // 3.048 m is 10 ft again
  ExpectRelative(3.048L * record.fields[0].length, 10.0L, 1e-10L);
  // 224.8089237 lbs per kN / 39.37007874^2 in^2 per m^2
  ExpectRelative(record.fields[0].stress, 0.1450377252L, 1e-9L);
  EXPECT_EQ(record.fields[0].force, 0.1124044745L);
}

TEST(SwitchUnitSystem, TheSystemInForceChangesNoField) {
  for (int system : {kEnglishUnits, kSIUnits}) {
    SCOPED_TRACE(system);
    int units = system;
    SwitchRecord record;
    EXPECT_EQ(SwitchUnitSystem(units, system, record.Steps()), system);
    EXPECT_EQ(units, system);
    // The tables are still told (each leaves itself alone when already in
    // the system) and the dialogs reload, but no field is converted.
    EXPECT_EQ(record.tables, std::vector<int>{system});
    EXPECT_TRUE(record.fields.empty());
    EXPECT_EQ(record.reloads, 1);
  }
}

TEST(SwitchUnitSystem, ClampsTheRequestToEnglishOrSI) {
  struct Case {
    int from, requested, result;
  };
  for (const Case& c : {Case{1, 3, 2}, Case{1, 99, 2}, Case{2, 0, 1}, Case{2, -5, 1}, Case{2, 3, 2}}) {
    SCOPED_TRACE(c.requested);
    int units = c.from;
    SwitchRecord record;
    SwitchUnitSystem(units, c.requested, record.Steps());
    EXPECT_EQ(units, c.result);
    EXPECT_EQ(record.tables, std::vector<int>{c.result});
    EXPECT_EQ(record.fields.size(), c.from == c.result ? 0u : 1u);
  }
}

TEST(SwitchUnitSystem, EmptyStepsAreSkipped) {
  int units = kEnglishUnits;
  EXPECT_EQ(SwitchUnitSystem(units, kSIUnits, {}), kEnglishUnits);
  EXPECT_EQ(units, kSIUnits);
}

}  // namespace
}  // namespace vardo
