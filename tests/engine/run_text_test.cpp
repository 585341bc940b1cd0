// Tests of the in-memory run (runProjectText): it reads the project from its
// text, writes no file, and gives the same report, plot data, run notes and
// RunResult as a run with files of the same project at the same path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/api.h"
#include "tests/support/temp_folder.h"

namespace vardo::engine {
namespace {

namespace fs = std::filesystem;
using cli::test::readFile;
using cli::test::TempFolder;

// Returns text without its "Date: ... Time: ..." line: two runs a second
// apart differ there only.
std::string withoutClock(const std::string& text) {
  const auto at = text.find("Date:  ");
  if (at == std::string::npos) return text;
  const auto start = text.rfind('\n', at);
  const auto end = text.find('\n', at);
  return text.substr(0, start) + text.substr(end);
}

void expectSameValues(const RunResult& a, const RunResult& b) {
  EXPECT_EQ(a.resultCode, b.resultCode);
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.messages, b.messages);
  ASSERT_EQ(a.diameters.size(), b.diameters.size());
  for (std::size_t d = 0; d < a.diameters.size(); ++d) {
    const DiameterResult& x = a.diameters[d];
    const DiameterResult& y = b.diameters[d];
    EXPECT_EQ(x.D, y.D);
    EXPECT_EQ(x.settlementMode, y.settlementMode);
    ASSERT_EQ(x.rows.size(), y.rows.size());
    for (std::size_t r = 0; r < x.rows.size(); ++r) {
      EXPECT_EQ(x.rows[r].LENGTH, y.rows[r].LENGTH);
      EXPECT_EQ(x.rows[r].QU, y.rows[r].QU);
      EXPECT_EQ(x.rows[r].QDN, y.rows[r].QDN);
      EXPECT_EQ(x.rows[r].lrfdQU, y.rows[r].lrfdQU);
    }
    for (int t = 0; t < 3; ++t) {
      EXPECT_EQ(x.settlement[t].topLoad, y.settlement[t].topLoad);
      EXPECT_EQ(x.settlement[t].topMove, y.settlement[t].topMove);
    }
  }
}

class RunText : public ::testing::TestWithParam<const char*> {};

TEST_P(RunText, GivesTheTextsAndResultsOfARunWithFiles) {
  TempFolder dir;
  const fs::path project = dir / GetParam();
  fs::copy_file(fs::path(VARDO_SOURCE_DIR) / "examples" / GetParam(), project);
  const RunResult withFiles = runAnalysis(filesBeside(project));
  const RunFiles files = filesBeside(project);

  // The same path, no file behind it: the text alone is read.
  const std::string text = readFile(project);
  fs::remove(project);
  const auto before = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
  RunTexts texts;
  const RunResult inMemory = runProjectText(text, project, &texts);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), before)
      << "the in-memory run wrote a file";

  EXPECT_EQ(texts.plot, readFile(files.plot));
  EXPECT_EQ(texts.notes, readFile(files.notes));
  EXPECT_EQ(withoutClock(texts.report), withoutClock(readFile(files.report)));
  expectSameValues(inMemory, withFiles);

  // Without texts the values and the messages are the same.
  expectSameValues(runProjectText(text, project), withFiles);
}

INSTANTIATE_TEST_SUITE_P(Examples, RunText,
                         ::testing::Values("clay_sand.vrd", "uplift_clay_si.vrd", "sand_gravel.vrd",
                                           "weak_rock.vrd", "rock_socket.vrd", "decomposed_rock.vrd",
                                           "shale_belled.vrd", "soft_rock.vrd"));

TEST(RunTextInput, ABadValueIsNamedWithThePathGivenAndItsLine) {
  // Line 3 holds the six control values; a design method of 7 is none.
  const std::string text = "Pier\r\n1 \r\n2 1 1 1 1 7\r\n3 0 0 0 0 0 4000000\r\n1 0 20 2.5 3\r\n";
  RunTexts texts;
  const RunResult r = runProjectText(text, "/nowhere/pier.vrd", &texts);
  EXPECT_EQ(r.resultCode, kResultBadInput);
  ASSERT_FALSE(r.messages.empty());
  bool named = false;
  for (const auto& m : r.messages) named = named || m.find("/nowhere/pier.vrd") != std::string::npos;
  EXPECT_TRUE(named) << r.messages.front();
  EXPECT_NE(texts.notes.find("line 3"), std::string::npos) << texts.notes;
  EXPECT_FALSE(fs::exists("/nowhere"));
}

}  // namespace
}  // namespace vardo::engine
