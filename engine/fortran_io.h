// Fixed-width formatted text input and output for the analysis engine.
//
// The report, run notes and plot data files are fixed-column text laid out
// with Fortran edit descriptors (Iw, Iw.m, Fw.d, Ew.d, Aw, nX), and the project
// file and the run control file are read list-directed (free-field numbers
// separated by blanks or commas, a read continuing onto following lines).
// This file provides both as small string functions and a record reader, so
// that every writer of the engine builds its lines from the same rules:
// right-justified fields, a field filled with "*" when the value does not fit,
// E fields as "0.ddd" with a signed two-digit exponent, and "." as the decimal
// separator whatever the process locale is.
//
// It also holds the small run-time services the engine needs besides: the
// split of a path into drive, directory, name and extension, and the local
// date and time.
#pragma once

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finite_output.h"

namespace vardo::engine {

// Formats an integer as Iw: right-justified in w columns, "*" x w when too wide.
std::string fmtI(long v, int w);

// Formats an integer as Iw.m: at least m digits (leading zeros); with m = 0 a
// zero value prints as w blanks.
std::string fmtI(long v, int w, int m);

// Formats a real as Fw.d: fixed point with d decimals, right-justified. The
// zero before the decimal point is dropped when only that makes the value fit;
// a value that still does not fit fills the field with "*". A negative value
// that rounds to zero keeps its sign ("-0.00"), as Fortran writes it.
std::string fmtF(double v, int w, int d);

// Formats a real as Ew.d: optional "-", "0.", d significant digits, "E", the
// exponent's sign and two digits (1500 in E10.3 is " 0.150E+04"). Exponents of
// three digits drop the "E" ("0.100+101"); the leading zero is dropped when
// only that makes the value fit; otherwise a too-wide value gives "*" x w.
std::string fmtE(double v, int w, int d);

// Appends v as Iw, Fw.d or Ew.d to out, with the same rules as fmtI, fmtF
// and fmtE. The field is built on the stack and never consults the locale:
// the writers of the report, plot data and side file put their lines
// together with these without making a string per field.
void appendI(std::string& out, long v, int w);
void appendF(std::string& out, double v, int w, int d);
void appendE(std::string& out, double v, int w, int d);

// Appends n blanks (nX).
void appendBlanks(std::string& out, int n);

// Formats text as Aw: the first w characters, or the text right-justified
// (leading blanks) when shorter.
std::string fmtA(std::string_view s, int w);

// Returns n blanks (nX).
std::string blanks(int n);

// Returns n copies of one character (a rule line such as 73 "=").
std::string repeat(char c, int n);

// Returns the text cut or padded with blanks to exactly w characters (a
// fixed-width text read, A w on input).
std::string fixedWidth(std::string_view s, int w);

// Returns the text without its trailing blanks.
std::string trimRight(std::string_view s);

// A malformed input file: the file, the line (1-based, 0 when unknown) and the
// offending text are kept apart from the full message.
class InputError : public std::runtime_error {
 public:
  InputError(std::string file, int line, std::string value, const std::string& message);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& value() const { return value_; }

 private:
  std::string file_;
  int line_;
  std::string value_;
};

// Reads a text file record by record in the manner of Fortran list-directed
// input. Each record starts on a new line; its values are words separated by
// blanks, tabs or commas and may continue onto following lines. Line ends CR
// LF, LF and a lone CR are all accepted. Every failure throws InputError naming the
// file, the line and the word.
class ListReader {
 public:
  // Reads from in; fileName is used in messages only.
  ListReader(std::istream& in, std::string fileName);
  ListReader(const ListReader&) = delete;
  ListReader& operator=(const ListReader&) = delete;

  // Reads the next line as text cut or padded to width characters.
  std::string text(int width, std::string_view what);

  // Starts a new record: the next value is read from the next line.
  void record();

  // Reads the next value of the current record as a real number.
  double real(std::string_view what);

  // Reads the next value of the current record as an integer (a word with a
  // decimal point or exponent is an error, as in Fortran).
  long integer(std::string_view what);

  // Returns the number of the line last read (1-based).
  int line() const { return lineNo_; }

  // Throws InputError when the values of the current record, count of them,
  // did not all stand on the record's first line: a layout whose value
  // count per line is fixed would otherwise be misread silently.
  void requireOneLine(int count, std::string_view what) const;

  // Reads the next line whole, without its line end.
  std::string wholeLine(std::string_view what);

  // Throws InputError when the current line holds words not yet read: a
  // line of a fixed number of values (count) with a value too many would
  // otherwise be misread ("2,5 3" taken as two factors of safety).
  void requireLineEnd(int count, std::string_view what) const;

  // Throws InputError when anything but blank lines follows the current
  // line (data after what the file announced, named by what).
  void requireEnd(std::string_view what);

  // Returns the last word read as a value, as written in the file.
  const std::string& lastWord() const { return last_; }

  // Returns an InputError for a value just read that the reader accepts as a
  // number but the caller refuses: the message names the file, the line and
  // the word, then says why.
  InputError refuse(std::string_view why) const;

  // Returns an InputError for word, read earlier on the current line.
  InputError refuseWord(const std::string& word, std::string_view why) const;

  // Returns the file name given at construction.
  const std::string& fileName() const { return file_; }

 private:
  std::string_view nextWord(std::string_view what);
  // Throws InputError when a line of blank-separated values holds a number
  // written with a decimal comma ("2,5").
  void refuseDecimalComma(std::string_view line) const;
  bool nextLine(std::string& out);
  InputError endOfFile(std::string_view what) const;
  InputError badWord(std::string_view kind, std::string_view what) const;

  std::istream& in_;
  std::string file_;
  int lineNo_ = 0;
  std::string line_;                     // the current line of values
  std::vector<std::string_view> words_;  // its words, views into line_
  std::size_t pos_ = 0;                  // next word of the current line
  std::string last_;                     // last word read as a value
  int recordLine_ = 0;                   // line of the current record's first value (0: none yet)
  int recordWords_ = 0;                  // words on that line
};

// Opens an output file anew. An earlier regular file of that name (not a
// symbolic link, which is written through as before) is removed first
// instead of being truncated: rewriting a truncated file makes some file
// systems (ext4) flush it to disk on close, which made repeated runs wait on
// the disk many times longer than they compute.
void openOutput(std::ofstream& stream, const std::filesystem::path& path);

// Parses a whole word as a finite real number in list-directed style: "."
// decimal, optional sign, exponent letter E or D. Returns false when the word
// is not such a number.
bool parseReal(std::string_view word, double& out);

// Parses a whole word as an integer with an optional sign.
bool parseInteger(std::string_view word, long& out);

// The parts of a file path as the platform splits it: drive ("C:", at most 3
// characters), directory with leading and trailing separator, base name, and
// extension with its dot (at most 5 characters).
struct PathParts {
  std::string drive;
  std::string dir;
  std::string name;
  std::string ext;
};

// Whether paths of this platform have drives and "\" separators.
#ifdef _WIN32
inline constexpr bool kWindowsPaths = true;
#else
inline constexpr bool kWindowsPaths = false;
#endif

// Splits a path into drive, directory, name and extension. With windows,
// "C:" is a drive and both "\" and "/" separate; otherwise only "/" does
// ("a\b.vrd" is one file name on POSIX systems).
PathParts splitPath(std::string_view path, bool windows = kWindowsPaths);

// A local calendar date and time of day.
struct LocalTime {
  int year = 0;    // four digits
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..60
};

// Returns the current local date and time from the system clock.
LocalTime localNow();

}  // namespace vardo::engine
