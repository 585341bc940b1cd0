// The word reader: loads a text file, splits its lines into words and hands
// the words out one at a time, converting them to numbers on request. Used by
// the project file reader and by the builder of the result graphs.
#include "app/core/word_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "app/core/errors.h"
#include "common/input_file.h"

namespace vardo {

namespace {

constexpr const char* kIncomplete = "This file either invalid or incomplete.";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns `text` without leading characters up to and including the blank
// (codes 0 to 32).
std::string_view TrimLeft(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32) ++i;
  return text.substr(i);
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  std::size_t n = text.size();
  while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= 32) --n;
  return text.substr(0, n);
}

}  // namespace

bool ParseDecimal(std::string_view text, char separator, long double& value) {
  // Check the form and copy it with "." as separator and without a "+" sign,
  // which is the form std::from_chars reads.
  std::string normal;
  normal.reserve(text.size());
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal += '-';
    ++i;
  }
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) normal += text[i];
  if (i < text.size() && text[i] == separator) {
    normal += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) normal += text[i];
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      if (text[i] == '-') normal += '-';
      ++i;
    }
    std::size_t expDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++expDigits) normal += text[i];
    if (expDigits == 0) return false;
  }
  if (i != text.size()) return false;
  long double result = 0;
  auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), result);
  if (ec != std::errc() || end != normal.data() + normal.size()) return false;
  value = result;
  return true;
}

TWordContainer::TWordContainer(std::string line) : FText(std::move(line)) {
  std::string_view rest = Trim(FText);
  while (!rest.empty()) {
    // One search for either separator: searching for each on its own
    // scanned the rest of the line for the one that is absent at every
    // word, so a long line took time growing with its length squared.
    std::size_t cut = rest.find_first_of(" \t");
    if (cut == std::string_view::npos) cut = rest.size();
    FWords.emplace_back(rest.substr(0, cut));
    rest = cut < rest.size() ? TrimLeft(rest.substr(cut + 1)) : std::string_view();
  }
}

TWordReader::TWordReader(const std::filesystem::path& fileName, std::size_t maxBytes) {
  // Only a regular file is read: a FIFO would hang the program on its open
  // and a device would feed it without end. The message names the file and
  // the system's reason, as the program shows it to the user.
  std::string content, reason;
  if (!common::readRegularFile(fileName, maxBytes, content, reason)) {
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    throw EInOutError("Cannot open file \"" + common::escapeControl(fileName.string()) + "\". " + reason);
  }
  Split(content);
}

TWordReader TWordReader::FromText(std::string_view text) {
  TWordReader reader;
  reader.Split(text);
  return reader;
}

// Splits the file's text into lines at CR, LF or CR LF. A final line break
// ends the last line and starts no new one; a last line without a line break
// is a line all the same. A UTF-8 byte-order mark is dropped. Only the lines
// that hold words are kept, each with its index.
void TWordReader::Split(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const auto keep = [this](std::string_view line) {
    if (!Trim(line).empty()) {
      FLines.emplace_back(std::string(line));
      FNumbers.push_back(FLineCount);
    }
    ++FLineCount;
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      keep(text.substr(start));
      break;
    }
    keep(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

const TWordContainer* TWordReader::LineAt(std::size_t line) const {
  const auto it = std::lower_bound(FNumbers.begin(), FNumbers.end(), line);
  if (it == FNumbers.end() || *it != line) return nullptr;
  return &FLines[static_cast<std::size_t>(it - FNumbers.begin())];
}

std::size_t TWordReader::NextFilledLine(std::size_t line) const {
  const auto it = std::upper_bound(FNumbers.begin(), FNumbers.end(), line);
  return it == FNumbers.end() ? FLineCount : *it;
}

bool TWordReader::AtEnd() const { return FLine >= FLineCount; }

std::size_t TWordReader::WordCount() const {
  const TWordContainer* line = AtEnd() ? nullptr : LineAt(FLine);
  return line ? line->Count() : 0;
}

std::string TWordReader::NextWord() {
  // Lines without words are passed over like used-up lines.
  while (!AtEnd()) {
    const TWordContainer* line = LineAt(FLine);
    if (line && FWord < line->Count()) return (*line)[FWord++];
    FLine = NextFilledLine(FLine);
    FWord = 0;
  }
  throw EInOutError(kIncomplete);
}

// Raises the error for the word just taken by NextWord: its line number and
// its position on that line, both from 1.
void TWordReader::FailOnWord(const char* expected) const {
  throw EInOutError("Error on Line " + std::to_string(FLine + 1) + " Item " + std::to_string(FWord) + "\r" +
                    expected);
}

void TWordReader::Refuse(const std::string& why) const {
  const TWordContainer* line = FWord > 0 && !AtEnd() ? LineAt(FLine) : nullptr;
  const std::string word = line ? (*line)[FWord - 1] : std::string();
  throw EInOutError("Error on Line " + std::to_string(FLine + 1) + " Item " + std::to_string(FWord) + "\r\"" +
                    common::escapeControl(word) + "\" " + why);
}

void TWordReader::RefuseWordsLeftOnLine(const std::string& what) const {
  if (FWord >= WordCount()) return;
  throw EInOutError("Error on Line " + std::to_string(FLine + 1) + " Item " + std::to_string(FWord + 1) +
                    "\r\"" + common::escapeControl((*LineAt(FLine))[FWord]) + "\" is a value too many (" +
                    what + ")");
}

void TWordReader::RefuseMoreWords(const std::string& what) const {
  std::size_t line = FLine, word = FWord;
  if (word >= WordCount()) {
    line = NextFilledLine(FLine);
    word = 0;
  }
  if (line >= FLineCount) return;
  throw EInOutError("Error on Line " + std::to_string(line + 1) + " Item " + std::to_string(word + 1) +
                    "\r\"" + common::escapeControl((*LineAt(line))[word]) + "\" follows " + what +
                    "; nothing may follow it");
}

long double TWordReader::ReadFloat() {
  std::string word = NextWord();
  long double value = 0;
  if (!ParseDecimal(word, '.', value)) {
    FailOnWord("A floating point number was expected but not found.");
  }
  return value;
}

int TWordReader::ReadInteger() {
  std::string word = NextWord();
  long double value = 0;
  if (!ParseDecimal(word, '.', value) || value != std::trunc(value) || value < -2147483648.0L ||
      value > 2147483647.0L) {
    FailOnWord("An integer was expected but not found.");
  }
  return static_cast<int>(value);
}

std::string TWordReader::ReadLine() {
  if (AtEnd()) throw EInOutError(kIncomplete);
  const TWordContainer* line = LineAt(FLine);
  std::string text = line ? line->Text() : std::string();
  ++FLine;
  FWord = 0;
  return text;
}

}  // namespace vardo
