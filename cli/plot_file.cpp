// Reading of the engine's plot data file (see plot_file.h). Numbers are read
// with std::from_chars, so "0.150E+01" reads as 1.5 whatever the locale.
#include "cli/plot_file.h"

#include <cmath>

#include "common/input_file.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vardo::cli {

namespace {

// Splits text into blank-separated words, keeping the line of each.
class Words {
 public:
  explicit Words(std::string_view text) : text_(text) {}

  // Moves to the next word; returns false at the end of the text.
  bool next(std::string_view& word) {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
    if (pos_ == text_.size()) return false;
    const auto start = pos_;
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    word = text_.substr(start, pos_ - start);
    return true;
  }
  int line() const { return line_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// Reads a real in the forms the engine writes: "0.150E+01", "-0.150E-03", and
// the Fortran form without "E" for three-digit exponents ("0.150+100").
bool parseReal(std::string_view w, double& v) {
  const char* end = w.data() + w.size();
  auto [p, ec] = std::from_chars(w.data(), end, v);
  if (ec == std::errc() && p == end) return true;
  if (ec != std::errc() || p == w.data() || (*p != '+' && *p != '-')) return false;
  int exponent = 0;
  auto [q, ec2] = std::from_chars(p + 1, end, exponent);
  if (ec2 != std::errc() || q != end) return false;
  std::string full(w.data(), p);
  full += 'e';
  full.append(p, end);
  auto [r, ec3] = std::from_chars(full.data(), full.data() + full.size(), v);
  return ec3 == std::errc() && r == full.data() + full.size();
}

class Parser {
 public:
  Parser(std::string_view text, const std::string& name) : words_(text), name_(name) {}

  bool integer(int& v, const char* what) {
    std::string_view w;
    if (!take(w, what)) return false;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec == std::errc() && p == w.data() + w.size()) return true;
    return fail("expected " + std::string(what) + " (an integer), found '" + common::escapeControl(std::string(w)) + "'");
  }
  bool real(double& v, const char* what) {
    std::string_view w;
    if (!take(w, what)) return false;
    if (parseReal(w, v)) {
      if (std::isfinite(v)) return true;
      return fail(std::string(what) + " is not a finite number ('" + common::escapeControl(std::string(w)) +
                  "'); the run that wrote it went wrong");
    }
    if (w.find_first_not_of('*') == std::string_view::npos)
      return fail(std::string(what) + " did not fit its field ('" + std::string(w) + "')");
    return fail("expected " + std::string(what) + " (a number), found '" + common::escapeControl(std::string(w)) + "'");
  }
  bool atEnd() {
    Words probe = words_;
    std::string_view w;
    return !probe.next(w);
  }
  bool fail(const std::string& message) {
    error_ = name_ + ", line " + std::to_string(words_.line()) + ": " + message;
    return false;
  }
  void setBlock(int block) { block_ = block; }
  const std::string& error() const { return error_; }

 private:
  bool take(std::string_view& w, const char* what) {
    if (words_.next(w)) return true;
    error_ = name_ + ": the file ends inside the block of diameter step " + std::to_string(block_) +
             " (expected " + what + ")";
    return false;
  }
  Words words_;
  std::string name_;
  std::string error_;
  int block_ = 1;
};

// Largest resistance row count accepted: a shaft of 100000 ft is far beyond
// any profile, and the bound keeps a corrupt header from exhausting memory.
constexpr int kMaxRows = 100000;

}  // namespace

int settlementRowsOf(int mode) { return mode > 1 ? 45 : 15; }

bool parsePlotData(std::string_view text, const std::string& name, std::vector<PlotBlock>& blocks,
                   std::string& error) {
  Parser in(text, name);
  blocks.clear();
  while (!in.atEnd()) {
    in.setBlock(static_cast<int>(blocks.size()) + 1);
    PlotBlock b;
    if (!in.integer(b.ND, "the number of diameters ND") ||
        !in.integer(b.NR, "the row count NR") || !in.integer(b.MODE, "the settlement mode")) {
      error = in.error();
      return false;
    }
    if (b.NR < 2 || b.NR > kMaxRows + 2) {
      in.fail("row count NR " + std::to_string(b.NR) + " is outside 2 to " +
              std::to_string(kMaxRows + 2));
      error = in.error();
      return false;
    }
    double ignored;
    for (int k = 0; k < 14; ++k)  // the two fixed rows
      if (!in.real(ignored, "a value of the fixed rows")) {
        error = in.error();
        return false;
      }
    b.resistance.resize(b.NR - 2);
    for (auto& row : b.resistance)
      for (auto& v : row)
        if (!in.real(v, "a resistance value")) {
          error = in.error();
          return false;
        }
    b.settlement.resize(settlementRowsOf(b.MODE));
    for (auto& row : b.settlement)
      for (auto& v : row)
        if (!in.real(v, "a load-settlement value")) {
          error = in.error();
          return false;
        }
    blocks.push_back(std::move(b));
  }
  if (blocks.empty()) {
    error = name + ": the file holds no plot data";
    return false;
  }
  return true;
}

bool readPlotFile(const std::filesystem::path& path, std::vector<PlotBlock>& blocks,
                  std::string& error) {
  // Plot data of 100 diameters down the deepest profile stays far below this.
  constexpr std::size_t kMaxPlotBytes = std::size_t{1} << 31;
  std::string text;
  if (!common::readRegularFile(path, kMaxPlotBytes, text, error)) {
    error = "cannot read " + common::escapeControl(path.string()) + ": " + error;
    return false;
  }
  return parsePlotData(text, path.string(), blocks, error);
}

}  // namespace vardo::cli
