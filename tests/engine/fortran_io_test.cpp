// Tests of the fixed-width edit descriptors and the list-directed reader.
#include "engine/fortran_io.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vardo::engine {
namespace {

struct NumberCase {
  char kind;  // 'F', 'E' or 'I'
  double value;
  int w;
  int d;
  const char* expected;
};

// Hand-checked fields, each as a Fortran run time writes it.
const std::vector<NumberCase> kCases = {
    {'F', 12.2, 8, 1, "    12.2"},  // SI length 12.2 m in F8.1
    {'F', 0.125, 5, 2, " 0.12"},    // exact tie in binary: rounds to even digit
    {'F', 0.135, 5, 2, " 0.14"},    // 0.135 is 0.13500000000000000888 in binary
    {'F', 2.675, 6, 2, "  2.67"},   // 2.675 is 2.67499999... in binary
    {'F', -0.001, 5, 2, "-0.00"},   // negative rounding to zero keeps its sign
    {'F', 0.5, 4, 3, ".500"},       // leading zero dropped to fit
    {'F', -0.5, 4, 3, "****"},      // "-.500" needs five columns
    {'F', -0.04, 3, 1, "-.0"},
    {'F', 999.995, 6, 2, "******"},   // rounds up to 1000.00, seven columns
    {'F', 1.0e6, 9, 2, "*********"},  // a million tons in F9.2
    {'F', 3.0, 5, 0, "   3."},
    {'F', -1234.5678, 10, 1, "   -1234.6"},
    {'F', -0.0, 5, 2, "-0.00"},  // a negative zero keeps its sign too
    {'F', 0.0, 5, 0, "   0."},
    {'F', 1.0e300, 9, 2, "*********"},  // 301 digits before the point
    {'E', 1500.0, 10, 3, " 0.150E+04"},
    {'E', 0.0, 10, 3, " 0.000E+00"},
    {'E', 1.5, 10, 3, " 0.150E+01"},
    {'E', -0.99996, 10, 3, "-0.100E+01"},  // rounding carries into the exponent
    {'E', -0.99996, 9, 3, "-.100E+01"},    // leading zero dropped to fit
    {'E', 9.9996e9, 10, 3, " 0.100E+11"},
    {'E', 2.5e-5, 10, 3, " 0.250E-04"},
    {'E', 1.0e100, 10, 3, " 0.100+101"},  // three-digit exponent loses the E
    {'E', 1.2345e-100, 10, 3, " 0.123E-99"},
    {'E', 123.456, 17, 4, "       0.1235E+03"},
    {'E', -1500.0, 8, 3, "********"},
    {'E', 1.0e10, 10, 3, " 0.100E+11"},  // TRANLM "no limit" in the echo
    {'I', 42, 5, 0, "   42"},
    {'I', -100, 3, 0, "***"},
    {'I', -100, 4, 0, "-100"},
    {'I', 100, 2, 0, "**"},  // layer number above 99 in I2
};

std::string formatCase(const NumberCase& c) {
  switch (c.kind) {
    case 'F': return fmtF(c.value, c.w, c.d);
    case 'E': return fmtE(c.value, c.w, c.d);
    default: return fmtI(static_cast<long>(c.value), c.w);
  }
}

TEST(FortranFormat, FieldsMatchHandCheckedTable) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(1, c.kind) + std::to_string(c.w) + "." + std::to_string(c.d) + " of " +
                 std::to_string(c.value));
    EXPECT_EQ(formatCase(c), c.expected);
  }
}

// The appending forms write the same field after what a line already holds.
TEST(FortranFormat, AppendingFormsAddTheSameFieldToALine) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(1, c.kind) + std::to_string(c.w) + "." + std::to_string(c.d) + " of " +
                 std::to_string(c.value));
    std::string line = "  X=";
    switch (c.kind) {
      case 'F': appendF(line, c.value, c.w, c.d); break;
      case 'E': appendE(line, c.value, c.w, c.d); break;
      default: appendI(line, static_cast<long>(c.value), c.w); break;
    }
    EXPECT_EQ(line, std::string("  X=") + c.expected);
  }
  std::string line = "a";
  appendBlanks(line, 3);
  appendBlanks(line, -1);
  EXPECT_EQ(line, "a   ");
}

// The digits of every F and E field are those of the exactly rounded
// decimal value (ties of the binary value to even), whatever shortcut the
// formatter takes: checked against the C library's printf, which rounds the
// exact binary value too, over values of every magnitude the outputs hold,
// over decimal ties (x.xx5, stored just above or below the tie) and exact
// binary ties (n + 1/2 scaled by powers of two), and next to powers of ten,
// where E fields carry into the exponent.
TEST(FortranFormat, DigitsAreTheExactlyRoundedDecimalValue) {
  std::vector<double> values = {0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308};
  unsigned long long seed = 12345;
  const auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return seed >> 11;
  };
  for (int i = 0; i < 20000; ++i) {
    const double unit = static_cast<double>(next()) / 9007199254740992.0;  // [0, 1)
    const int decade = static_cast<int>(next() % 40) - 20;
    values.push_back((1.0 + 9.0 * unit) * std::pow(10.0, decade));
    const long n = static_cast<long>(next() % 2000000);
    const int places = static_cast<int>(next() % 7);
    values.push_back((static_cast<double>(n) + 0.5) / std::pow(10.0, places));  // decimal ties
    values.push_back(std::ldexp(2.0 * static_cast<double>(n % 4096) + 1.0, -static_cast<int>(next() % 12)));
  }
  for (int e = -15; e <= 15; ++e) {
    const double p = std::pow(10.0, e);
    for (double f : {1.0, 0.99995, 0.9995, 0.99949999, 0.999951, 1.00005, 0.99999999999})
      values.push_back(f * p);
  }
  char ref[800];
  for (double v : values) {
    for (double signed_v : {v, -v}) {
      for (int d = 0; d <= 6; ++d) {
        std::snprintf(ref, sizeof ref, "%.*f", d, signed_v);
        std::string expected = ref;
        if (d == 0) expected += '.';
        const int w = static_cast<int>(expected.size()) + 2;
        SCOPED_TRACE("F" + std::to_string(w) + "." + std::to_string(d) + " of " + ref);
        ASSERT_EQ(fmtF(signed_v, w, d), "  " + expected);
        // One column short of the zero before the point, the field drops it.
        const std::size_t zero = expected.find("0.");
        if (zero == (std::signbit(signed_v) ? 1u : 0u)) {
          std::string without = expected;
          without.erase(zero, 1);
          ASSERT_EQ(fmtF(signed_v, static_cast<int>(without.size()), d), without);
        }
      }
      for (int d = 1; d <= 9; ++d) {
        // printf writes d.ddde+XX; the field is 0.dddd with the exponent one up.
        std::snprintf(ref, sizeof ref, "%.*e", d - 1, signed_v);
        std::string text = ref;
        const std::size_t e = text.find('e');
        std::string digits;
        for (std::size_t i = 0; i < e; ++i)
          if (std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i];
        int exponent = std::atoi(text.c_str() + e + 1) + (signed_v == 0.0 ? 0 : 1);
        if (exponent < -99 || exponent > 99) continue;  // three-digit exponents: the hand table
        char tail[8];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        const std::string expected = (std::signbit(signed_v) ? "-0." : "0.") + digits + tail;
        SCOPED_TRACE("E of " + text);
        ASSERT_EQ(fmtE(signed_v, static_cast<int>(expected.size()) + 1, d), " " + expected);
        std::string without = expected;
        without.erase(std::signbit(signed_v) ? 1 : 0, 1);
        ASSERT_EQ(fmtE(signed_v, static_cast<int>(without.size()), d), without);
      }
    }
  }
}

TEST(FortranFormat, IntegerWithMinimumDigits) {
  EXPECT_EQ(fmtI(7, 5, 3), "  007");
  EXPECT_EQ(fmtI(-7, 5, 3), " -007");
  EXPECT_EQ(fmtI(0, 3, 0), "   ");  // I3.0 of zero is all blanks
  EXPECT_EQ(fmtI(5, 2, 2), "05");   // the day of the month in I2.2
  EXPECT_EQ(fmtI(123, 2, 2), "**");
}

TEST(FortranFormat, TextFields) {
  EXPECT_EQ(fmtA("ab", 5), "   ab");
  EXPECT_EQ(fmtA("abcd", 2), "ab");
  EXPECT_EQ(blanks(3), "   ");
  EXPECT_EQ(repeat('=', 4), "====");
  EXPECT_EQ(fixedWidth("2012.7.6", 12), "2012.7.6    ");
  EXPECT_EQ(fixedWidth("2012.7.6-beta-long", 12), "2012.7.6-bet");
  EXPECT_EQ(trimRight("Pier 3.vrd   "), "Pier 3.vrd");
  EXPECT_EQ(trimRight("   "), "");
}

// gfortran, when present, is the oracle: a small program writes every case of
// the table between brackets and our fields must match it character for
// character.
TEST(FortranFormat, MatchesGfortranOutput) {
  if (std::system("gfortran --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "gfortran not installed";
  const auto dir = std::filesystem::temp_directory_path() / ("vardo_fio_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<NumberCase> cases = kCases;
  for (double v : {0.0, -0.0, 1.0, -1.0, 0.05, 0.95, 0.995, 9.995, 99.95, 1e-3, 4.4999, -123.456, 1e-7, 5e20})
    for (auto [k, w, d] :
         {std::tuple{'F', 9, 2}, {'F', 6, 3}, {'F', 10, 1}, {'E', 10, 3}, {'E', 9, 2}, {'E', 17, 4}})
      cases.push_back({k, v, w, d, ""});
  std::ofstream src(dir / "oracle.f90");
  src << "program oracle\n";
  for (const auto& c : cases) {
    char buf[200];
    if (c.kind == 'I')
      std::snprintf(buf, sizeof buf, "write(*,'(A,I%d,A)') '[', %ld, ']'\n", c.w, static_cast<long>(c.value));
    else
      std::snprintf(buf, sizeof buf, "write(*,'(A,%c%d.%d,A)') '[', %.17gd0, ']'\n", c.kind, c.w, c.d,
                    c.value);
    std::string line = buf;
    // Fortran wants the exponent letter d for a double literal: 1e-07d0 -> 1d-07.
    const auto e = line.find('e', line.find("', ") + 3);
    if (e != std::string::npos && e < line.find("d0")) {
      line.erase(line.find("d0"), 2);
      line[e] = 'd';
    }
    src << line;
  }
  src << "end program\n";
  src.close();
  const std::string cmd = "cd '" + dir.string() + "' && gfortran oracle.f90 -o oracle && ./oracle > out.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream out(dir / "out.txt");
  std::string got;
  for (const auto& c : cases) {
    ASSERT_TRUE(std::getline(out, got));
    SCOPED_TRACE(std::string(1, c.kind) + std::to_string(c.w) + "." + std::to_string(c.d) + " of " +
                 std::to_string(c.value));
    EXPECT_EQ("[" + formatCase(c) + "]", got);
  }
  std::filesystem::remove_all(dir);
}

TEST(ListReader, ReadsValuesAcrossLinesAndStartsEachRecordOnANewLine) {
  std::istringstream in("Title line\r\n1 2.5,3\r\n4\r\n7 8 9 ignored\n+10 1.5D2\n");
  ListReader r(in, "p.vrd");
  EXPECT_EQ(r.text(5, "title"), "Title");
  r.record();
  EXPECT_EQ(r.integer("a"), 1);
  EXPECT_DOUBLE_EQ(r.real("b"), 2.5);
  EXPECT_DOUBLE_EQ(r.real("c"), 3.0);
  EXPECT_DOUBLE_EQ(r.real("d"), 4.0);  // the record continues onto line 3
  r.record();
  EXPECT_EQ(r.integer("e"), 7);  // the rest of line 4 is skipped by the next record
  r.record();
  EXPECT_EQ(r.integer("f"), 10);
  EXPECT_DOUBLE_EQ(r.real("g"), 150.0);
  EXPECT_EQ(r.line(), 5);
}

TEST(ListReader, MalformedWordsNameFileLineAndValue) {
  struct Case {
    const char* text;
    bool integer;
    const char* message;
  };
  const Case cases[] = {
      {"1\n2x\n", false, "p.vrd, line 2: \"2x\" is not a number (DEPTH)"},
      {"1\n2.0\n", true, "p.vrd, line 2: \"2.0\" is not a whole number (DEPTH)"},
      {"1\nnan\n", false, "p.vrd, line 2: \"nan\" is not a number (DEPTH)"},
      {"1\n0x10\n", false, "p.vrd, line 2: \"0x10\" is not a number (DEPTH)"},
      {"1\n", false, "p.vrd, line 2: the file ends where DEPTH is expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    ListReader r(in, "p.vrd");
    r.record();
    r.integer("first");
    r.record();
    try {
      if (c.integer)
        r.integer("DEPTH");
      else
        r.real("DEPTH");
      ADD_FAILURE() << "no error";
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      EXPECT_EQ(e.line(), 2);
    }
  }
}

// Commas separate values, but digits joined by a comma on a line of
// blank-separated values are a decimal comma, refused before any value of
// the line is taken.
TEST(ListReader, TellsCommaSeparatorsFromADecimalComma) {
  const struct {
    const char* line;
    std::vector<double> values;  // empty: refused
  } cases[] = {
      {"1,1,0,2", {1, 1, 0, 2}},   {"1, 1 ,0 , 2", {1, 1, 0, 2}},
      {"2.5,3 4", {2.5, 3, 4}},    {"1e2,3 4", {100, 3, 4}},
      {"\t7\t8 ,\t9,", {7, 8, 9}}, {"2 5 40 2,5 3", {}},
      {"2 5 40 2,5", {}},          {"\t1,5", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::istringstream in(std::string(c.line) + "\n");
    ListReader r(in, "p.vrd");
    r.record();
    if (c.values.empty()) {
      try {
        r.real("FST");
        ADD_FAILURE() << "no error";
      } catch (const InputError& e) {
        EXPECT_NE(std::string(e.what()).find("p.vrd, line 1: \""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(
                      "\" joins digits with a comma (a decimal comma or a thousands separator)"),
                  std::string::npos)
            << e.what();
      }
      continue;
    }
    for (double v : c.values) EXPECT_DOUBLE_EQ(r.real("value"), v);
    EXPECT_NO_THROW(r.requireLineEnd(static_cast<int>(c.values.size()), "the line"));
  }
}

// A file name's control characters are shown escaped in every message: a
// name holding an escape code must not drive the terminal that shows it.
TEST(ListReader, MessagesShowTheFileNameEscaped) {
  std::istringstream in("1\n2x\n");
  ListReader r(in, "p\x1b[2J\r.vrd");
  r.record();
  r.integer("first");
  r.record();
  try {
    r.real("DEPTH");
    ADD_FAILURE() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()), "p\\x1b[2J\\r.vrd, line 2: \"2x\" is not a number (DEPTH)");
    EXPECT_EQ(e.file(), "p\x1b[2J\r.vrd");  // the file itself, as named
  }
}

TEST(ParseReal, AcceptsFortranFormsOnly) {
  double v = 0;
  EXPECT_TRUE(parseReal("1.", v));
  EXPECT_DOUBLE_EQ(v, 1.0);
  EXPECT_TRUE(parseReal(".5", v));
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_TRUE(parseReal("1E-5", v));
  EXPECT_DOUBLE_EQ(v, 1e-5);
  EXPECT_TRUE(parseReal("-2d1", v));
  EXPECT_DOUBLE_EQ(v, -20.0);
  EXPECT_FALSE(parseReal("1,5", v));
  EXPECT_FALSE(parseReal("inf", v));
  EXPECT_FALSE(parseReal("1e999", v));
  EXPECT_FALSE(parseReal("++1", v));
  EXPECT_FALSE(parseReal("", v));
}

TEST(SplitPath, SplitsDriveDirectoryNameAndExtension) {
  struct Case {
    const char* path;
    bool windows;
    PathParts parts;
  };
  const Case cases[] = {
      {"C:\\Work\\Job\\Pier 3.vrd", true, {"C:", "\\Work\\Job\\", "Pier 3", ".vrd"}},
      {"/home/eng/Pier 3.vrd", true, {"", "/home/eng/", "Pier 3", ".vrd"}},
      {"/home/eng/Pier 3.vrd", false, {"", "/home/eng/", "Pier 3", ".vrd"}},
      {"clay_sand.vro", false, {"", "", "clay_sand", ".vro"}},
      {"/a.b/name", false, {"", "/a.b/", "name", ""}},
      {"/x/file.toolongext", false, {"", "/x/", "file", ".tool"}},
      // On POSIX systems "\\" and ":" are ordinary characters of a name.
      {"/jobs/C:\\pier\\3.vrd", false, {"", "/jobs/", "C:\\pier\\3", ".vrd"}},
      {"C:pier.vrd", false, {"", "", "C:pier", ".vrd"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const PathParts p = splitPath(c.path, c.windows);
    EXPECT_EQ(p.drive, c.parts.drive);
    EXPECT_EQ(p.dir, c.parts.dir);
    EXPECT_EQ(p.name, c.parts.name);
    EXPECT_EQ(p.ext, c.parts.ext);
  }
}

TEST(LocalNow, GivesAPlausibleCalendarDate) {
  const LocalTime t = localNow();
  EXPECT_GE(t.year, 2000);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, 31);
}

// An output of an earlier run is replaced by a new file, not truncated in
// place; a symbolic link is written through, as before.
TEST(OpenOutput, ReplacesAnEarlierFileAndWritesThroughALink) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vardo_open_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path report = dir / "shaft.vro";
  std::ofstream(report) << "earlier report, longer than the new one\n";
  std::ifstream held(report);  // a reader of the earlier file keeps its text
  std::ofstream out;
  openOutput(out, report);
  ASSERT_TRUE(out.is_open());
  out << "new\n";
  out.close();
  std::string line;
  std::getline(held, line);
  EXPECT_EQ(line, "earlier report, longer than the new one");
  std::ifstream now(report);
  std::getline(now, line);
  EXPECT_EQ(line, "new");

  const fs::path target = dir / "target.txt";
  std::ofstream(target) << "old\n";
  const fs::path link = dir / "link.vro";
  fs::create_symlink(target, link);
  openOutput(out, link);
  out << "through\n";
  out.close();
  EXPECT_TRUE(fs::is_symlink(link));
  std::ifstream viaTarget(target);
  std::getline(viaTarget, line);
  EXPECT_EQ(line, "through");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vardo::engine
