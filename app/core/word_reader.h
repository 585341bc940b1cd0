// The word reader: reads a numeric text file word by word.
//
// The program reads its two numeric text files, the project file (.vrd) and
// the plot data file (.vrp), through TWordReader. It loads the whole file at
// once, splits every line into words at blanks and tab characters, and then
// hands out the words one at a time, converting them to numbers on request.
// Words flow from line to line, so a reader of numbers does not depend on how
// the writer broke its lines; a caller that needs a whole line (the project
// title) takes it with ReadLine.
//
// Numbers in these files always use "." as decimal separator, whatever the
// user's locale: ReadFloat and ReadInteger both convert with ParseDecimal,
// which never consults the C or C++ locale.
//
// Lines without words (empty or blank-only lines) between lines that hold
// words are skipped by NextWord, so a reader of numbers sees the words of the
// next line that has any. Only lines that hold words are kept, with their
// line numbers: the reader takes memory in proportion to the data, not to
// the file (ten megabytes of blank lines cost a count, not ten million
// lines). ReadLine returns such a line as "".
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vardo {

// Converts a decimal number written as an optional sign, digits, an optional
// fraction after `separator` and an optional exponent ("E" or "e", optional
// sign, digits) into `value`. At least one digit must precede the exponent.
// Returns false, leaving `value` alone, for any other text, and for a number
// outside the range of long double. Never depends on the locale.
bool ParseDecimal(std::string_view text, char separator, long double& value);

// The words of one line of a text file, with the line as it was read.
class TWordContainer {
 public:
  // Splits `line` into words at blanks and tab characters.
  explicit TWordContainer(std::string line);

  // Returns the line's text as it was read, without its line break.
  const std::string& Text() const { return FText; }
  // Returns the number of words of the line.
  std::size_t Count() const { return FWords.size(); }
  // Returns word `index` (from 0).
  const std::string& operator[](std::size_t index) const { return FWords[index]; }

 private:
  std::string FText;                // the line as read, line break removed
  std::vector<std::string> FWords;  // its words, in order
};

// Reads a text file word by word. All failures raise EInOutError.
class TWordReader {
 public:
  // Reads the whole file `fileName` and splits every line into words; raises
  // EInOutError when the file cannot be opened or read, or is longer than
  // maxBytes (the default: far beyond the plot data of 100 diameters down a
  // profile of thousands of feet).
  explicit TWordReader(const std::filesystem::path& fileName, std::size_t maxBytes = kMaxFileBytes);

  // The largest file read unless the caller says otherwise.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 31;

  // Builds a reader over `text` as if it were the contents of a file.
  static TWordReader FromText(std::string_view text);

  // Returns true when the current line index equals the number of lines.
  bool AtEnd() const;
  // Returns the number of words of the current line (0 at the end).
  std::size_t WordCount() const;
  // Returns the next word, moving on to the next line that holds words when
  // the current one is used up; raises "This file either invalid or
  // incomplete." when no word is left.
  std::string NextWord();
  // Returns the next word as a real, "." being the decimal separator.
  long double ReadFloat();
  // Returns the next word as a 32-bit integer; the word may be written as a
  // real ("12.0") but must have no fractional part.
  int ReadInteger();
  // Returns the current line's text as it was read and moves to the start of
  // the next line; raises "This file either invalid or incomplete." at the end.
  std::string ReadLine();

  // Raises EInOutError for the word just taken by NextWord: its line and
  // position, the word (control characters shown escaped) and why.
  [[noreturn]] void Refuse(const std::string& why) const;
  // Raises EInOutError when the current line holds words not yet taken: a
  // line of a fixed number of values (what) with a value too many.
  void RefuseWordsLeftOnLine(const std::string& what) const;
  // Raises EInOutError when any word is left in the file after the current
  // one (data after what, the end the file announced).
  void RefuseMoreWords(const std::string& what) const;

  // Returns the number of lines of the file.
  std::size_t LineCount() const { return FLineCount; }
  // Returns the 1-based number of the current line (for messages).
  std::size_t LineNumber() const { return FLine + 1; }

 private:
  TWordReader() = default;
  void Split(std::string_view text);
  [[noreturn]] void FailOnWord(const char* expected) const;
  // Returns line `line` (from 0) when it holds words, else nullptr.
  const TWordContainer* LineAt(std::size_t line) const;
  // Returns the index of the first line after `line` that holds words, or
  // the line count when none does.
  std::size_t NextFilledLine(std::size_t line) const;

  std::vector<TWordContainer> FLines;  // the lines that hold words, in order
  std::vector<std::size_t> FNumbers;   // the index (from 0) of each of them in the file
  std::size_t FLineCount = 0;          // lines of the file, with and without words
  std::size_t FLine = 0;               // current line index, from 0
  std::size_t FWord = 0;               // current word index within the line, from 0
};

}  // namespace vardo
