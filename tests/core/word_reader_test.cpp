// Tests of the word reader: splitting lines into words, words flowing from
// line to line, the number conversions and their exact error texts.
#include "app/core/word_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/errors.h"
#include "tests/support/comma_locale.h"

namespace vardo {
namespace {

// Returns every word left in the reader.
std::vector<std::string> AllWords(TWordReader& reader) {
  std::vector<std::string> words;
  for (;;) {
    try {
      words.push_back(reader.NextWord());
    } catch (const EInOutError&) {
      return words;
    }
  }
}

// Returns the message of the EInOutError that `action` raises, or "" if none.
template <class Action>
std::string InOutMessage(Action action) {
  try {
    action();
  } catch (const EInOutError& e) {
    return e.message();
  }
  return "";
}

// A temporary folder removed at the end of a test.
class TempFolder {
 public:
  TempFolder() {
    FPath = std::filesystem::temp_directory_path() /
            ("vardo-word-reader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(FPath);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  std::filesystem::path Write(const std::string& name, const std::string& content) const {
    std::ofstream out(FPath / name, std::ios::binary);
    out << content;
    return FPath / name;
  }
  const std::filesystem::path& Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
};

struct SplitCase {
  const char* text;
  std::vector<std::string> words;
};

class WordSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WordSplitting, SplitsAtBlanksAndTabs) {
  TWordReader reader = TWordReader::FromText(GetParam().text);
  EXPECT_EQ(AllWords(reader), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WordSplitting,
    ::testing::Values(SplitCase{"1 2 3", {"1", "2", "3"}},
                      // Runs of blanks and tabs, mixed, count as one separator; leading and
                      // trailing ones are dropped.
                      SplitCase{"  1\t\t2 \t 3  \t", {"1", "2", "3"}},
                      SplitCase{"\t-1.5E+02\t0.150E+01", {"-1.5E+02", "0.150E+01"}},
                      // Words flow from line to line whatever the line break (LF, CR LF, CR).
                      SplitCase{"1 2\n3\r\n4\r5", {"1", "2", "3", "4", "5"}},
                      // A last line without a line break is read completely.
                      SplitCase{"1\n2 3", {"1", "2", "3"}},
                      // Lines without words between lines with words are passed over.
                      SplitCase{"1\n\n   \n\t\n2", {"1", "2"}}, SplitCase{"", {}}, SplitCase{"\n\n", {}}));

TEST(WordReader, ReadsAFileWhoseLastLineHasNoLineBreak) {
  TempFolder folder;
  auto file = folder.Write("last.vrp", "Title line\n1 2\n3 4.5");
  TWordReader reader(file);
  EXPECT_EQ(reader.LineCount(), 3u);
  EXPECT_EQ(reader.ReadLine(), "Title line");
  EXPECT_EQ(reader.ReadInteger(), 1);
  EXPECT_EQ(reader.ReadInteger(), 2);
  EXPECT_EQ(reader.ReadInteger(), 3);
  EXPECT_EQ(reader.ReadFloat(), 4.5L);
  EXPECT_EQ(InOutMessage([&] { reader.NextWord(); }), "This file either invalid or incomplete.");
}

TEST(WordReader, FinalLineBreakStartsNoExtraLine) {
  EXPECT_EQ(TWordReader::FromText("a\nb\n").LineCount(), 2u);
  EXPECT_EQ(TWordReader::FromText("a\r\nb\r\n").LineCount(), 2u);
  EXPECT_EQ(TWordReader::FromText("a\n\nb").LineCount(), 3u);
}

TEST(WordReader, MissingFileOrFolderFailsInTheConstructor) {
  TempFolder folder;
  auto missing = folder.Path() / "none.vrd";
  EXPECT_EQ(InOutMessage([&] { TWordReader reader(missing); }),
            "Cannot open file \"" + missing.string() + "\". No such file or directory");
  // A folder is no file: it fails the same way instead of reading as empty.
  EXPECT_EQ(InOutMessage([&] { TWordReader reader(folder.Path()); }),
            "Cannot open file \"" + folder.Path().string() +
                "\". It is a folder, not a regular file; only regular files are read");
}

TEST(WordReader, ReadLineReturnsTheLineAsReadAndMovesOn) {
  // The project file reads its title whole, blanks and tabs kept, then
  // numbers from the following lines; WordCount tells how many values the
  // current line holds (an earlier-version line 3 holds 4 or 5).
  TWordReader reader = TWordReader::FromText("  Shaft  at\tBent 4 \n1 1 1 1.0 5.0\n\n7");
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.WordCount(), 4u);
  EXPECT_EQ(reader.ReadLine(), "  Shaft  at\tBent 4 ");
  EXPECT_EQ(reader.WordCount(), 5u);
  EXPECT_EQ(reader.ReadInteger(), 1);
  EXPECT_EQ(reader.NextWord(), "1");
  EXPECT_EQ(reader.WordCount(), 5u);
  // ReadLine takes the current line even when words of it were read.
  EXPECT_EQ(reader.ReadLine(), "1 1 1 1.0 5.0");
  EXPECT_EQ(reader.WordCount(), 0u);
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "7");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.WordCount(), 0u);
  EXPECT_EQ(InOutMessage([&] { reader.ReadLine(); }), "This file either invalid or incomplete.");
}

// Only the lines that hold words are kept, with their numbers: a file of a
// million blank lines (empty, blanks, tabs, CR LF) reads as its few words,
// every message still names the true line, and a line without words reads
// as "" whatever blanks it held.
TEST(WordReader, BlankLinesKeepTheirNumbersButNoMemory) {
  std::string text = "Title\r\n";
  for (int i = 0; i < 1000000; ++i) text += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "   \n" : "\t \n";
  text += "1 2\n   \n3 x\n\n\n";
  TWordReader reader = TWordReader::FromText(text);
  EXPECT_EQ(reader.LineCount(), 1000006u);  // the title, the blank lines, five lines after them
  EXPECT_EQ(reader.ReadLine(), "Title");
  EXPECT_EQ(reader.ReadLine(), "");  // a blank line
  EXPECT_EQ(reader.ReadInteger(), 1);
  EXPECT_EQ(reader.LineNumber(), 1000002u);
  EXPECT_EQ(InOutMessage([&] { reader.RefuseMoreWords("the first value"); }),
            "Error on Line 1000002 Item 2\r\"2\" follows the first value; nothing may follow it");
  EXPECT_EQ(reader.ReadInteger(), 2);
  EXPECT_EQ(InOutMessage([&] { reader.RefuseMoreWords("the second value"); }),
            "Error on Line 1000004 Item 1\r\"3\" follows the second value; nothing may follow it");
  EXPECT_EQ(reader.ReadInteger(), 3);
  EXPECT_EQ(reader.WordCount(), 2u);
  EXPECT_EQ(InOutMessage([&] { reader.RefuseWordsLeftOnLine("the line"); }),
            "Error on Line 1000004 Item 2\r\"x\" is a value too many (the line)");
  EXPECT_EQ(InOutMessage([&] { reader.ReadFloat(); }),
            "Error on Line 1000004 Item 2\rA floating point number was expected but not found.");
  EXPECT_EQ(InOutMessage([&] { reader.NextWord(); }), "This file either invalid or incomplete.");
  EXPECT_TRUE(reader.AtEnd());
}

// A file longer than the caller's ceiling is refused before it is read,
// with its size in the message.
TEST(WordReader, AFileBeyondTheCeilingIsRefused) {
  TempFolder folder;
  auto file = folder.Write("big.vrd", std::string(2000, '\n'));
  EXPECT_EQ(InOutMessage([&] { TWordReader reader(file, 1000); }),
            "Cannot open file \"" + file.string() +
                "\". It is 2000 bytes long, more than the 1000 bytes a file of this kind can hold");
  EXPECT_EQ(TWordReader(file, 2000).LineCount(), 2000u);
}

TEST(WordReader, AtEndOnlyAfterMovingPastTheLastLine) {
  TWordReader reader = TWordReader::FromText("1");
  EXPECT_EQ(reader.ReadInteger(), 1);
  EXPECT_FALSE(reader.AtEnd());  // still on line 1, its words used up
  EXPECT_EQ(InOutMessage([&] { reader.ReadInteger(); }), "This file either invalid or incomplete.");
  EXPECT_TRUE(reader.AtEnd());
}

struct NumberCase {
  const char* word;
  bool ok;
  long double value;
};

class ReadFloatCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadFloatCases, ConvertsOrFails) {
  const NumberCase& c = GetParam();
  TWordReader reader = TWordReader::FromText(c.word);
  if (c.ok) {
    EXPECT_EQ(reader.ReadFloat(), c.value);
  } else {
    EXPECT_EQ(InOutMessage([&] { reader.ReadFloat(); }),
              "Error on Line 1 Item 1\rA floating point number was expected but not found.");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Words, ReadFloatCases,
    ::testing::Values(NumberCase{"0.150E+01", true, 1.5L}, NumberCase{"-1.5e-3", true, -1.5e-3L},
                      NumberCase{"+2", true, 2.0L}, NumberCase{".5", true, 0.5L},
                      NumberCase{"7.", true, 7.0L}, NumberCase{"120", true, 120.0L},
                      NumberCase{"-0.0", true, 0.0L}, NumberCase{"1E4000", true, 1E4000L},
                      NumberCase{"1,5", false, 0}, NumberCase{"1.5.2", false, 0}, NumberCase{"e5", false, 0},
                      NumberCase{".", false, 0}, NumberCase{"1e", false, 0}, NumberCase{"1e+", false, 0},
                      NumberCase{"nan", false, 0}, NumberCase{"inf", false, 0}, NumberCase{"0x10", false, 0},
                      NumberCase{"--1", false, 0}, NumberCase{"1e99999", false, 0},
                      NumberCase{"12a", false, 0}));

class ReadIntegerCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadIntegerCases, IntegralAndInRange) {
  const NumberCase& c = GetParam();
  TWordReader reader = TWordReader::FromText(c.word);
  if (c.ok) {
    EXPECT_EQ(reader.ReadInteger(), static_cast<int>(c.value));
  } else {
    EXPECT_EQ(InOutMessage([&] { reader.ReadInteger(); }),
              "Error on Line 1 Item 1\rAn integer was expected but not found.");
  }
}

INSTANTIATE_TEST_SUITE_P(Words, ReadIntegerCases,
                         ::testing::Values(NumberCase{"12", true, 12}, NumberCase{"12.0", true, 12},
                                           NumberCase{"1.2E1", true, 12}, NumberCase{"-3", true, -3},
                                           NumberCase{"2147483647", true, 2147483647.0L},
                                           NumberCase{"-2147483648", true, -2147483648.0L},
                                           NumberCase{"12.5", false, 0}, NumberCase{"2147483648", false, 0},
                                           NumberCase{"-2147483649", false, 0}, NumberCase{"1e10", false, 0},
                                           NumberCase{"abc", false, 0}, NumberCase{"12,0", false, 0}));

TEST(WordReader, ErrorsNameTheLineAndItemOfTheBadWord) {
  // The bad word is the third word of line 4; an empty line 3 still counts.
  TWordReader reader = TWordReader::FromText("title\n1 2\n\n3 4 x 5\n");
  reader.ReadLine();
  for (int expected = 1; expected <= 4; ++expected) EXPECT_EQ(reader.ReadInteger(), expected);
  EXPECT_EQ(InOutMessage([&] { reader.ReadFloat(); }),
            "Error on Line 4 Item 3\rA floating point number was expected but not found.");
  EXPECT_EQ(reader.ReadInteger(), 5);

  TWordReader integers = TWordReader::FromText("1 2\n3\n4.0\n5 6 7.5");
  for (int expected = 1; expected <= 6; ++expected) EXPECT_EQ(integers.ReadInteger(), expected);
  EXPECT_EQ(InOutMessage([&] { integers.ReadInteger(); }),
            "Error on Line 4 Item 3\rAn integer was expected but not found.");
}

TEST(WordReader, ReadsPointDecimalsUnderACommaLocale) {
  testing::CommaLocale german;
  // The locale really is switched for both C and C++ conversions.
  ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
  ASSERT_EQ(testing::CommaLocale::CDecimalPoint(), ',');
  TWordReader reader = TWordReader::FromText("0.150E+01 1.5 12.0\n1,5");
  EXPECT_EQ(reader.ReadFloat(), 1.5L);
  EXPECT_EQ(reader.ReadFloat(), 1.5L);
  EXPECT_EQ(reader.ReadInteger(), 12);
  EXPECT_EQ(InOutMessage([&] { reader.ReadFloat(); }),
            "Error on Line 2 Item 1\rA floating point number was expected but not found.");
}

TEST(ParseDecimal, TakesTheSeparatorItIsGiven) {
  long double value = -1;
  EXPECT_TRUE(ParseDecimal("1,25", ',', value));
  EXPECT_EQ(value, 1.25L);
  EXPECT_FALSE(ParseDecimal("1.25", ',', value));
  EXPECT_EQ(value, 1.25L);  // left alone on failure
  EXPECT_FALSE(ParseDecimal("", '.', value));
  EXPECT_FALSE(ParseDecimal("-", '.', value));
}

}  // namespace
}  // namespace vardo
