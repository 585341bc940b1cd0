// The project file: the writer's exact bytes (number texts, placeholders,
// trailing blanks, CR LF), the reader in current and earlier-version mode
// with its error behaviour, the atomic save, and open/save round trips of the
// example projects.
#include "app/project/project_file.h"
#include "common/safe_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/core/errors.h"
#include "tests/support/file_size_limit.h"
#include "app/project/program_data.h"
#include "app/tables/column_types.h"
#include "tests/support/comma_locale.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A temporary folder per test, removed afterwards.
class ProjectFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vardo_project_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Writes text as a project file and reads it into a fresh project.
  std::unique_ptr<TProgramData> Open(const std::string& text, bool currentFormat = true) {
    fs::path path = dir / "input.vrd";
    WriteBytes(path, text);
    return std::make_unique<TProgramData>(tables, path, currentFormat);
  }
  TGridTable& D() { return tables.D(); }
  TGridTable& Soil(int row) { return *D().Cells(kLayerData, row).AsTable(); }

  fs::path dir;
  TProjectTables tables;
};

// The first lines of a project: title, English units, design control 1
// (design load), compression, and the shaft line.
const std::string kHead = "Test\r\n1 \r\n1 1 1 1 1 2\r\n3 0 0 0 0 0 3600000\r\n";

TEST_F(ProjectFile, NewProjectIsWrittenByteForByte) {
  TProgramData data(tables);
  data.FFileName = (dir / "NewShaft.vrd").string();
  data.Write();
  // Line 3 holds design control 1: the shaft length is 0, so the design
  // load is written; the sand layer writes the beta selector (Ko bottom 0).
  EXPECT_EQ(ReadBytes(data.FFileName),
            "New Pile\r\n"
            "1 \r\n"
            "1 1 1 1 1 2\r\n"
            "0 0 0 0 0 0 0\r\n"
            "1 0 0 2.5 3\r\n"
            "1 0 \r\n"
            "0.0 0 0 0.0 0 0 0 1 1 \r\n"
            "0.0 0 0 0.0 0 0 0 1 1 \r\n"
            "2 \r\n"
            "0 0 \r\n");
  EXPECT_FALSE(tables.IsModified());
}

TEST_F(ProjectFile, RealsAreWrittenInGeneralFormatWithEightDigits) {
  TProgramData data(tables);
  long double values[] = {2.5L, 3, 0.0001L, 1e-5L, 123456789, 1.5e10L, 12345678.9L};
  for (std::size_t i = 0; i < 7; ++i) data.FShaft[i] = values[i];
  data.FWaterDepth = 1234567.891L;
  data.FDesignLoad = 0.0000012L;
  std::string text = FormatProjectFile(data);
  EXPECT_NE(text.find("\r\n2.5 3 0.0001 1E-5 1.2345679E8 1.5E10 12345679\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n1 1234567.9 1.2E-6 2.5 3\r\n"), std::string::npos) << text;
}

TEST_F(ProjectFile, NumbersUseAPointWhateverTheLocale) {
  testing::CommaLocale german;
  if (testing::CommaLocale::CDecimalPoint() != ',') GTEST_SKIP() << "no comma locale";
  TProgramData data(tables);
  data.FShaft[0] = 2.5L;
  data.FShaft[6] = 1234567.891L;
  Soil(0).Cells(0, 0).SetAsFloat(0.0000012L);
  data.FFileName = (dir / "comma.vrd").string();
  data.Write();
  std::string text = ReadBytes(data.FFileName);
  EXPECT_NE(text.find("\r\n2.5 0 0 0 0 0 1234567.9\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n0.0 1.2E-6 0 0.0 0 0 0 1 1 \r\n"), std::string::npos) << text;
  TProgramData reread(tables, data.FFileName, true);
  EXPECT_EQ(reread.ReadError(), "");
  EXPECT_EQ(reread.FShaft[0], 2.5L);
  EXPECT_EQ(Soil(0).Cells(0, 0).Text(), "1.2E-6");
}

TEST_F(ProjectFile, DesignControlFollowsTheShaftLength) {
  TProgramData data(tables);
  data.FDesignControl = 2;  // the user chose the shaft length, but left it 0
  data.FDesignLoad = 150;
  std::string text = FormatProjectFile(data);
  EXPECT_EQ(data.FDesignControl, 1);
  EXPECT_NE(text.find("\r\n1 1 1 1 1 2\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n1 0 150 2.5 3\r\n"), std::string::npos);
  data.FShaftLength = 40;
  text = FormatProjectFile(data);
  EXPECT_EQ(data.FDesignControl, 2);
  EXPECT_EQ(data.FDesignLoad, 0);  // cleared in the project
  EXPECT_NE(text.find("\r\n2 1 1 1 1 2\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n1 0 40 2.5 3\r\n"), std::string::npos);
}

TEST_F(ProjectFile, SandSelectorIsKWhenEitherRowHasKo) {
  TProgramData data(tables);
  TGridTable& sand = Soil(0);
  sand.Cells(4, 0).SetAsFloat(0.45L);
  sand.Cells(4, 1).SetAsFloat(0.35L);
  std::string text = FormatProjectFile(data);
  EXPECT_NE(text.find("\r\n2 \r\n0.45 0.35 \r\n"), std::string::npos) << text;
  // A K at the top only is a K that falls to 0 over the layer, not a beta:
  // written as beta it would change the side resistance.
  sand.Cells(3, 0).SetAsFloat(0.8L);
  text = FormatProjectFile(data);
  EXPECT_NE(text.find("\r\n1 \r\n0.8 0 \r\n"), std::string::npos) << text;
  sand.Cells(3, 1).SetAsFloat(0.6L);
  text = FormatProjectFile(data);
  EXPECT_NE(text.find("\r\n1 \r\n0.8 0.6 \r\n"), std::string::npos) << text;
}

TEST_F(ProjectFile, EveryLayerLineOfEverySoilType) {
  TProgramData data(tables);
  data.FShaftLength = 60;
  D().SetRowCount(9);
  for (int row = 0; row < 9; ++row) {
    D().Cells(kLayerSoilType, row).SetAsInteger(row + 1);
    D().Cells(kLayerDepth, row).SetAsFloat(10.0L * (row + 1));
    D().Cells(kLayerMaxSide, row).SetAsFloat(4000);
    D().Cells(kLayerMaxEnd, row).SetAsFloat(90000);
    D().Cells(kLayerLrfdSide, row).SetAsFloat(0.55L);
    // Soil table values: column c of row r holds 10 * (c + 1) + r + 1, so
    // each value in the file tells where it came from.
    TGridTable& soil = Soil(row);
    for (int c = 0; c < soil.ColumnCount(); ++c)
      for (int r = 0; r < 2; ++r) {
        TData& cell = soil.Cells(c, r);
        if (row == 4 && c == 2)  // Poisson's ratio of decomposed rock, within 0 to 0.5
          cell.SetAsFloat((30 + r + 1) / 100.0L);
        else if (dynamic_cast<TFloatColumn*>(&cell.Column()))
          cell.SetAsFloat(10 * (c + 1) + r + 1);
        else
          cell.SetAsInteger(c == 1 && row == 5 ? 3 + r : 10 * (c + 1) + r + 1);
      }
  }
  std::string text = FormatProjectFile(data);
  std::string layers = text.substr(text.find("\r\n9 0 60 2.5 3\r\n") + 16);
  EXPECT_EQ(layers,
            // sand: "0.0", gamma, phi, "0.0", blows, limits, factors; Ko bottom 42 > 0
            "1 10 \r\n"
            "0.0 11 21 0.0 31 4000 90000 0.55 1 \r\n"
            "0.0 12 22 0.0 32 4000 90000 0.55 1 \r\n"
            "1 \r\n41 42 \r\n"
            // clay: Nc, gamma, "0.0", cohesion, blows, limits, factors; alpha without blank
            "2 20 \r\n"
            "51 11 0.0 21 31 4000 90000 0.55 1 \r\n"
            "52 12 0.0 22 32 4000 90000 0.55 1 \r\n"
            "41 42\r\n"
            "3 30 \r\n"
            "51 11 0.0 21 31 4000 90000 0.55 1 \r\n"
            "52 12 0.0 22 32 4000 90000 0.55 1 \r\n"
            "41 42\r\n"
            // strong rock: QUR, QUCON, CS, DISCT, BDS, side limit, EL, RQD, end limit, factors
            "4 40 \r\n"
            "11 21 31 41 51 4000 61 71 90000 0.55 1 \r\n"
            "12 22 32 42 52 4000 62 72 90000 0.55 1 \r\n"
            // decomposed rock: gamma, blows, Poisson, modulus, BDS, limits, factors
            "5 50 \r\n"
            "11 21 0.31 41 51 4000 90000 0.55 1 \r\n"
            "12 22 0.32 42 52 4000 90000 0.55 1 \r\n"
            // weak rock: the interface condition as an integer
            "6 60 \r\n"
            "11 3 31 41 51 4000 61 71 90000 0.55 1 \r\n"
            "12 4 32 42 52 4000 62 72 90000 0.55 1 \r\n"
            "7 70 \r\n"
            "11 21 31 41 51 4000 61 71 90000 0.55 1 \r\n"
            "12 22 32 42 52 4000 62 72 90000 0.55 1 \r\n"
            // gravelly sand and gravel: gamma, blows, beta, limits, factors
            "8 80 \r\n"
            "11 21 31 4000 90000 0.55 1 \r\n"
            "12 22 32 4000 90000 0.55 1 \r\n"
            "9 90 \r\n"
            "11 21 31 4000 90000 0.55 1 \r\n"
            "12 22 32 4000 90000 0.55 1 \r\n");
  EXPECT_EQ(data.FSettlementCurves, 0);  // rock layers were written

  // Reading the file back and writing it again gives the same bytes.
  auto reread = Open(text);
  EXPECT_EQ(reread->ReadError(), "");
  EXPECT_EQ(FormatProjectFile(*reread), text);
}

TEST_F(ProjectFile, TitleIsKeptWholeAndOnOneLine) {
  std::string longTitle(90, 'x');
  longTitle.replace(0, 9, "Pier 12: ");
  auto data = Open(longTitle + "\r\n1 \r\n1 1 1 1 1 2\r\n0 0 0 0 0 0 0\r\n0 0 0 2.5 3\r\n");
  EXPECT_EQ(data->ReadError(), "");
  EXPECT_EQ(data->FTitle, longTitle);
  EXPECT_EQ(FormatProjectFile(*data).substr(0, 92), longTitle + "\r\n");
  data->FTitle = "two\r\nlines";
  EXPECT_EQ(FormatProjectFile(*data).substr(0, 12), "two  lines\r\n");
}

TEST_F(ProjectFile, SandLineWithoutLrfdFactorsKeepsThemAtOne) {
  auto data = Open(kHead +
                   "1 0 0 2.5 3\r\n"
                   "1 10 \r\n"
                   "0.0 120 32 0.0 15 1000 2000 \r\n"  // seven values: no factors
                   "0.0 125 34 0.0 18 1100 2100 \r\n"
                   "2 \r\n0.5 0.4 \r\n");
  ASSERT_EQ(data->ReadError(), "");
  EXPECT_EQ(D().Cells(kLayerLrfdSide, 0).AsFloat(), 1.0L);
  EXPECT_EQ(D().Cells(kLayerLrfdEnd, 0).AsFloat(), 1.0L);
  EXPECT_EQ(Soil(0).Cells(0, 1).AsFloat(), 125.0L);  // the next line was the bottom row
  EXPECT_EQ(Soil(0).Cells(2, 1).AsInteger(), 18);
  EXPECT_EQ(D().Cells(kLayerMaxSide, 0).AsFloat(), 1100.0L);  // second line prevails
  EXPECT_EQ(Soil(0).Cells(4, 1).AsFloat(), 0.4L);
}

// A project file beyond the engine's 16 MB (megabytes of blank lines) is
// refused before it is read, by the program's reader as by the engine, with
// a message; the project keeps its defaults.
TEST_F(ProjectFile, AnAbsurdlyLongProjectIsRefused) {
  auto data = Open(kHead + std::string((16u << 20) + 1, '\n'));
  EXPECT_EQ(data->ReadError(), "Cannot open file \"" + (dir / "input.vrd").string() + "\". It is " +
                                   std::to_string((16u << 20) + 1 + kHead.size()) +
                                   " bytes long, more than the 16777216 bytes a file of this kind can hold");
  EXPECT_EQ(data->FTitle, "New Pile");
}

TEST_F(ProjectFile, FileEndingAfterLineFiveLeavesDefaultLayers) {
  tables.SetModified(true);
  auto data = Open(kHead + "2 5 100 2.5 3\r\n");
  EXPECT_EQ(data->ReadError(), "This file either invalid or incomplete.");
  ASSERT_EQ(D().RowCount(), 2);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(D().Cells(kLayerSoilType, row).AsInteger(), 1);
    EXPECT_EQ(Soil(row).Caption, "Sand Layer Data");
    EXPECT_EQ(Soil(row).RowCount(), 2);
  }
  EXPECT_EQ(data->FWaterDepth, 5.0L);  // values read so far stay
  EXPECT_EQ(data->FDesignLoad, 100.0L);
  EXPECT_EQ(data->FFileName, (dir / "input.vrd").string());
  EXPECT_FALSE(tables.IsModified());
  for (TGridTable* t : tables.All()) EXPECT_GE(t->RowCount(), t->MinRows());
}

TEST_F(ProjectFile, LayerCountsUpToTheEnginesLimitAreRead) {
  // 25 clay layers: more than the table's Add button allows (20), within the
  // engine's 29; read completely and written back unchanged.
  std::string text = kHead + "25 0 100 2.5 3\r\n";
  for (int i = 1; i <= 25; ++i)
    text += "2 " + std::to_string(2 * i) +
            " \r\n0 120 0.0 1000 0 0 0 1 1 \r\n"
            "0 120 0.0 1000 0 0 0 1 1 \r\n0 0\r\n";
  auto data = Open(text);
  EXPECT_EQ(data->ReadError(), "");
  EXPECT_EQ(D().RowCount(), 25);
  EXPECT_EQ(D().Cells(kLayerDepth, 24).AsFloat(), 50.0L);
  EXPECT_EQ(FormatProjectFile(*data), text);
}

TEST_F(ProjectFile, ReaderErrorsNameLineAndItem) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"T\r\n1 \r\n1 1 1 1 1 2\r\n0 0 abc 0 0 0 0\r\n",
       "Error on Line 4 Item 3\rA floating point number was expected but not found."},
      {"T\r\n1 \r\n1 1.5 1 1 1 2\r\n", "Error on Line 3 Item 2\rAn integer was expected but not found."},
      {kHead + "30 0 0 2.5 3\r\n",
       "Error on Line 5 Item 1\rThe number of soil layers must be between 0 and 29."},
      {kHead + "2000000000 0 0 2.5 3\r\n",
       "Error on Line 5 Item 1\rThe number of soil layers must be between 0 and 29."},
      {kHead + "-1 0 0 2.5 3\r\n",
       "Error on Line 5 Item 1\rThe number of soil layers must be between 0 and 29."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    auto data = Open(c.text);
    EXPECT_EQ(data->ReadError(), c.message);
    EXPECT_EQ(D().RowCount(), 1);
  }
  TProgramData missing(tables, dir / "nowhere.vrd", true);
  EXPECT_FALSE(missing.ReadError().empty());
  EXPECT_EQ(missing.FTitle, "New Pile");
}

TEST_F(ProjectFile, EarlierVersionLineThree) {
  struct Case {
    const char* line3;
    int endBearing;
    int designMethod;
    const char* error;  // the refusal, or "" when the project is read
  };
  const Case cases[] = {
      {"1 2 0.7 1", 1, 2, ""},      // four values: end bearing 1, ASD
      {"1 2 0.7 1 0", 0, 2, ""},    // five: the fifth is the end-bearing option
      {"1 2 0.7 1 0 2", 0, 2, ""},  // six: the current form
      // LRFD, but the layer lines hold no resistance factors: not filled in.
      {"1 2 0.7 1 0 1", 0, 1,
       "Error on Line 7 Item 7\r\"0\" ends the top data line of layer 1 without the LRFD side factor at the top of "
       "layer 1, which the LRFD design method needs; add the factors to the line"},
      // A seventh value has no place in either form: refused, not passed over.
      {"1 2 0.7 1 0 2 9", 0, 2, "Error on Line 3 Item 7\r\"9\" is a value too many (the control values)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line3);
    auto data = Open(std::string("Old\r\n1 \r\n") + c.line3 +
                         "\r\n3 0 0 0 0 0 3600000\r\n1 12 80 2.5 3\r\n"
                         "2 30 \r\n9 110 0.0 1000 0 0 0 \r\n9 112 0.0 1200 0 0 0 \r\n0.6 0.5\r\n",
                     false);
    ASSERT_EQ(data->ReadError(), c.error);
    if (*c.error) continue;
    EXPECT_EQ(data->FSandEndBearing, c.endBearing);
    EXPECT_EQ(data->FDesignMethod, c.designMethod);
    EXPECT_EQ(data->FLoadingType, 2);
    EXPECT_EQ(data->FUpliftFactor, 0.7L);
    EXPECT_FALSE(data->FCurrentFormat);
    EXPECT_EQ(data->FDesignLoad, 80.0L);
    EXPECT_EQ(Soil(0).Caption, "Clay Layer Data");
    EXPECT_EQ(Soil(0).Cells(1, 1).AsFloat(), 1200.0L);
    EXPECT_EQ(Soil(0).Cells(3, 0).AsFloat(), 0.6L);
    data->FFileName = (dir / "upgraded.vrd").string();
    data->Write();
    EXPECT_TRUE(data->FCurrentFormat);
  }
}

TEST_F(ProjectFile, FailedSaveLeavesTheOriginalIntact) {
  TProgramData data(tables);
  fs::path path = dir / "pier.vrd";
  data.FFileName = path.string();
  data.Write();
  std::string original = ReadBytes(path);
  // Limit the size of any file this process writes to 8 bytes (the disk
  // "fills up" within line 1, also for root): the new contents cannot be
  // written, the project file must survive as it was.
  data.FTitle = "Changed";
  tables.SetModified(true);
  {
    vardo::testing::FileSizeLimit limit(8);
    EXPECT_THROW(data.Write(), EInOutError);
  }
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_TRUE(tables.IsModified());
  data.Write();
  EXPECT_EQ(ReadBytes(path).substr(0, 9), "Changed\r\n");
  EXPECT_FALSE(tables.IsModified());
  // Only the project file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ProjectFile, ExampleProjectsRoundTripByteForByte) {
  fs::path examples = fs::path(VARDO_SOURCE_DIR) / "examples";
  if (!fs::exists(examples)) GTEST_SKIP() << "no example projects";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".vrd") continue;
    SCOPED_TRACE(entry.path().filename().string());
    fs::path copy = dir / entry.path().filename();
    fs::copy_file(entry.path(), copy);
    TProgramData data(tables, copy, true);
    ASSERT_EQ(data.ReadError(), "");
    data.Write();
    EXPECT_EQ(ReadBytes(copy), ReadBytes(entry.path()));
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no example projects";
}

TEST_F(ProjectFile, UpgradeRewritesAnEarlierVersionProjectInFullForm) {
  fs::path path = dir / "old.vrd";
  WriteBytes(path,
             "Old\r\n1 \r\n1 1 1 1\r\n3 0 0 0 0 0 3600000\r\n1 0 100 2.5 3\r\n"
             "1 20 \r\n0.0 120 32 0.0 15 0 0 \r\n0.0 125 34 0.0 18 0 0 \r\n2 \r\n0 0 \r\n");
  TUpgradeResult result = UpgradeProjectFile(path, true);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_EQ(ReadBytes(path),
            "Old\r\n1 \r\n1 1 1 1 1 2\r\n3 0 0 0 0 0 3600000\r\n1 0 100 2.5 3\r\n"
            "1 20 \r\n0.0 120 32 0.0 15 0 0 1 1 \r\n0.0 125 34 0.0 18 0 0 1 1 \r\n2 \r\n0 0 \r\n");
  fs::path broken = dir / "broken.vrd";
  WriteBytes(broken, "Old\r\n1 \r\n1 1 1 1\r\n");
  result = UpgradeProjectFile(broken, true);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "This file either invalid or incomplete.");
  EXPECT_EQ(ReadBytes(broken), "Old\r\n1 \r\n1 1 1 1\r\n");
}

}  // namespace
}  // namespace vardo
